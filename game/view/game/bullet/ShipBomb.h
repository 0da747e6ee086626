#pragma once

#include "game/view/game/PoolObject.h"

/// The player's bomb: launched by a downward swipe, it climbs up the screen in 4 s until the
/// next swipe detonates it (AStage::onBombExplosion) or it leaves the top, spent.
class ShipBomb : public PoolObject {
public:
    static constexpr double CLIMB_TIME = 4.0;

    ShipBomb();
    /// Base first, then it becomes the stage's flying bomb and starts its climb.
    void unfreeze() override;
};
