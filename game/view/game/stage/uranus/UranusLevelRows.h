#pragma once

#include "game/view/game/stage/StreamSettings.h"

namespace uranus {

/// The rows of Uranus's six stream levels. Each sends one enemy of its kind a second up to
/// second 25 (level 6: two), each followed 1 to 2 s later by a rock or another of its kind
/// (level 4: always a rock; level 5: another or nothing), grants the rampage by the kill count
/// at second 28 and ends from second 29 (level 1: 30) once no pickup is on screen.
struct UranusLevelRows {
    static const StreamSettings& level1();
    static const StreamSettings& level2();
    static const StreamSettings& level3();
    static const StreamSettings& level4();
    static const StreamSettings& level5();
    static const StreamSettings& level6();

    /// The state score of the phoenix-path warriors (levels 5 and 6, and the endless stage).
    static const StateScore& warriorScore();

    static constexpr int LAST_SPAWN_SECOND = 25;
    static constexpr int RAMPAGE_SECOND = 28;
    static constexpr int FALLBACK_AFTER = 35;
    /// Kind indices in every row: the level's own kind, then the rock.
    static constexpr int OWN = 0, ROCK = 1, NOTHING = -1;
};

} // namespace uranus
