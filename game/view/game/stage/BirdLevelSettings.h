#pragma once

#include "game/view/game/stage/LevelRouting.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class EggBornBird;

/// One step of the bird cycle: what every bird of the group does at the step's start, then the
/// group's move in y, played `legsMin`..`legsMax` times (drawn at each start), every second leg
/// reversed.
struct BirdCycleStep {
    enum class Move {
        None,     ///< no move: the next step follows at once
        By,       ///< by `units` from where the group stands
        ByScreen, ///< by one screen height
        To,       ///< to y = `units`
        ReEntry,  ///< the group is set just above the screen (y = minus its height), then to `units`
    };
    std::string name;
    bool entrySweeps = false; ///< every bird starts its entry sweep (the level's choice per bird)
    bool changeWings = false;
    double fireChance = 0.0; ///< each bird fires with this chance (its own draw)
    Move move = Move::None;
    float units = 0.f;
    double legTime = 0.0;
    int legsMin = 1, legsMax = 1;
    int next = -1; ///< the step that follows (-1: none)
};

/// The bird cycle: its steps, numbered from 0 (step 0 runs after each layout).
using BirdCycle = std::vector<BirdCycleStep>;

/// The row of data that makes one egg-born bird level: a group of birds laid out on slots, born
/// from eggs, sweeping in and chasing the ship, while the group flies the bird cycle.
struct BirdLevelSettings {
    enum class Layout {
        Diagonal,   ///< slot i at (120 i, 140 (i + 1) + 10 i) units
        TwoColumns, ///< slot i at x = 0 (even i) or W - 200 units (odd i), y as on the diagonal
    };
    enum class Entry {
        LastOfFullGroupContinues, ///< `continueMove` for the last slot of a full group, else `move`
        /// `move` for the birds laid out in even slots, `continueMove` for those in odd ones,
        /// whatever was killed before the sweeps began.
        OddSlotsContinue,
        /// `move` for the birds at even places of the live list, `continueMove` for those at odd
        /// ones (a bird killed before the sweeps shifts the birds after it).
        OddIndexesContinue,
    };
    /// A birth delay: the parked bird's delay plus a fraction drawn in [0, max), or the fraction alone.
    struct BirthDelay {
        bool addsToDefault = true;
        double max = 3.0;
    };

    std::string levelId;
    double fireInterval = 0.5;
    int enemiesNumber = 8;
    std::string kind; ///< the bird kind's pool name (tables, messages)
    std::function<std::shared_ptr<EggBornBird>()> next;
    PoolRequest pools;
    bool (*isPoolBuilt)(const std::string& kind) = nullptr;
    void (*buildPool)(const std::string& kind, unsigned int n) = nullptr;
    unsigned int bonusPopups = 4, crystals = 10;
    Layout layout = Layout::Diagonal;
    /// The slot rows stand the kind's object height apart (plus the gaps below), not 140 units.
    bool rowsByKindHeight = false;
    /// The units slot i stands below i + 1 row heights, by slot (empty, or past its end: 10 i).
    std::vector<float> slotGapsUnits;
    float kindWidthUnits = 0.f; ///< the kind's width for the group's width (0: the bird's)
    float groupY = 100.f;       ///< units; no lift under finger or joystick steering
    BirthDelay birthAtStart, birthAfterLoss;
    Entry entry = Entry::LastOfFullGroupContinues;
    /// A cycle step walks the group from the last bird of the collection to the first (the entry
    /// sweeps are still chosen by each bird's place in it); false: from the first.
    bool walksFromLast = false;
    /// Sets the first chase heading to the right (birds of even slots), when the kind has one.
    void (*headRight)(EggBornBird& bird) = nullptr;
    double openingDelay = 0.5; ///< step 0 after each layout
    BirdCycle cycle;
    int normalPoints = 80;
    int bonusPoints = 300;
    std::string bonusShell = "SHELL_2";
    RampageRule rampage;
    std::string reloadSound;
    int reloadSoundLoops = 0;
    std::string startMusic; ///< empty: none
    LevelRouting routing;
};
