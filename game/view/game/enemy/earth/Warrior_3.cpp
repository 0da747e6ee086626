/*
 * Builds Earth's winged enemy and judges where each bullet strikes it. `checkHit` turns the
 * bullet's position into a bonus kill, a wing hit or a final kill, and reports kills to the stage.
 * Wing hits go on to `disableWing`, which scores, plays sounds, may shoot and picks the look from
 * the two wing flags. Parking sets both flags again.
 */
#include "game/view/game/enemy/earth/Warrior_3.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/assets/AssetManager.h"
#include "platform/Random.h"

namespace earth {

namespace {

// Stays silent when there is no asset manager.
void play(const char* sound, float volume) {
    if (AssetModel::aManager)
        AssetModel::aManager->playSound(sound, 0.0, 0, volume);
}

} // namespace

Warrior_3::Warrior_3()
    : PlanetEnemy(AssetModel_Earth::looks(), WIDTH, ModelLocator::BULLET_WARRIOR_3_EARTH, false) {
    dropRate = 0.3;
    const float w = objectWidth;
    auto first = looks().image("warrior3-down", w);
    addView("patrol", first);
    setNominalHeight(first->height());
    addView("patrol-left-wing", looks().image("warrior3-left-wing", w));
    addView("patrol-right-wing", looks().image("warrior3-right-wing", w));
    addView("patrol-without-wings", looks().image("warrior3-without-wings", w));
    addExplosion(30.f);
}

void Warrior_3::checkHit(PoolObject& bullet) {
    auto stage = PlayFieldLinks::playStage();
    auto self = std::static_pointer_cast<AEnemy>(std::dynamic_pointer_cast<Warrior_3>(shared_from_this()));
    // The bullet's origin is brought into this enemy's own frame, so the test holds wherever the
    // enemy stands. In design units the centre is 125 and the band runs from 115 to 135: 115 is
    // still a bonus kill, 114 a left hit.
    const float x = globalToLocal(bullet.localToGlobal({0.f, 0.f})).x;
    const float c = objectWidth / 2.f;
    const float band = static_cast<float>(ModelLocator::scaleValue(CENTRE_BAND));
    if (x >= c - band && x <= c + band) {
        play("bonus-hit-bird", 0.7f);
        if (stage)
            stage->enemyKilled(self, true);
        return;
    }
    // Counts side hits, whether or not a wing is left there. From a count of 0, two left hits and
    // then a right one kill it with the right wing still on.
    ++hitCount;
    if (hitCount == 3) {
        if (stage)
            stage->enemyKilled(self);
        return;
    }
    // A hit that is survived clears the collision flag below; both kill branches return before
    // that.
    disableWing(x < c - band ? LEFT_WING : RIGHT_WING);
    // The art has no wing-hit explosion: the look change alone shows the hit.
    isCollision = false;
}

void Warrior_3::disableWing(const std::string& side) {
    ModelLocator::score += 20;
    if (auto counter = PlayFieldLinks::scoreCounter())
        counter->updateValue();
    auto& rnd = platform::Random::game();
    play("armor strike", static_cast<float>(rnd.floatRange(0.05, 0.2)));
    // Each of the two screeches has a chance of 0.3 * 0.5 = 0.15.
    if (rnd.boolean(0.3))
        play(rnd.boolean(0.5) ? "hiss beast screech 03" : "hiss beast screech 02", 0.7f);
    if (rnd.boolean(0.6))
        fire();
    // The look is named after the wing that remains. A hit on a side already bare changes no look,
    // but its points, sounds and possible shot have been given above.
    if (side == LEFT_WING && _isLeftWing) {
        _isLeftWing = false;
        showState(_isRightWing ? "patrol-right-wing" : "patrol-without-wings");
    } else if (side == RIGHT_WING && _isRightWing) {
        _isRightWing = false;
        showState(_isLeftWing ? "patrol-left-wing" : "patrol-without-wings");
    }
}

void Warrior_3::freeze() {
    AEnemy::freeze();
    _isLeftWing = true;
    _isRightWing = true;
}

} // namespace earth
