#pragma once

#include "game/view/game/stage/StreamSettings.h"

/// The stream row of the endless stage: its pools, its four kinds, the phase table by the second
/// (every phase ends on a second of rest), the follow-up of each `uranus::Warrior_4` (a rock or
/// another warrior, at the ship half the time), the state score of the warriors, the rocks' kill
/// report, the upgrade drops and the way to Neptune.
struct EndlessLevelRows {
    /// The kinds, in the order of `StreamSettings::kinds`.
    enum Kind { WARRIOR_4 = 0, METEORITE = 1, WARRIOR_5 = 2, METEORITE_BLUE = 3 };

    static const StreamSettings& endless1();
};
