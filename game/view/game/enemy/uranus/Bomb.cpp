/*
 * Drops a bomb to the height the ship had at launch, detonates it there and tests the ship against
 * the blast. Control runs from `attack1_start` through the end of the fall tween to `attack1_2`
 * and then `attack1_3`, with the tween running on the shared enemies juggler. The constructor
 * registers two separate explosions, one for a kill and one for the detonation, and connects both.
 * Every use of the play stage allows for there being none.
 */
#include "game/view/game/enemy/uranus/Bomb.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/enemy/CentreHit.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

#include <cmath>

namespace {
float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}
} // namespace

Bomb::Bomb() : PlanetEnemy(AssetModel_Uranus::looks(), WIDTH, {}, false) {
    destroySound = "enemy-destroy";
    dropRate = DROP_RATE;
    auto look = looks().image("bomb", objectWidth);
    addView("attack", look);
    addView("patrol", looks().image("bomb", objectWidth));
    setNominalHeight(look->height());
    // The explosion of a kill stands at the bomb's top-left corner.
    auto explosion =
        looks().clip(looks().sequence("phoenix2-explosion-"), 8.f, false, 0.f, px(EXPLOSION_HEIGHT));
    addView("explosion", explosion);
    connectExplosion(explosion);
    // The blast, centred on the bomb's centre.
    auto blast = looks().clip(looks().sequence("bomb/Explosion0600"), BLAST_FPS, false, 0.f,
                              BLAST_WIDTHS * objectWidth);
    // Half the blast's size is taken from the bomb's centre, so both offsets are usually negative:
    // for a bomb 200 high and a blast 600 high, y is 100 - 300 = -200.
    blast->setX(objectWidth / 2.f - blast->width() / 2.f);
    blast->setY(objectHeight / 2.f - blast->height() / 2.f);
    addView("attack-explosion", blast);
    connectExplosion(blast);
}

void Bomb::checkHit(PoolObject& bullet) {
    CentreHit::report(*this, bullet, width() / 2.f);
}

void Bomb::freeze() {
    PlanetEnemy::freeze();
    if (auto stage = PlayFieldLinks::playStage())
        stage->removeEnemy(this);
}

void Bomb::attack1_start() {
    PlanetEnemy::attack1_start();
    showState("attack");
    auto& rnd = platform::Random::game();
    const int k = rnd.intRange(8, 12);
    auto stage = PlayFieldLinks::playStage();
    // The ship's height, taken into the bomb's own parent frame.
    float to = y();
    // Without a stage or a ship the target stays the bomb's own y, so it hangs in place for the
    // drawn time and then detonates there.
    if (stage && stage->ship) {
        const engine::Point ship = stage->ship->localToGlobal({0.f, 0.f});
        to = parent() ? parent()->globalToLocal(ship).y : ship.y;
    }
    // The target is fixed here, so a ship that moves during the fall is not followed. A k of 10
    // gives a fall of 4 s.
    auto fall = engine::makeTween(shared_from_this(), k * FALL_SECONDS_PER_K, engine::Transitions::easeOut);
    fall->animate(engine::TweenProperty::Y, to);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // The callback holds the bomb weakly and so does not itself keep it alive; if the bomb is gone
    // by then, the detonation is skipped.
    fall->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<Bomb>(weak.lock()))
            self->attack1_2();
    });
    tween = fall;
    PlayStage::ENEMIES_JUGGLER->add(fall);
}

void Bomb::attack1_2() {
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    attack1_3();
}

void Bomb::attack1_3() {
    showState("attack-explosion");
    playSound("ship-explosion");
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    auto stage = PlayFieldLinks::playStage();
    // The blast and its sound have already started, so the detonation runs its course even with no
    // ship to test.
    if (!stage || !stage->ship)
        return;
    const engine::Point me = localToGlobal({0.f, 0.f});
    const engine::Point ship = stage->ship->localToGlobal({0.f, 0.f});
    // The comparison is strict: corners 60 and 80 pixels apart are exactly 100 away and miss,
    // while 60 and 79 give about 99.2 and hit.
    if (std::hypot(me.x - ship.x, me.y - ship.y) < BLAST_RADIUS_PIXELS)
        stage->hazardOnShip();
}
