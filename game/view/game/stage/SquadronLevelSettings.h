#pragma once

#include "game/view/game/stage/BezierEntryRow.h"
#include "game/view/game/stage/ColumnSquadronRow.h"
#include "game/view/game/stage/LevelRouting.h"
#include "game/view/game/stage/LineEntryRow.h"
#include "game/view/game/stage/PosRule.h"
#include "game/view/game/stage/SquadronChains.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AEnemy;

/// One step of a squadron's opening: every member of the collection shows `look`, the container
/// may jump to a start, then tweens to a target; members may shoot.
struct OpeningStep {
    std::string look; ///< empty: the looks stay
    bool jump = false;
    PosRule jumpX, jumpY;
    PosRule toX = PosRule::unchanged(), toY = PosRule::unchanged();
    double duration = 0.0;
    double waitBefore = 0.0;   ///< the tween's delay
    double shotChance = 0.0;   ///< each member, on its own draw
    double shotDelayMax = 0.0; ///< 0: at once; else after a delay drawn in [0, max)
};

/// Where a patrol's borders come from, and what a leg brings onto them.
enum class PatrolBorders {
    /// The right border is W + `borderRightUnits`, the left one `borderLeftUnits`; a leg brings
    /// the members' bounds inside the container onto them.
    Screen,
    /// Taken from the formation each time it is placed: the right one at its x + its width +
    /// `borderRightUnits`, the left one at `borderLeftUnits`; a leg then brings the container's x
    /// to the left border, or to the right border less its width at that moment.
    Formation,
    /// As `Formation`, but taken when the formation is first placed only: after a lost ship the
    /// respawned formation patrols between the borders of the start.
    FormationAtStart,
    /// The stage base's borders as `initialize` set them; a leg brings the container's x to the
    /// left border, or to the right border less the container's width at the leg's start,
    /// wherever the members stand inside it.
    Stage,
    /// Container x values taken when the squadron's entry runs: the right one at the container's
    /// x then + `borderRightUnits`, the left one at `borderLeftUnits`; a leg brings the
    /// container's x onto the border.
    Entry,
};

/// How long a patrol leg lasts (d: the leg's length, w: the width it is measured by).
enum class LegTime {
    /// max(`legFloor`, `legBase` - d / w), or `fewTime` while the container holds `fewCount` or
    /// fewer members.
    Shrinking,
    /// round(d / container width) + `legBase` s, halves up; no few-members rule.
    Rounded,
    /// `fixedLegTime`, whatever the leg's length and the members left.
    Fixed,
};

/// The patrol of one squadron: borders, the first leg and the leg-duration rule, the looks shown
/// on the legs, and shots on the legs.
struct PatrolRule {
    float borderRightUnits = 200.f; ///< the right border: W + this (by `borders`)
    float borderLeftUnits = -200.f; ///< the left border: this (by `borders`)
    double firstLegTime = 2.0;
    double legBase = 4.0, legFloor = 2.0; ///< by `legTime`
    double fewTime = 3.0;                 ///< the leg time while the container holds <= fewCount
    int fewCount = 2;
    std::string firstLook = "patrol-right"; ///< shown at the first leg (empty: none)
    std::string rightLook = "patrol-right"; ///< shown at the later legs (empty: the looks stay)
    std::string leftLook = "patrol-left";
    double firstLegShot = 0.0; ///< each member at once, with this chance
    double legShot = 0.0;      ///< each member on the later legs, after a delay in [min, max)
    double legShotDelayMax = 2.0;
    double legShotDelayMin = 0.0;
    bool firstLegLeft = false;          ///< the patrol opens with a plain leftward leg, not the first leg
    bool shotsIncludeAttackers = false; ///< leg shots: every member of the collection, also those out
    LegTime legTime = LegTime::Shrinking;
    double fixedLegTime = 0.0; ///< `LegTime::Fixed`: every leg lasts this long
    PatrolBorders borders = PatrolBorders::Screen;
    /// Zigzag: each rightward leg is followed by a drop of the container (a random amount in
    /// [dropMinUnits, dropMaxUnits]) and each leftward leg, but the opening one, by a climb back
    /// to y = `climbToUnits`; each vertical leg lasts `verticalTime` s.
    bool zigzag = false;
    float dropMinUnits = 400.f, dropMaxUnits = 800.f, climbToUnits = 400.f;
    double verticalTime = 0.5;
};

/// The points of a self-judged kill (an enemy with its own hit model reports it).
struct SelfJudgedScore {
    int normalPoints = 50;
    int bonusPoints = 300;
    std::string popupShell = "SHELL_1"; ///< shown at (nominal width, nominal height / 2)
    /// A bonus kill goes through the level's `showBonusScore` (the bonus count, the jackpot and
    /// the level's own popup, `bonusPopupShell`) in place of the popup above.
    bool bonusThroughLevel = false;
};

/// A separation rule: the wave script's calls of `separateFromSquadron` on one squadron.
struct SeparationRule {
    int period = 4;     ///< at each `seconds` divisible by it ...
    int after = 0;      ///< ... while `seconds` > after
    int extraCalls = 1; ///< each: a coin flip, then a call while more than one is in formation
    double extraChance = 0.5;
    int attack = 1;             ///< the attack hook the attackers run (attack1_start ...)
    double attackChance = 1.0;  ///< `attack` with this chance, else `otherAttack` (drawn per attacker)
    int otherAttack = 0;        ///< 0: always `attack`
    int extraGuardStep = 0;     ///< extra call i (from 0) needs more than 1 + i x step in the container
    bool attackPerCall = false; ///< the path is drawn once per call, not per attacker
    int attackMax = 0;          ///< > `attack`: the path drawn uniformly from attack..attackMax
    bool extraRechecks = true;  ///< the extra calls test the container again first
    bool guarded = true;        ///< the calls need more than one member in formation
    /// A call does nothing while the container holds one member whose origin is beyond the
    /// screen's right edge.
    bool loneOffscreenGuard = false;
    /// A member drawn a second time in the same call is not sent again, so the call sends fewer
    /// (else it starts its attack again from where it is).
    bool sendsEachOnce = false;
    static SeparationRule none() {
        SeparationRule r;
        r.period = 0;
        return r;
    }
};

