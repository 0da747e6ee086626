#pragma once

#include "game/view/game/enemy/PhoenixEnemy.h"

namespace uranus {

/// What Uranus's two phoenix-path warriors share: a lone attacker from above the screen that
/// flies one phoenix attack path to its final dive, fires the Uranus warrior bullet by the
/// fire-on-state rule (0.5 on "rotation-swoop", 0.2 on "boost-right", a second shot 0.3 s later
/// on a coin), drops with chance 0.2 and, parked, leaves the running level's collections.
class PathWarrior : public PhoenixEnemy {
public:
    static constexpr double DROP_RATE = 0.2;

    void freeze() override;

protected:
    PathWarrior(const std::string& prefix, float widthUnits, float heightUnits,
                const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths, const Shape& shape);
};

} // namespace uranus
