#pragma once

#include "game/view/game/enemy/earth/EarthEnemy.h"

#include <string>

namespace mars {

/// What Mars's enemies share: the nominal size from the class width, a hit box of five sixths
/// of that size centred on the enemy's box, and the "explosion" look from the Mars art.
class MarsEnemy : public earth::EarthEnemy {
protected:
    MarsEnemy(float widthUnits, std::string bulletKind, bool followsFireOnState);
    /// Sets the nominal height and adds the hit box: width / 1.2 x height / 1.2, centred.
    void setNominalHeight(float height);
    /// The "explosion" look: "warrior-explosion-" at 8 fps, once, the nominal width plus
    /// `marginUnits` wide, centred on the enemy's box; its end parks the enemy.
    void addExplosion(float marginUnits);
};

} // namespace mars
