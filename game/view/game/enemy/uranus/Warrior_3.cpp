/*
 * Flies a dive and then a plunge that opens with three shots, and survives its first hit. The hit
 * flash is a clip kept apart from the registered states, so the code here must stop it itself:
 * `destroy`, `freeze` and `unfreeze` each do so. The hits are counted on the diver, and the count
 * starts again at each `unfreeze`.
 */
#include "game/view/game/enemy/uranus/Warrior_3.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/enemy/HitFlash.h"
#include "game/view/game/enemy/MultiHit.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"

namespace uranus {

namespace {
float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}
} // namespace

Warrior_3::Warrior_3() : Diver(WIDTH, {{"patrol", "warrior-3-down"}}, BOX_DIVISOR, EXPLOSION_HEIGHT) {
    // The hit flash is laid over the current look, never shown as a state.
    _flash = looks().clip(looks().sequence("phoenix2-explosion-"), 12.f, false, 0.f, px(FLASH_HEIGHT));
    _flash->setName("custom-explosion");
    _flash->setX(objectWidth / 2.f - _flash->width() / 2.f);
    _flash->setY(px(FLASH_TOP));
    HitFlash::endsWhenPlayed(_flash);
}

void Warrior_3::fire() {
    AEnemy::fire();
    // Looks are as tall as the class is wide, so in units the muzzles stand at x 150, 260 and 40,
    // all at y 260.
    const float in = px(MUZZLE_INSET);
    const float y = objectHeight - in;
    shoot(ModelLocator::BULLET_WARRIOR_2_URANUS, {objectWidth / 2.f, y});
    shoot(ModelLocator::BULLET_WARRIOR_2_URANUS, {objectWidth - in, y});
    shoot(ModelLocator::BULLET_WARRIOR_2_URANUS, {in, y});
}

void Warrior_3::destroy() {
    // The flash is stopped first so that it does not play on over the kill's explosion.
    onFlashComplete();
    Diver::destroy();
}

void Warrior_3::onHit() {
    Diver::onHit();
    // The rule object is a temporary and carries only the limit, so the count has to live on the
    // diver between hits. A false result means the diver survived, and only then does it flash.
    if (!MultiHit{HITS}.hit(*this))
        showExplosion();
}

void Warrior_3::showExplosion() {
    HitFlash::restart(_flash, *view);
}

void Warrior_3::onFlashComplete() {
    HitFlash::stop(_flash.get());
}

void Warrior_3::attack1_start() {
    Diver::attack1_start();
    showState("patrol");
    dive(9, 12, 0.2);
}

void Warrior_3::attack1_3() {
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    leaveBy(0.f, static_cast<float>(ModelLocator::landscapeHeight), PLUNGE_TIME, engine::Transitions::easeIn);
    // The shots leave from the height where the dive ended, since the plunge tween has only just
    // been added.
    fire();
}

void Warrior_3::freeze() {
    Diver::freeze();
    if (_flash)
        onFlashComplete();
}

void Warrior_3::unfreeze() {
    Diver::unfreeze();
    // A diver hit once and then parked would otherwise carry that hit into its next flight and die
    // at the first bullet.
    hitCount = 0;
    onFlashComplete();
}

} // namespace uranus
