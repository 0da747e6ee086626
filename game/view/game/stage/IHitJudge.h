#pragma once

class PoolObject;

/// An enemy that judges a player-bullet hit itself (the winged enemy, meteorites) and reports
/// the kill to the level being played through `AStage::enemyKilled`. The level's collision pass
/// has marked the enemy and the bullet hit before it calls `checkHit`, and parks the bullet after.
class IHitJudge {
public:
    virtual ~IHitJudge() = default;
    virtual void checkHit(PoolObject& bullet) = 0;
};
