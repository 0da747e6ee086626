#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/enemy/saturn/BossDamage.h"

#include <memory>
#include <string>

namespace engine {
class MovieClip;
}

namespace saturn {

/// The Saturn boss ("ALGOL"): a craft 600 units wide that takes 40 hits and shows a more battered
/// look at 10, 20 and 30 (its damage states, `BossDamage`). It fires Saturn boss bullets when its
/// level says so and on its death drops six crystals and eighteen coins, unlocks its achievement
/// and cries. It does not move by itself, and rams never take it.
class Boss : public PlanetEnemy {
public:
    static constexpr int WIDTH = 600;
    static constexpr double DROP_RATE = 0.1;
    static constexpr int HITS = 40;
    static constexpr float EXPLOSION_HEIGHT = 300.f;
    static constexpr float FLASH_HEIGHT = 230.f;
    static constexpr float BOX_TOP = 30.f;
    static constexpr float CRYSTAL_DROP = 50.f;
    static constexpr int CRYSTALS = 6;
    static constexpr int COINS = 18;
    static constexpr const char* ACHIEVEMENT = "ACHIEVEMENT_BOSS_SATURN";
    inline static const std::string FIRST_STATE = "patrol-d0";

    Boss();

    /// One hit: at the 40th the kill goes to the level's `enemyKilled`; below it the boss is
    /// hittable again at once; at 10, 20 and 30 it moves to its next damage state, at the other
    /// counts it flashes.
    void onHit() override;
    /// The base kill, then the achievement, six crystals, eighteen coins and its cry.
    void destroy() override;
    /// The base parking, then back to "patrol-d0" with no hits.
    void freeze() override;
    /// One boss bullet from the centre of the current look (no sound), whenever it is asked:
    /// parked, the shot leaves from the parking place, far off the screen, and the bullet pool's
    /// rule (one flight per bullet, once in the collection) holds as for any shot.
    void fire() override;
    /// Whether the last hit changed the damage state (the count is 10, 20 or 30).
    bool isDamage() const;
    bool isSparedByRams() const override { return true; }

    /// The damage state shown: "patrol-d0" to "patrol-d3".
    std::string currentState = FIRST_STATE;

private:
    void showHitFlash();
    std::shared_ptr<engine::MovieClip> _flash;
};

} // namespace saturn
