#pragma once

#include "game/view/game/stage/LevelRouting.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AEnemy;
class PoolObject;
class StreamLevel;

/// One kind a stream level sends in, and how it is launched once it stands unfrozen just above
/// the top edge: an optional first look, then an optional attack path.
struct StreamKind {
    enum class Path {
        None,  ///< no attack path (a rock falls by its look)
        Drawn, ///< one of the seven attack paths, drawn as an integer 0..6
        Fixed, ///< always `fixedPath`
    };
    std::string name;                              ///< the pool kind ("Warrior_2", "Meteorite")
    std::function<std::shared_ptr<AEnemy>()> next; ///< the kind's cyclic pool
    std::string look;                              ///< shown first; empty: none
    Path path = Path::None;
    int fixedPath = 1; ///< 1 to 7
};

/// One enemy a tick (or a delayed call) sends.
struct StreamEntry {
    int kind = 0; ///< index in `StreamSettings::kinds`
    /// At 0 or above: one draw with this chance puts the enemy at the ship's x (a drawn x when it
    /// fails or there is no ship). Below 0: no draw, always a drawn x.
    double aimedChance = -1.0;
    /// The enemy brings the level's follow-up (`StreamSettings::followUp`), 1 to 2 s later.
    bool followUp = false;
};

/// A run of seconds of the clock and what each of its ticks sends: `atTick` at once, in order,
/// then `later` all together after one delay drawn in [laterMin, laterMax) on the enemies
/// scheduler.
struct StreamPhase {
    int from = 1;
    int to = -1; ///< the last second, included; below `from`: every later second
    std::vector<StreamEntry> atTick;
    std::vector<StreamEntry> later;
    double laterMin = 1.0, laterMax = 2.0;

    bool covers(int second) const { return second >= from && (to < from || second <= to); }
};

/// The follow-up an entry brings: what comes (one pick among `choices`, -1 for nothing: two
/// choices are a coin with the first on heads, more an integer draw, one no draw), then its x
/// (the ship's x with `aimedChance`, one draw always made; else a drawn x).
struct StreamFollowUp {
    std::vector<int> choices{0};
    double aimedChance = 0.5;
    double delayMin = 1.0, delayMax = 2.0;
};

/// What a player bullet does to a stream enemy that does not judge its hits itself (enemies that
/// are `IHitJudge`, the rocks and the bomb, always run their own `checkHit`).
enum class StreamHit {
    None,       ///< marked hit, nothing more
    Destroy,    ///< `destroy` and out of the collection: explosion and drops, no points, not counted
    BonusLooks, ///< a bonus kill through the kill report in one of `bonusLooks`, else Destroy
    OnHit,      ///< the enemy's `onHit` (a kind that takes several hits reports its kill itself)
    StateScore, ///< points by the look it shows (`stateScore`), out of the collection, not counted
};

/// The row of data that makes one stream level: single enemies entering from the top edge on the
/// ticks of the one-second clock by a phase table, the kill report, the rampage and completion
/// seconds and the routing. The meteor showers, the Uranus levels and the endless stage are rows.
struct StreamSettings {
    enum class PopupX {
        ObjectWidth, ///< the enemy's top-right corner (its `objectWidth`)
        HalfWidth,   ///< half the enemy's current display width
    };

    std::string levelId;
    double fireInterval = 0.5;
    int enemiesNumber = 100; ///< more than a stream sends: kills never complete the level
    std::vector<PoolRequest> pools;
    bool (*isPoolBuilt)(const std::string& kind) = nullptr;
    void (*buildPool)(const std::string& kind, unsigned int n) = nullptr;
    unsigned int bonusPopups = 4, crystals = 10;
    /// Upgrade pickups of each of the four kinds, built while the double-shot pool is absent; 0:
    /// none asked for.
    unsigned int upgradePickups = 0;

    /// The enemies go into a container of their own added over the stage's three layers (its
    /// `squadron_1_container`); false: into the stage's middle layer.
    bool ownContainer = true;
    std::vector<StreamKind> kinds;
    std::vector<StreamPhase> phases;
    StreamFollowUp followUp;
    /// The phases run on every tick; false: only while collisions are on.
    bool spawnsWhileShipDown = false;

    StreamHit hit = StreamHit::Destroy;
    std::vector<std::string> bonusLooks; ///< BonusLooks
    StateScore stateScore;               ///< StateScore
    int normalPoints = 50;               ///< a normal kill through the kill report
    int bonusPoints = 170;               ///< a bonus kill through the kill report
    std::string bonusSound;              ///< played at 0.8 before a reported bonus kill; empty: none
    std::string bonusShell = "SHELL_2";
    PopupX popupX = PopupX::ObjectWidth;
    bool countsKills = true; ///< the kill report raises squadron 1's kill count
    /// The kills drop upgrade pickups instead of crystals (the stage's `isEndless`).
    bool upgradeDrops = false;
    /// Called after every kill the level scores itself (the kill report and the hit rules), with
    /// whether it was a bonus kill.
    std::function<void(StreamLevel&, const std::shared_ptr<AEnemy>&, bool bonus)> onKill;

    /// false: the level keeps the stage base's empty rampage test (the endless stage)
    bool hasRampage = true;
    int rampageSecond = 28; ///< 0: no rampage by time
    int rampageKills = 28, rampagePoints = 500;
    int completionSecond = 29; ///< autofire off and a completion attempt; 0: no completion by time
    int fallbackAfter = 35;    ///< a completion attempt on every tick after this second; 0: none
    LevelRouting routing;
};
