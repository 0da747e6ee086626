/*
 * Builds the settings that Earth's six levels run on. Each level function fills its row in a local
 * static on the first call and hands out that same object afterwards, so a row never changes once
 * built. Squadron rows start from base and take a formation from squadron1 or a blank spec; later
 * assignments override those defaults, so their order matters. Routing chains the rows from 1 to
 * 6, with a shop stop possible after 2 and 5, a bonus game after 4 and the planet's end after 6.
 */
#include "game/view/game/stage/earth/EarthLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/earth/Warrior_3.h"
#include "game/view/game/stage/PlanetKit.h"

namespace earth {

using Map = std::vector<std::vector<int>>;
using ML = ModelLocator;

// Ten members, in rows of 2, 3, 2 and 3, to agree with the 10 that base puts in the row. Levels 1
// and 5 share this map, so a change in its member count also affects the 14 set in level5.
const Map& EarthLevelRows::map1() {
    static const Map m{{1, 0, 0, 0, 0, 0, 0, 0, 1},
                       {0, 1, 0, 0, 1, 0, 0, 1, 0},
                       {0, 0, 1, 0, 0, 0, 1, 0, 0},
                       {0, 0, 0, 1, 1, 1, 0, 0, 0}};
    return m;
}

// Ten members: 3, 4, 2 and 1 from the second row down. The top row is empty but still counts as a
// row of the grid.
const Map& EarthLevelRows::map2() {
    static const Map m{{0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {1, 0, 0, 0, 1, 0, 0, 0, 1},
                       {0, 1, 0, 1, 0, 1, 0, 1, 0},
                       {0, 0, 1, 0, 0, 0, 1, 0, 0},
                       {0, 0, 0, 0, 1, 0, 0, 0, 0}};
    return m;
}

// Two chevrons of five: the upper on columns 0 to 4, the lower on columns 3 to 7, with two empty
// rows between. Columns 8 and 9 hold nobody, so the grid is wider than its members.
const Map& EarthLevelRows::map3() {
    static const Map m{{1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
                       {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
                       {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}};
    return m;
}

// The same ten cells as map3, on a grid of 8 columns instead of 10 because the empty right-hand
// columns are left out.
const Map& EarthLevelRows::map4() {
    static const Map m{{1, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1},
                       {0, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 1, 0, 0}};
    return m;
}

// Four members: an outer pair on columns 0 and 6, and an inner pair two rows lower on columns 2
// and 4. Level 5 adds them to the ten of map1.
const Map& EarthLevelRows::map5_squadron_2() {
    static const Map m{
        {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 0}};
    return m;
}

namespace {

PosRule centredByWidth() {
    return PosRule::centredByWidth();
}
PosRule centredByBounds() {
    return PosRule::centredByBounds();
}
// Callers give the margin as a positive number and the sign is turned here: aboveTop(100) stores
// -100.
PosRule aboveTop(float marginUnits) {
    PosRule p;
    p.ch = -1.f;
    p.u = -marginUnits;
    return p;
}
PosRule aboveHalfScreen() {
    PosRule p;
    p.ch = -1.f;
    p.H = -0.5f;
    return p;
}

/// Earth levels 1, 3 and 5: the fighters' table.
StateScore warrior1Score() {
    // The first list holds the bonus states, which go with the 200. "boost-down" has a value of
    // its own, 80, twice that of the other three listed states; the closing 20 is tied to no named
    // state.
    return {{"fly-right", "fly-left"},
            200,
            {{"boost-down", 80}, {"warrior-right", 40}, {"patrol-left", 40}, {"warrior-up", 40}},
            20};
}
/// Earth levels 2 and 4.
StateScore warrior2Score() {
    return {{"fly-right", "fly-left"}, 250, {{"rotation-swoop", 100}}, 40};
}

// Chain A starts twice with chain B between them, at 26, 60 and 94, which is 34 apart. The entries
// keep the addresses of a and b, so both must outlive the row; a temporary would leave dangling
// pointers. The last value ties each start to squadron 1, the index that squadron1 sets.
std::vector<ChainStart> chains(const ChainLooks& a, const ChainLooks& b) {
    return {{26, &SquadronChains::chainA(), &a, 1},
            {60, &SquadronChains::chainB(), &b, 1},
            {94, &SquadronChains::chainA(), &a, 1}};
}

// Built on first use rather than at program start, so it does not depend on the order in which
// static objects of other source files are initialised.
const PlanetKit& kit() {
    static const PlanetKit k = PlanetKit::of<AssetModel_Earth>(ML::APP_STATE_EARTH, "EARTH_");
    return k;
}

// The common formation: squadron 1, centred, at 600 units both at the start and on respawn. A
// level that moves the start usually has to move the respawn too, since the two are separate
// fields.
SquadronSpec squadron1(std::string kind, const Map& map) {
    SquadronSpec s;
    s.index = 1;
    // Must run before kind is moved from on the next line; after the move its text is unspecified
    // and the lookup could ask for the wrong kind.
    s.next = kit().next(kind);
    s.kind = std::move(kind);
    s.map = map;
    s.startX = centredByWidth();
    s.startY = PosRule::units(600);
    s.respawnX = centredByBounds();
    s.respawnY = PosRule::units(600);
    return s;
}

// The fixed 10 is the number of enemies, right for levels 1 to 4 with their maps of ten; level 5
// replaces it. The fire value is 0.5 for the levels with Warrior_1 and 0.3 for those with
// Warrior_2.
SquadronLevelSettings base(const char* id, double fire) {
    SquadronLevelSettings s = kit().row<SquadronLevelSettings>(id, fire, 10);
    s.markBullet = true;
    return s;
}

} // namespace

const SquadronLevelSettings& EarthLevelRows::level1() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Earth Level 1", 0.5);
        r.squadrons = {squadron1("Warrior_1", map1())};
        r.pools = {{"Warrior_1", {{"Warrior_1", 10}, {"Bullet_Warrior", 20}}}};
        r.separation = {4, 0, 1, 0.5, 1};
        r.chains = chains(SquadronChains::chainA_Warrior_1(), SquadronChains::chainB_Warrior_1());
        r.stateScore = warrior1Score();
        // Undoes the true set by base, so it has to come after that call. This is the one Earth
        // squadron level with the flag off.
        r.markBullet = false;
        r.rampage = {10, 100};
        r.routing = kit().nextStage(2);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& EarthLevelRows::level2() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Earth Level 2", 0.3);
        r.squadrons = {squadron1("Warrior_2", map2())};
        r.pools = {{"Warrior_2", {{"Warrior_2", 10}, {"Bullet_Warrior", 20}}}};
        r.separation = {3, 0, 1, 0.5, 1};
        r.chains = chains(SquadronChains::chainA_Warrior_2(), SquadronChains::chainB_Warrior_2());
        r.stateScore = warrior2Score();
        r.rampage = {9, 100};
        // The number is the level that follows, whether or not the shop comes first.
        r.routing = kit().shopWhenReady(3);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& EarthLevelRows::level3() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Earth Level 3", 0.5);
        SquadronSpec sq = squadron1("Warrior_1", map3());
        sq.startY = aboveTop(100);
        sq.respawnY = aboveTop(100);
        // The dive-in: down to the middle of the screen, then up to its line, each firing once.
        OpeningStep dive;
        dive.look = "boost-down";
        dive.duration = 1.4;
        // This rule is edited in place, so keep has to be cleared by hand; the rise below gets a
        // whole new rule instead.
        dive.toY.keep = false;
        dive.toY.H = 0.5f;
        OpeningStep rise;
        rise.look = "warrior-up";
        rise.duration = 2.0;
        rise.toY = PosRule::units(200);
        rise.shotChance = 0.3;
        // The order is fixed by Level3: its kamikaze runs step 0 of squadron 1 and
        // kamikazeComplete runs step 1. The two moves take 1.4 + 2.0 = 3.4 seconds.
        sq.opening = {dive, rise};
        r.squadrons = {sq};
        r.pools = {{"Warrior_1", {{"Warrior_1", 20}, {"Bullet_Warrior", 20}}}};
        r.separation = {3, 0, 1, 0.5, 1};
        r.chains = chains(SquadronChains::chainA_Warrior_1(), SquadronChains::chainB_Warrior_1());
        r.stateScore = warrior1Score();
        r.rampage = {11, 100};
        r.routing = kit().nextStage(4);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& EarthLevelRows::level4() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Earth Level 4", 0.3);
        SquadronSpec sq = squadron1("Warrior_2", map4());
        PosRule offLeft;
        offLeft.cw = -1.f;
        // Both the start and the respawn positions from squadron1 are replaced, so a respawned
        // squadron begins from the same corner as a new one.
        sq.startX = offLeft;
        sq.startY = aboveHalfScreen();
        sq.respawnX = offLeft;
        sq.respawnY = aboveHalfScreen();
        sq.controlShiftUnits = -100.f;
        // Two diagonal sweeps from above, then the drop into the patrol line.
        PosRule screenW;
        screenW.W = 1.f;
        PosRule screenH;
        screenH.H = 1.f;
        OpeningStep sweep1;
        sweep1.look = "right-down";
        sweep1.toX = screenW;
        sweep1.toY = screenH;
        sweep1.duration = 3.0;
        sweep1.shotChance = 0.3;
        sweep1.shotDelayMax = 2.0;
        // Copied once the first sweep is complete, so the target height, the 3 seconds and the
        // shot settings carry over. Only the look, the jump and the horizontal target change: it
        // jumps to the right side and crosses back to the left.
        OpeningStep sweep2 = sweep1;
        sweep2.look = "left-down";
        sweep2.jumpX = screenW;
        sweep2.jumpY = aboveHalfScreen();
        sweep2.toX = offLeft;
        OpeningStep drop;
        drop.look = "boost-down";
        // The second sweep ends off the left side, so the squadron is put back in the centre above
        // the screen before it falls to 300 units.
        drop.jumpX = centredByWidth();
        drop.jumpY = aboveHalfScreen();
        drop.toY = PosRule::units(300);
        drop.duration = 1.3;
        drop.shotChance = 0.5;
        drop.shotDelayMax = 2.0;
        // Level4 runs these by index 0, 1 and 2, so a reordering would change what its methods
        // play.
        sq.opening = {sweep1, sweep2, drop};
        r.squadrons = {sq};
        r.pools = {{"Warrior_2", {{"Warrior_2", 20}, {"Bullet_Warrior", 20}}}};
        r.separation = {4, 9, 1, 0.5, 1};
        r.chains = chains(SquadronChains::chainA_Warrior_2(), SquadronChains::chainB_Warrior_2());
        r.stateScore = warrior2Score();
        r.rampage = {11, 100};
        r.routing = kit().bonusGame(5, ML::APP_STATE_SHOOTER);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& EarthLevelRows::level5() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Earth Level 5", 0.5);
        SquadronSpec fighters = squadron1("Warrior_1", map1());
        fighters.controlShiftUnits = -100.f;
        // Starts from a blank spec, not from squadron1, so every field that matters is set here.
        // Index 2 is the number Level5 passes to run the descent.
        SquadronSpec winged;
        winged.index = 2;
        winged.kind = "Warrior_3";
        winged.next = kit().next(winged.kind);
        winged.map = map5_squadron_2();
        winged.startX = centredByWidth();
        winged.startY = aboveTop(200);
        winged.respawnX = centredByBounds();
        winged.respawnY = aboveTop(200);
        winged.controlShiftUnits = -100.f;
        OpeningStep descent;
        descent.look = "patrol";
        // Two seconds of waiting and two of movement bring the group to its line at 200 units
        // after 4 seconds.
        descent.waitBefore = 2.0;
        descent.duration = 2.0;
        descent.toY = PosRule::units(200);
        winged.opening = {descent};
        winged.patrol.borderRightUnits = 400.f;
        winged.patrol.borderLeftUnits = -400.f;
        winged.patrol.legBase = 6.0;
        winged.patrol.legFloor = 3.0;
        winged.patrol.firstLook = "patrol";
        winged.patrol.rightLook.clear();
        winged.patrol.leftLook.clear();
        winged.patrol.firstLegShot = 0.5;
        winged.patrol.legShot = 0.5;
        winged.hasSeparateContainer = false;
        // The stateScore table below suits the fighters; this squadron carries its own values in
        // selfScore.
        winged.killScore = KillScore::SelfJudged;
        winged.selfScore = {50, 300, "SHELL_1"};
        r.squadrons = {fighters, winged};
        // Replaces the 10 from base: ten fighters from map1 plus four from map5_squadron_2. Keep
        // it equal to the members of both maps.
        r.enemiesNumber = 14;
        r.pools = {{"Warrior_1", {{"Warrior_1", 20}, {"Bullet_Warrior", 20}}},
                   {"Warrior_3", {{"Warrior_3", 20}, {"Bullet_Warrior_3", 5}}}};
        r.separation = {4, 9, 1, 0.5, 1};
        r.chains = chains(SquadronChains::chainA_Warrior_1(), SquadronChains::chainB_Warrior_1());
        r.stateScore = warrior1Score();
        r.rampage = {15, 100};
        r.routing = kit().shopWhenReady(6);
        return r;
    }();
    return s;
}

// No squadrons or maps here: the kit builds the whole row, and the planet's end is passed in as
// its routing.
const MeteorShowerSettings& EarthLevelRows::level6() {
    static const MeteorShowerSettings s = [] {
        return kit().meteorShower("Earth Level 6", 40, kit().planetEnd());
    }();
    return s;
}

} // namespace earth
