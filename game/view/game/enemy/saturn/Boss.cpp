/*
 * Builds one looping look for each row of the damage table, then turns every hit into a kill, a
 * change of look or a flash. `hitCount` drives that choice, and `currentState` holds the name of
 * the look it led to. Firing and the death drops measure the look on show and convert its points
 * to stage coordinates. Parking sets count and state back together, so that the next life starts
 * undamaged.
 */
#include "game/view/game/enemy/saturn/Boss.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/HitFlash.h"
#include "game/view/game/enemy/MultiHit.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"

namespace saturn {

namespace {
float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}
} // namespace

Boss::Boss() : PlanetEnemy(AssetModel_Saturn::looks(), WIDTH, ModelLocator::BULLET_BOSS_SATURN, false) {
    dropRate = DROP_RATE;
    for (const auto& damage : BossDamage::table()) {
        // Cutting the seven characters of "patrol-" turns "patrol-d2" into "d2", so its first
        // frame is "patrol/d2/boss-patrol-d2-0". Look names in the table must keep that prefix.
        const std::string d = std::string(damage.look).substr(7); // "d0"
        std::vector<std::string> frames;
        for (int k = 0; k <= 28; k += 4)
            frames.push_back("patrol/" + d + "/boss-patrol-" + d + "-" + std::to_string(k));
        auto look = looks().clip(looks().list(frames), 3.f, true, objectWidth);
        // The undamaged look alone sets the height, and the hit box below is made from it once, so
        // later damage looks leave the box as it is.
        if (damage.hits == 0)
            objectHeight = look->height();
        addView(damage.look, look);
    }
    makeQuadBounds(objectWidth / 4.f, px(BOX_TOP), objectWidth / 2.f, objectHeight / 2.f);

    auto explosion =
        looks().clip(looks().sequence("phoenix2-explosion-"), 8.f, false, 0.f, px(EXPLOSION_HEIGHT));
    addView("explosion", explosion);
    connectExplosion(explosion);

    // The hit flash is laid over the current look, never shown as a state.
    _flash = looks().clip(looks().sequence("phoenix2-explosion-"), 12.f, false, 0.f, px(FLASH_HEIGHT));
    _flash->setName("custom-explosion");
    _flash->setX(objectWidth / 2.f - _flash->width() / 2.f);
    _flash->setY(px(BOX_TOP));
    HitFlash::endsWhenPlayed(_flash);
}

void Boss::onHit() {
    PlanetEnemy::onHit();
    // A true result means the kill has been reported, so the armour sound and the damage looks are
    // left out.
    if (MultiHit{HITS}.hit(*this)) {
        showHitFlash();
        return;
    }
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("armor strike", 0.0, 0, 0.1f);
    if (isDamage()) {
        // The look comes from the count: at 20 hits `atHits` gives "patrol-d2".
        currentState = BossDamage::atHits(hitCount).look;
        showState(currentState);
        if (AssetModel::aManager)
            AssetModel::aManager->playSound("goblin_die_02");
        return;
    }
    showHitFlash();
}

bool Boss::isDamage() const {
    // These counts repeat the thresholds of the `BossDamage` rows after the first. Change both
    // together, or a new look will not appear at its count.
    return hitCount == 10 || hitCount == 20 || hitCount == 30;
}

void Boss::showHitFlash() {
    HitFlash::restart(_flash, *view);
}

void Boss::fire() {
    auto stage = PlayFieldLinks::playStage();
    if (!stage || !stage->bulletSpawner)
        return;
    // An empty view has no size of its own, so the nominal size stands in for it.
    const float w = view->numChildren() > 0 ? view->width() : objectWidth;
    const float h = view->numChildren() > 0 ? view->height() : objectHeight;
    stage->bulletSpawner->spawnBullet(_bulletKind, stage->globalToLocal(localToGlobal({w / 2.f, h / 2.f})));
}

void Boss::destroy() {
    PlanetEnemy::destroy();
    PlayFieldLinks::unlockAchievement(ACHIEVEMENT);
    // By now the look is the explosion: the drops lie along its top.
    const float w = view->numChildren() > 0 ? view->width() : objectWidth;
    if (auto stage = PlayFieldLinks::playStage()) {
        if (stage->crystalSpawner)
            for (float x : {0.f, w / 2.f, w})
                for (float y : {0.f, px(CRYSTAL_DROP)})
                    stage->crystalSpawner->spawn(stage->globalToLocal(localToGlobal({x, y})));
        if (stage->coinsSpawner)
            for (int i = 0; i < COINS; ++i)
                stage->coinsSpawner->spawn(stage->globalToLocal(localToGlobal({w / 2.f, 0.f})));
    }
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("minotaur_die_02");
}

// Without the reset of the count, a reused boss would carry its old hits into the next fight.
void Boss::freeze() {
    PlanetEnemy::freeze();
    currentState = FIRST_STATE;
    hitCount = 0;
    HitFlash::stop(_flash.get());
}

} // namespace saturn
