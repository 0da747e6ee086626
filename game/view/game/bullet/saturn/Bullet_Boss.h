#pragma once

#include "game/view/game/PoolObject.h"

/// The Saturn boss's bullet: "bullet-boss" 40 units high. Its flight falls one screen height in
/// `SPEED` seconds (ease in and out), drifting 150 units left or right and fading in from half
/// to full opacity, then parks it. A bullet handed out again in flight starts one new flight and
/// stands once in the bullet collection. Not a player bullet: levels treat it as an enemy's.
class Bullet_Boss : public PoolObject {
public:
    /// The flight time of every boss bullet, drawn in [2, 4) s by each construction (so the last
    /// bullet built sets it for all).
    inline static double SPEED = 3.0;
    static constexpr double SPEED_MIN = 2.0, SPEED_MAX = 4.0;
    static constexpr float HEIGHT = 40.f;
    static constexpr float DRIFT = 150.f;

    Bullet_Boss();

    /// Parks the bullet and takes it out of the stage's bullet collection.
    void freeze() override;
    /// Starts the flight from the unfreeze point.
    void unfreeze() override;
};
