#pragma once

#include "game/view/game/enemy/AEnemy.h"

#include <cstdint>
#include <string>

/// One segment of the fortress's magnetic band: a red square ("full", or "half" with two black
/// slots). Its first hit lays a damage mark over it, its second blacks out its left half and
/// narrows its hit box to that half, its third parks it; each reports "1", "2" or "remove" to
/// the stage under the segment's name. A segment at two hits is what lays the fortress open.
class SpacefortressMagneticField : public AEnemy {
public:
    static constexpr float WIDTH = 65.f; ///< design units
    static constexpr float HEIGHT = 65.f;
    static constexpr double DROP_RATE = 0.0;
    static constexpr std::uint32_t COLOUR = 0xA82012;
    static constexpr std::uint32_t BLACK = 0x000000;

    SpacefortressMagneticField();

    /// One hit: the hit count goes up and the new count decides (see the class comment).
    void onHit() override;
    /// Lays the marks of a saved state over the look just shown: "1" the damage mark, "2" the
    /// black half with the narrow box; any other text changes nothing. Counts no hit and
    /// reports nothing: the caller sets the hit count.
    void setState(const std::string& saved);
    /// Parks the segment, takes off the mark its last hit laid and gives the box its full width.
    void freeze() override;

private:
    void addDamageMark();
    void addBlackHalf();
};
