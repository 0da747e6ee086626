#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"

#include <string>

namespace saturn {

/// The one design of Saturn's three squadron warriors: a spawn animation played once, one look
/// for each patrol direction, one attack path (a straight dive down the screen, then the return
/// to its slot) and one bullet kind. The kinds differ only in their `Row`.
class SquadronWarrior : public PlanetEnemy {
public:
    /// What one kind of warrior sets for itself (design units).
    struct Row {
        std::string prefix;         ///< "warrior-1-": "warrior-1-spawn-0", "warrior-1-left", ...
        int spawnFrames = 4;        ///< frames of the spawn animation
        float width = 148.f;        ///< `WIDTH`: slot spacing, unit of the return time
        float height = 140.f;       ///< body height, unit of the dive (0: the scaled spawn look's)
        float lookHeight = 0.f;     ///< every look scaled to this height (0: to `lookWidth`)
        float lookWidth = 0.f;      ///< every look but the explosion scaled to this width
        float explosionWidth = 0.f; ///< the explosion's width (0: `lookHeight` high)
        float explosionCentreHeight =
            0.f; ///< > 0: the explosion's corner as if this high, centred on the body
        float boxWidth = 120.f, boxHeight = 100.f;
        bool boxOnExplosion = false; ///< the hit box centred on the explosion look (else on the body)
        double dropRate = 0.3;
        int diveMin = 10, diveMax = 15; ///< dive depth in body heights, both ends drawn
        std::string bulletKind;
    };

    static constexpr double SHOT_CHANCE = 0.7;
    /// Seconds of dive per body height.
    static constexpr double DIVE_TIME_PER_HEIGHT = 0.15;
    inline static const std::string DIVE_SHOT_CALL = "dive-shot";

    /// Step 0 of the attack path: the dive.
    void attack1_start() override;
    /// The drawn depth of the last dive, in body heights.
    int lastDiveDepth() const { return _lastDive; }

    const Row& row() const { return _row; }

protected:
    SquadronWarrior(const PlanetLooks& looks, Row row);

private:
    /// Step 2: the turn back up and the return to the slot.
    void attack1_2();

    Row _row;
    int _lastDive = 0;
};

} // namespace saturn
