#pragma once

#include "game/view/game/PoolObject.h"

/// The base of the player's bullets (enemy bullets derive from PoolObject directly, which is how
/// the collision passes tell them apart). Carries the pierce-once rule of the jackpot bullets.
class ABullet : public PoolObject {
public:
    /// Parks the bullet and takes it out of the stage's bullet collection; an unhit piercing
    /// bullet only counts the hit and flies on.
    void freeze() override;
};
