/*
 * Derives six level settings from one base: `row` fills in what the levels share around the enemy
 * described by an `Own`, and each level function then overrides what differs, such as the hit
 * rule, the points and the routing. Overrides must follow the call of `row`, which would otherwise
 * replace them. Each finished row is a function static, built on the first call and handed out by
 * const reference afterwards.
 */
#include "game/view/game/stage/uranus/UranusLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/enemy/uranus/Bomb.h"
#include "game/view/game/enemy/uranus/Warrior_1.h"
#include "game/view/game/enemy/uranus/Warrior_2.h"
#include "game/view/game/enemy/uranus/Warrior_3.h"
#include "game/view/game/enemy/uranus/Warrior_4.h"
#include "game/view/game/enemy/uranus/Warrior_5.h"
#include "game/view/game/stage/PlanetKit.h"

namespace uranus {

using ML = ModelLocator;
using R = UranusLevelRows;

namespace {

// Built on first use, so the rows don't depend on the order in which static objects of different
// source files are initialised.
const PlanetKit& kit() {
    static const PlanetKit k = PlanetKit::of<AssetModel_Uranus>(ML::APP_STATE_URANUS);
    return k;
}

/// The level's own kind: its pool, the look shown after the unfreeze and its path.
struct Own {
    const char* kind;
    const char* look;
    StreamKind::Path path;
    const char* bullet;       ///< the enemy bullet built with the kind; nullptr: none
    unsigned int bullets;     ///< that pool's size
    double primaryAim = -1.0; ///< the primary spawn's chance of the ship's x (below 0: never)
    // How many entries of the own kind `row` puts into each tick.
    int perTick = 1;
};

// Returns a value the caller is free to change. The kill count for the rampage is a parameter
// because it falls over the planet: 28 in levels 1 and 2, 23 in level 3, 17 from level 4 on.
StreamSettings row(const char* id, const Own& own, int rampageKills) {
    StreamSettings s = kit().row<StreamSettings>(id, 0.5, 100);
    // The enemy and its bullet share one group, so they are requested together; without a bullet
    // the group holds the enemy pool alone.
    PoolRequest group{own.kind, {{own.kind, 40}}};
    if (own.bullet)
        group.pools.push_back({own.bullet, own.bullets});
    s.pools = {group, {"Meteorite", {{"Meteorite", 40}}}};
    s.ownContainer = true;
    // The order is a contract: position 0 is `OWN` and position 1 is `ROCK`, the indices used by
    // the phase and the follow-up below. Swapping the two would turn the primary enemies into
    // rocks.
    s.kinds = {{own.kind, kit().next(own.kind), own.look, own.path, 1},
               {"Meteorite", kit().next("Meteorite"), "patrol", StreamKind::Path::None, 1}};
    StreamPhase stream;
    stream.from = 1;
    stream.to = R::LAST_SPAWN_SECOND;
    // Repeats one identical entry `perTick` times: with 2, a tick brings two enemies with the same
    // chance of the ship's x.
    stream.atTick.assign(static_cast<std::size_t>(own.perTick), StreamEntry{R::OWN, own.primaryAim, true});
    s.phases = {stream};
    // The choices are kind indices. Levels 4 and 5 replace only this list and so keep the timing
    // set here.
    s.followUp = {{R::ROCK, R::OWN}, 0.5, 1.0, 2.0};
    s.normalPoints = 50;
    s.bonusPoints = 170;
    s.popupX = StreamSettings::PopupX::HalfWidth;
    s.countsKills = true;
    // Leaves room for the last follow-up: an enemy sent at second 25 is followed by second 27 at
    // the latest, before the count at 28.
    s.rampageSecond = R::RAMPAGE_SECOND;
    s.rampageKills = rampageKills;
    s.rampagePoints = 500;
    // One second after the rampage count, so the level can't end before the rampage has been
    // decided. An override must stay above `RAMPAGE_SECOND`.
    s.completionSecond = 29;
    s.fallbackAfter = R::FALLBACK_AFTER;
    return s;
}

} // namespace

// Ties the two fly looks to 200, the swoop to 80 and the four boosts to 40. Looks are given by
// name, so renaming one in the warriors means renaming it here. A change affects levels 5 and 6
// alike.
const StateScore& UranusLevelRows::warriorScore() {
    static const StateScore s{{"fly-right", "fly-left"},
                              200,
                              {{"rotation-swoop", 80},
                               {"boost-right", 40},
                               {"boost-down", 40},
                               {"boost-left", 40},
                               {"boost-up", 40}},
                              20};
    return s;
}

const StreamSettings& UranusLevelRows::level1() {
    static const StreamSettings s = [] {
        StreamSettings r = row(
            "Uranus Level 1", {"Warrior_2", "straight", StreamKind::Path::Fixed, "Bullet_Warrior_2", 20}, 28);
        r.hit = StreamHit::Destroy;
        r.popupX = StreamSettings::PopupX::ObjectWidth;
        r.completionSecond = 30;
        r.routing = kit().nextStage(2);
        return r;
    }();
    return s;
}

const StreamSettings& UranusLevelRows::level2() {
    static const StreamSettings s = [] {
        StreamSettings r = row("Uranus Level 2",
                               {"Warrior_1", "straight", StreamKind::Path::Fixed, "Bullet_Warrior", 20}, 28);
        // The looks below are those of a banking diver: a shot in one of them earns the 400 set
        // here in place of the shared 170.
        r.hit = StreamHit::BonusLooks;
        r.bonusLooks = {"left", "right"};
        r.bonusPoints = 400;
        r.bonusSound = "bonus-hit-bird";
        r.popupX = StreamSettings::PopupX::ObjectWidth;
        // The number is the level that follows when the shop isn't ready.
        r.routing = kit().shopWhenReady(3);
        return r;
    }();
    return s;
}

const StreamSettings& UranusLevelRows::level3() {
    static const StreamSettings s = [] {
        Own own{"Warrior_3", "straight", StreamKind::Path::Fixed, "Bullet_Warrior_2", 20};
        // Has to be set before `row` runs, which copies the value into the spawn entries; a later
        // change to `own` would not reach them.
        own.primaryAim = 0.5; // half the primaries come in above the ship
        StreamSettings r = row("Uranus Level 3", own, 23);
        r.hit = StreamHit::OnHit;
        r.routing = kit().nextStage(4);
        return r;
    }();
    return s;
}

const StreamSettings& UranusLevelRows::level4() {
    static const StreamSettings s = [] {
        // The bomb shows its look and falls in its path; it judges its hits as the rocks do.
        StreamSettings r = row("Uranus Level 4", {"Bomb", "", StreamKind::Path::Fixed, nullptr, 0}, 17);
        // Drops the own kind from the shared choices, so a bomb is never followed by another bomb.
        r.followUp.choices = {ROCK};
        r.hit = StreamHit::None;
        r.routing = kit().bonusGame(5, ML::APP_STATE_SHOOTER);
        return r;
    }();
    return s;
}

const StreamSettings& UranusLevelRows::level5() {
    static const StreamSettings s = [] {
        StreamSettings r =
            row("Uranus Level 5", {"Warrior_5", "spawn", StreamKind::Path::Drawn, "Bullet_Warrior", 40}, 17);
        // `NOTHING` is -1 and no index into `kinds`: drawing it means that no follow-up comes.
        r.followUp.choices = {OWN, NOTHING}; // no rock in this level
        r.hit = StreamHit::StateScore;
        r.stateScore = warriorScore();
        r.routing = kit().shopWhenReady(6);
        return r;
    }();
    return s;
}

const StreamSettings& UranusLevelRows::level6() {
    static const StreamSettings s = [] {
        Own own{"Warrior_4", "spawn", StreamKind::Path::Drawn, "Bullet_Warrior", 40};
        // Read by `row` when it fills the phase, so it too must be set before the call.
        own.perTick = 2;
        StreamSettings r = row("Uranus Level 6", own, 17);
        r.fireInterval = 0.3;
        r.hit = StreamHit::StateScore;
        r.stateScore = warriorScore();
        // The last level names no following stage; what comes next is the end of the planet.
        r.routing = kit().planetEnd();
        return r;
    }();
    return s;
}

} // namespace uranus
