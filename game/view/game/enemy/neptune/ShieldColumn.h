#pragma once

#include "game/view/game/enemy/AEnemy.h"

#include <cstdint>
#include <string>
#include <string_view>

/// One of the eighteen shield columns hanging under the space fortress: a golden block with a
/// ragged lower edge whose armour level (1 to 7) is the look it shows. Each hit takes one level
/// and reports the new one to the stage under the column's name; the hit at level 1 parks it
/// and reports "remove". Its seven looks and their random edges are made once, with the pool.
class ShieldColumn : public AEnemy {
public:
    static constexpr float WIDTH = 65.f;  ///< design units
    static constexpr float HEIGHT = 41.f; ///< one armour level's height, design units
    static constexpr double DROP_RATE = 0.0;
    static constexpr std::uint32_t COLOUR = 0xC99D00;
    static constexpr int LEVELS = 7;

    ShieldColumn();

    /// The look of an armour level ("1" .. "7"); the hit box takes its height and the level is
    /// read from the name (0 for a name that is no number, with no look and a box of height 0).
    void showState(std::string_view name) override;
    /// One hit (a bullet's, or a bomb blast's).
    void hit();

    /// The armour level shown now (1 .. 7 in play).
    int currentState() const { return _currentState; }

private:
    int _currentState = 0;
};
