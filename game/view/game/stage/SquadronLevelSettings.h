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
    /// Where the container jumps before the tween, on each axis that does not keep its value.
    PosRule jumpX = PosRule::unchanged(), jumpY = PosRule::unchanged();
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

/// How a patrol's legs follow each other.
enum class PatrolCourse {
    /// The first leg rightward in `firstLegTime` (showing `firstLook`, shooting `firstLegShot`),
    /// then leftward and rightward legs in turn.
    RightFirst,
    /// A plain leftward leg first (the squadron has flown in by its entry or opening), then the
    /// legs in turn.
    LeftFirst,
    /// A plain leftward leg first and a rightward one at once after it; from then on each
    /// rightward leg is followed by a drop of the container (a random amount in
    /// [`dropMinUnits`, `dropMaxUnits`]) and each leftward leg by a climb back to y =
    /// `climbToUnits`, each vertical leg in `verticalTime` s.
    Zigzag,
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
    PatrolCourse course = PatrolCourse::RightFirst;
    /// Leg shots: every member of the collection, those out on an attack too (drawn after the
    /// looks are shown), not only those in formation.
    bool shotsIncludeAttackers = false;
    LegTime legTime = LegTime::Shrinking;
    double fixedLegTime = 0.0; ///< `LegTime::Fixed`: every leg lasts this long
    PatrolBorders borders = PatrolBorders::Screen;
    float dropMinUnits = 400.f, dropMaxUnits = 800.f, climbToUnits = 400.f;
    double verticalTime = 0.5;
};

/// What a self-judged bonus kill shows and counts.
enum class SelfBonus {
    /// The popup `popupShell` at the enemy's (nominal width, nominal height / 2); the bonus
    /// counts toward no jackpot.
    OwnPopup,
    /// Through the level's `showBonusScore`: the bonus count, the jackpot and the level's own
    /// popup (`bonusPopupShell`).
    ThroughLevel,
};

/// The points of a self-judged kill (an enemy with its own hit model reports it).
struct SelfJudgedScore {
    int normalPoints = 50;
    int bonusPoints = 300;
    std::string popupShell = "SHELL_1"; ///< `SelfBonus::OwnPopup`'s popup
    SelfBonus bonus = SelfBonus::OwnPopup;
};

/// Which calls of a separation tick look at the formation first: a call that looks is made only
/// while the container holds more than one member (extra call i, from 0, more than
/// 1 + i x `extraGuardStep`).
enum class CallGuard {
    EveryCall, ///< the first call and each extra one
    FirstCall, ///< the first call only; its extra calls follow on their coin flips alone
    /// The first call is made whatever the container holds; each extra one looks.
    ExtraCalls,
    /// No call looks: one finds nobody when every survivor is out.
    None,
};

/// How one separation call picks its attackers' paths, and what a member drawn twice does.
enum class SeparationCall {
    /// Each attacker's path is drawn as it is sent: `attack`, or where `otherAttack` is set,
    /// `attack` with chance `attackChance` else `otherAttack`. A member drawn a second time
    /// starts its path again from where it is.
    PathPerAttacker,
    /// Nothing (no sound, no draw) while the container holds one member whose origin is beyond
    /// the screen's right edge. Else one path for the whole call, drawn after the count from
    /// `attack`..`attackMax` (just `attack` without a range); a member drawn again starts it
    /// again.
    PathPerCallSparingLoneOffscreen,
    /// One path for the whole call as above; a member drawn a second time is not sent again,
    /// so the call sends fewer.
    PathPerCallSendingEachOnce,
};

/// A separation rule: the wave script's calls of `separateFromSquadron` on one squadron.
struct SeparationRule {
    int period = 4;     ///< at each `seconds` divisible by it ...
    int after = 0;      ///< ... while `seconds` > after
    int extraCalls = 1; ///< each: a coin flip, then a call (looking at the formation by `guard`)
    double extraChance = 0.5;
    int attack = 1;            ///< the attack hook the attackers run (attack1_start ...)
    double attackChance = 1.0; ///< `SeparationCall::PathPerAttacker`: `attack` with this chance ...
    int otherAttack = 0;       ///< ... else this one (0: always `attack`)
    int attackMax = 0;         ///< a call's own path: > `attack`, drawn uniformly from attack..attackMax
    int extraGuardStep = 0;    ///< extra call i (from 0) needs more than 1 + i x step in the container
    CallGuard guard = CallGuard::EveryCall;
    SeparationCall call = SeparationCall::PathPerAttacker;
    bool operator==(const SeparationRule&) const = default;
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

/// Who judges a player bullet's hit on a member, and the points a kill adds.
enum class KillScore {
    Level, ///< the collision pass kills; by the level's `stateScore`
    Own,   ///< the collision pass kills; by the squadron's own `score` (squadrons 2 and 3)
    None,  ///< the collision pass kills; the kill counts and explodes, and adds no points
    /// The enemy judges the hit itself (IHitJudge, else its `onHit`) and reports its kill to
    /// `enemyKilled`, which scores it by the squadron's `selfScore`.
    SelfJudged,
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
    SelfJudgedScore selfScore; ///< `KillScore::SelfJudged`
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
    /// Squadrons 2 and 3 only: their own separations, lone-member shot and state score
    /// (`KillScore::Own`). Squadron 1 takes the level's columns 5 and 7 instead and never reads
    /// these two: on squadron 1 they stay at these defaults (the rows contract test holds every
    /// planet's rows to that), so that no row sets a rule that is silently ignored.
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

/// The order of the squadrons' containers in the middle layer, bottom to top.
enum class ContainerOrder {
    /// Every squadron's formation container, then every separate one: attackers fly above all
    /// the formations.
    FormationsFirst,
    /// Each squadron's formation container with its separate container right above it: a later
    /// squadron's formation flies above an earlier squadron's attackers.
    SquadronBySquadron,
};

/// What the collision pass does after the bullet whose kill completes the level (the bullet
/// itself is not parked: it flies on).
enum class CompletingBullet {
    PassGoesOn, ///< the pass tests the next bullets
    EndsPass,   ///< the pass ends at once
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
    SeparationRule separation;      // 5. squadron 1's separations (squadrons 2 and 3 give their own)
    std::vector<ChainStart> chains; // 6.
    bool loneMemberFires = true;    // 7. squadron 1's lone-member shot (squadrons 2 and 3 give their own)
    ContainerOrder containerOrder = ContainerOrder::FormationsFirst;
    StateScore stateScore;   // 8.
    bool markBullet = false; ///< a killing bullet is marked hit too (bomb blasts spare it)
    CompletingBullet completingBullet = CompletingBullet::PassGoesOn;
    RampageRule rampage;         // 9.
    LevelRouting routing;        // 11.
    std::string bonusPopupShell; ///< a state-score bonus kill shows this popup (empty: none)
    PopupPlace bonusPopupAt = PopupPlace::TopRight; ///< where that popup stands on the enemy
};
