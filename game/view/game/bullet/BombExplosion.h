#pragma once

#include "game/view/game/PoolObject.h"

/// One blast of a detonated bomb: an animation that plays once at its own frame rate (drawn
/// when the pool is built); when it is shown the stage tests its area once.
class BombExplosion : public PoolObject {
public:
    BombExplosion();
    /// Base first (visible at its spawn point), sound "explosion", the stage's area test.
    void unfreeze() override;
    int framesPerSecond() const { return _fps; }

private:
    int _fps;
};
