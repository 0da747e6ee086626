#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"

#include <string>

namespace mars {

/// What Mars's enemies share: the looks from the Mars art, and a hit box of five sixths of the
/// enemy's nominal size, centred on its box.
class MarsEnemy : public PlanetEnemy {
public:
    /// Mars's hit boxes: the nominal width and height each divided by this, centred.
    static constexpr float BOX_DIVISOR = 1.2f;

protected:
    MarsEnemy(float widthUnits, std::string bulletKind, bool followsFireOnState);
    /// Sets the nominal height and adds the hit box: width / 1.2 x height / 1.2, centred.
    void setNominalHeightInsetBox(float height) { setNominalHeight(height, BOX_DIVISOR); }
};

} // namespace mars
