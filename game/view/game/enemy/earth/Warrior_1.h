#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/RouteStep.h"

namespace earth {

/// The formation fighter of Earth levels 1, 3 and 5: a small set of looks and a five-step dive
/// as its attack path; follows the fire-on-state rule (0.3, 0.2, 0.3).
class Warrior_1 : public PlanetEnemy {
public:
    static constexpr float WIDTH = 180.f;
    Warrior_1();

    void attack1_start() override;

    /// Attack path 1 (a hop, a dash to the right, a dive, the return).
    static const RouteTablePtr& attackPath1();
};

} // namespace earth
