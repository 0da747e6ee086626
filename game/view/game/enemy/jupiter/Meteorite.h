#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

namespace jupiter {

/// The falling rock of Jupiter level 4: shown "patrol" it falls off the bottom of the screen in
/// 3 to 4 s; its hit box is the whole picture; a hit within 20 units of the picture's centre
/// line is a bonus kill.
class Meteorite : public PlanetEnemy, public IHitJudge {
public:
    static constexpr int WIDTH = 148;
    static constexpr double DROP_RATE = 0.15;
    static constexpr float CENTRE_BAND = 20.f;
    static constexpr float EXPLOSION_HEIGHT = 130.f;
    static constexpr double FALL_MIN = 3.0, FALL_MAX = 4.0;

    Meteorite();

    /// The centre-hit test: a bonus kill within the band, else a normal kill (both reported to
    /// the running level's `enemyKilled`).
    void checkHit(PoolObject& bullet) final;
    void destroy() override;
    void showState(const std::string& name) override;
    /// The base parking; while a level is being played the rock also leaves its collections.
    void freeze() override;
    void fire() override {}
};

} // namespace jupiter
