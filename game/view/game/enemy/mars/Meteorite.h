#pragma once

#include "game/view/game/enemy/mars/MarsEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

#include <string_view>

namespace mars {

/// The falling rock of Mars level 3: shown "patrol" it falls off the bottom of the screen in 3
/// to 4 s; its hit box is five sixths of the picture, centred; a hit within 20 units of the
/// picture's centre line is a bonus kill.
class Meteorite : public MarsEnemy, public IHitJudge {
public:
    static constexpr int WIDTH = 180;
    static constexpr double DROP_RATE = 0.15;
    static constexpr float CENTRE_BAND = 20.f;
    static constexpr double FALL_MIN = 3.0, FALL_MAX = 4.0;

    Meteorite();

    void showState(std::string_view name) override;
    /// The centre-hit test: a bonus kill within the band, else a normal kill (both reported to
    /// the running level's `enemyKilled`).
    void checkHit(PoolObject& bullet) final;
    void destroy() override;
    /// The base parking; while a level is being played the meteorite also leaves its collections.
    void freeze() override;
    void fire() override {}
};

} // namespace mars
