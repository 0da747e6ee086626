/*
 * Decides whether a counted hit kills the enemy and, if so, whether the running stage hears of it.
 */
#include "game/view/game/enemy/MultiHit.h"

#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/PlayStage.h"

bool MultiHit::hit(AEnemy& enemy, bool killsNow) const {
    // Unless `killsNow` holds, with `hits` 3 the counts 1 and 2 end here and count 3 goes on to
    // the kill.
    if (!killsNow && enemy.hitCount < hits) {
        enemy.isCollision = false;
        return false;
    }
    if (report == Report::EveryKillingHit || enemy.hitCount == hits)
        if (auto stage = PlayFieldLinks::playStage())
            stage->enemyKilled(std::dynamic_pointer_cast<AEnemy>(enemy.shared_from_this()));
    return true;
}
