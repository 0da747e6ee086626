#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

#include <string_view>

namespace earth {

/// The falling rock of Earth's meteor shower: shown "patrol" it falls off the bottom of the
/// screen in 4 to 5 s; a hit within 20 units of its centre line is a bonus kill.
class Meteorite : public PlanetEnemy, public IHitJudge {
public:
    static constexpr float WIDTH = 180.f;
    static constexpr float CENTRE_BAND = 20.f;
    static constexpr double FALL_MIN = 4.0, FALL_MAX = 5.0;

    Meteorite();

    void showState(std::string_view name) override;
    void checkHit(PoolObject& bullet) override;
    void destroy() override;
    /// The base parking; while a level is being played the meteorite also leaves its collections.
    void freeze() override;
    void fire() override {}
};

} // namespace earth
