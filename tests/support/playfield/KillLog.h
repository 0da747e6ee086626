#pragma once
// A harness level that keeps every kill reported to it, for the tests of what counts as a kill
// and what as a bonus kill.

#include "support/playfield/PlayfieldHarness.h"

#include "game/view/game/enemy/AEnemy.h"

#include <memory>
#include <vector>

namespace playfield {

class KillLog : public TestLevel {
public:
    struct Kill {
        std::shared_ptr<AEnemy> enemy;
        bool bonus = false;
    };

    KillLog() : TestLevel(1) {}

    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) override {
        AStage::enemyKilled(enemy, bonus);
        kills.push_back({enemy, bonus});
        if (destroysKilled) {
            enemy->destroy();
            removeEnemy(enemy.get());
        }
    }

    /// Each killed enemy is also destroyed and taken out of its squadron here, as a level's
    /// base does after its count (off: the enemy is left as the kill left it).
    bool destroysKilled = false;
    std::vector<Kill> kills;
};

} // namespace playfield
