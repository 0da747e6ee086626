#pragma once

#include "game/view/game/enemy/EggBornBird.h"

namespace saturn {

/// The egg-born warrior of Saturn level 5, 350 units wide: it hatches as the egg-born birds do
/// (spawn clip, the egg held `timeToBorn` seconds, the birth, then its looping patrol look and
/// body hit box), sweeps in and chases the ship as they do, and fires Saturn warrior bullets from
/// its top centre. It takes no wing hits: five hits kill it, or one while it shows the egg.
/// Parking brings back the unborn hit box, cancels a pending birth, sets `timeToBorn` back to
/// 1 s and the heading back to the left.
class Warrior_4 : public EggBornBird {
public:
    static constexpr int WIDTH = 350;
    static constexpr int HEIGHT = 100;
    static constexpr double DROP_RATE = 0.1;
    static constexpr double BIRTH_DELAY = 1.0;
    static constexpr int HITS = 5;

    Warrior_4();

    /// The five-hit rule: the kill goes to the level's `enemyKilled` at the fifth hit or on a
    /// hit while the egg shows; other hits flash and leave it hittable.
    void onHit() override;
    /// The same rule for a level that hands it the bullet.
    void checkHit(PoolObject& bullet) override;

    /// The heading of the next move (true: to the right); the level sets it for its left column.
    bool& patrolRight = _patrolRight;
};

} // namespace saturn
