/*
 * Turns a state change into at most two shots: the state picks a chance, one roll decides the
 * first shot and another the second. Other states return before any random draw.
 */
#include "game/view/game/stage/FireOnStateRule.h"

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "platform/Random.h"

void FireOnStateRule::apply(AEnemy& enemy, std::string_view state) const {
    double chance = 0.0;
    if (state == "rotation-swoop")
        chance = swoopChance;
    else if (state == "boost-right")
        chance = boostRightChance;
    else
        return;
    auto& rnd = platform::Random::game();
    if (!rnd.boolean(chance))
        return;
    const bool twice = rnd.boolean(secondShotChance);
    enemy.fire();
    if (!twice)
        return;
    // Held weakly, so an enemy destroyed within the delay is not kept alive and the second shot is
    // dropped.
    std::weak_ptr<engine::DisplayObject> weak = enemy.shared_from_this();
    AStage::BULLETS_JUGGLER->delayCall(
        [weak] {
            if (auto e = std::dynamic_pointer_cast<AEnemy>(weak.lock()))
                e->fire();
        },
        SECOND_SHOT_DELAY, weak, "second-shot");
}