/// Points by the view state an enemy shows when a player bullet hits it.
struct StateScore {
    std::vector<std::string> bonusStates;
    int bonusPoints = 0;
    std::vector<std::pair<std::string, int>> points;
    int otherPoints = 0;
    bool isBonus(const std::string& state) const;
    int pointsFor(const std::string& state) const;
};

/// What the rebuild after a lost ship does with the k members killed before it.
enum class Rebuild {
    /// The first k cells in map order stay empty, then the formation is placed: the placing
    /// measures the survivors.
    KillsLeftOutFirst,
    /// The whole formation is placed first and the first k members removed after, so the
    /// survivors keep their places in it.
    PlacedFirst,
    /// The whole formation comes back, whatever was killed before.
    Whole,
};

/// The points a kill adds in the collision pass (an enemy that judges its own hits is scored
/// by `SelfJudgedScore`).
enum class KillScore {
    Level, ///< by the level's `stateScore`
    Own,   ///< by the squadron's own `score` (squadrons 2 and 3)
    None,  ///< a kill counts and explodes, and adds no points
};

/// One squadron of a squadron level.
struct SquadronSpec {
    int index = 1;                                 ///< squadron 1, 2 or 3 of the stage base
    std::string kind;                              ///< the enemy kind's name (tables, messages)
    std::function<std::shared_ptr<AEnemy>()> next; ///< the kind's cyclic pool
    std::vector<std::vector<int>> map;             ///< rows of cells, 1 = one member
    float colSpacing = 1.f, rowSpacing = 0.5f;     ///< slot = (c x spacing x width, r x spacing x height)
    std::string firstLook = "spawn";
    PosRule startX, startY;
    float controlShiftUnits = 0.f;    ///< added to the start y with finger or joystick steering
    PosRule respawnX, respawnY;       ///< placement after a lost ship (the shift applies as well)
    std::vector<OpeningStep> opening; ///< empty: the first patrol leg after `openingDelay`
    double openingDelay = 0.1;
    PatrolRule patrol;
    bool hasSeparateContainer = true;
    bool selfJudged = false; ///< hits judged by the enemy (IHitJudge, else its `onHit`), scored below
    SelfJudgedScore selfScore;
    /// The opening when it is not a row of container steps: the curve entry of every member
    /// into its slot, or the column squadron's endless passes. Neither is set for the steps.
    std::optional<BezierEntryRow> bezier;
    std::optional<ColumnSquadronRow> column;
    /// The line-path entry: the map's cell values name the members' entry groups (kept as text
    /// in their `id`), and each group flies its polyline into the slots.
    std::optional<LineEntryRow> lines;
    /// The squadron state recorded at the start (empty: none until a leg shows one); shown on
    /// the formation whenever an attacker comes home.
    std::string squadronState;
    double respawnOpeningDelay = -1.0; ///< the opening's delay after a lost ship (< 0: `openingDelay`)
    Rebuild rebuild = Rebuild::KillsLeftOutFirst;
    /// Squadrons 2 and 3 only (squadron 1 takes the level's columns): their own separations,
    /// lone-member shot and state score (`KillScore::Own`).
    SeparationRule separation = SeparationRule::none();
    bool loneMemberFires = false;
    StateScore score;
    KillScore killScore = KillScore::Level;
};

struct ChainStart {
    int second = 0;
    const Chain* chain = nullptr;
    const ChainLooks* looks = nullptr;
    int squadron = 1;
};

struct RampageRule {
    int maxSeconds = 10;
    int points = 100;
};

/// A pool request: the kinds built together while the guard kind's pool does not exist.
struct PoolRequest {
    std::string guard;
    std::vector<std::pair<std::string, unsigned int>> pools;
};

/// Where a bonus popup stands on the enemy it was won on.
enum class PopupPlace {
    TopRight,  ///< at the enemy's top right corner
    TopCentre, ///< at the middle of its top edge
};

/// The row of data that makes one squadron level (the eleven columns).
struct SquadronLevelSettings {
    std::string levelId; // 1. identifier and fire interval
    double fireInterval = 0.5;
    std::vector<SquadronSpec> squadrons; // 2. squadrons, kill target, pools
    int enemiesNumber = 0;
    std::vector<PoolRequest> pools;
    bool (*isPoolBuilt)(const std::string& kind) = nullptr;
    void (*buildPool)(const std::string& kind, unsigned int n) = nullptr;
    unsigned int bonusPopups = 4, crystals = 10;
    SeparationRule separation;      // 5.
    std::vector<ChainStart> chains; // 6.
    bool loneMemberFires = true;    // 7.
    /// The middle layer holds, bottom to top, each squadron's container with its separate
    /// container right above it (else every squadron's container first, then the separate ones).
    bool attackersAboveOwnFormation = false;
    StateScore stateScore;   // 8.
    bool markBullet = false; ///< a killing bullet is marked hit too (bomb blasts spare it)
    /// The bullet that completes the level ends the whole collision pass (else only its own test).
    bool completionEndsPass = false;
    RampageRule rampage;         // 9.
    LevelRouting routing;        // 11.
    std::string bonusPopupShell; ///< a state-score bonus kill shows this popup (empty: none)
    PopupPlace bonusPopupAt = PopupPlace::TopRight; ///< where that popup stands on the enemy
};
