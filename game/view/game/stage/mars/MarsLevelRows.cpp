/*
 * Holds the settings of the six Mars levels as data for the shared engines. Each level function
 * builds its row once, on first call, and returns a reference to that static. A row starts from
 * base() with attacks switched off, takes its squadrons from formation() or columnSquadron(), and
 * then sets only what differs; the meteor shower row comes from the planet kit instead. The enemy
 * total, the spawn maps and the pool sizes are written separately, so a change to one has to be
 * carried to the others.
 */
#include "game/view/game/stage/mars/MarsLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/view/game/enemy/mars/Warrior_1.h"
#include "game/view/game/enemy/mars/Warrior_2.h"
#include "game/view/game/stage/PlanetKit.h"

namespace mars {

using Map = MarsLevelRows::Map;
using ML = ModelLocator;

// Twelve members, the same number that level1 gives to base().
const Map& MarsLevelRows::map1() {
    static const Map m{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 0, 0}};
    return m;
}

// Eleven members; with the nine of squadron 2's map they make the 20 that level2 gives to base().
const Map& MarsLevelRows::map2_squadron_1() {
    static const Map m{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1},
                       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}};
    return m;
}

const Map& MarsLevelRows::map2_squadron_2() {
    static const Map m{{1, 0, 0, 0, 1}, {0, 1, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {1, 0, 0, 0, 1}};
    return m;
}

// Eleven members; the column beside them adds ten, which makes the 21 in level5.
const Map& MarsLevelRows::map5() {
    static const Map m{{0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                       {0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0},
                       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                       {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},
                       {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}};
    return m;
}

// Eighteen members form the outline and two more stand inside on the middle column, in the fourth
// and sixth rows. These 20 and the column's ten make the 30 in level6.
const Map& MarsLevelRows::map6() {
    static const Map m{{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0},
                       {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0},
                       {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
                       {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                       {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}};
    return m;
}

namespace {

// Built on first use, so a row may ask for it at any time without depending on the order in which
// statics are initialised.
const PlanetKit& kit() {
    static const PlanetKit k = PlanetKit::of<AssetModel_Mars>(ML::APP_STATE_MARS);
    return k;
}

/// 19 rows: a member in every even row, starting in column `first` and alternating.
Map column(int first) {
    Map m;
    for (int r = 0; r < 19; ++r) {
        std::vector<int> row{0, 0};
        // With `first` 1, row 0 gives (0 + 1) % 2 = 1, row 2 gives 0 and row 4 gives 1 again. Odd
        // rows stay empty, so rows 0 to 18 hold ten members.
        if (r % 2 == 0)
            row[static_cast<std::size_t>((r / 2 + first) % 2)] = 1;
        m.push_back(row);
    }
    return m;
}

} // namespace

const Map& MarsLevelRows::leftFirstColumn() {
    static const Map m = column(0);
    return m;
}

const Map& MarsLevelRows::rightFirstColumn() {
    static const Map m = column(1);
    return m;
}

namespace {

PosRule centredByWidth() {
    return PosRule::centredByWidth();
}
PosRule centredByBounds() {
    return PosRule::centredByBounds();
}
// One whole screen height, the line just below the visible screen, where the columns are built.
PosRule screenH() {
    PosRule p;
    p.H = 1.f;
    return p;
}

/// The first warrior's table (levels 1, 5 and 6): it never shows a fly state.
StateScore swoopScore() {
    return {{}, 0, {{"rotation-swoop", 100}}, 40};
}

/// Both Mars warriors show the chains in the same looks as Earth's second warrior.
std::vector<ChainStart> chains(int a, int b, int a2) {
    // The first and last starts share chain A's tables and differ only in their start value.
    // Levels 1, 5 and 6 pass 24, 58 and 92, level 2 passes 26, 60 and 94; both sets are 34 apart.
    return {{a, &SquadronChains::chainA(), &SquadronChains::chainA_Warrior_2(), 1},
            {b, &SquadronChains::chainB(), &SquadronChains::chainB_Warrior_2(), 1},
            {a2, &SquadronChains::chainA(), &SquadronChains::chainA_Warrior_2(), 1}};
}

/// A formation of squadron 1 standing on its slots, centred at `y` units (lifted 100 units
/// under finger or joystick steering), respawned centred on what remains.
SquadronSpec formation(std::string kind, const Map& map, float y) {
    SquadronSpec s;
    s.index = 1;
    // Has to come before the move on the next line, which leaves `kind` without a dependable
    // value.
    s.next = kit().next(kind);
    s.kind = std::move(kind);
    s.map = map;
    s.startX = centredByWidth();
    s.startY = PosRule::units(y);
    s.respawnX = centredByBounds();
    s.respawnY = PosRule::units(y);
    s.controlShiftUnits = -100.f;
    return s;
}

/// A column squadron of ten, built below the screen at W x `w` + `m` member widths.
SquadronSpec columnSquadron(int index, std::string kind, const Map& map, float spacing, float w, float m) {
    SquadronSpec s;
    s.index = index;
    s.next = kit().next(kind);
    s.kind = std::move(kind);
    s.map = map;
    s.colSpacing = spacing;
    // With `w` 0.25 and `m` -2 on a screen 1000 wide, a member 80 wide gives 250 - 160 = 90.
    s.startX = PosRule::screen(w, m);
    s.startY = screenH();
    // A respawned column returns to its building place, unlike a formation, which is centred anew
    // on its survivors.
    s.respawnX = s.startX;
    s.respawnY = s.startY;
    s.hasSeparateContainer = false;
    s.killScore = KillScore::None;
    // Gives the spec a column row, which the levels then fill through `column->`; without it there
    // would be nothing to write to.
    s.column = ColumnSquadronRow{};
    return s;
}

// Leaves `next` unset: the caller has to name the pass that follows, as level4 and level5 do. A
// shot waits at least 1 s, and `shotMax` is the upper end of that delay.
ColumnPass upPass(PosRule x, double duration, double shot, double shotMax, double nextMin, double nextMax) {
    ColumnPass p;
    p.kind = ColumnPass::Kind::Up;
    p.x = x;
    p.duration = duration;
    p.shotChance = shot;
    p.shotDelayMin = 1.0;
    p.shotDelayMax = shotMax;
    p.nextMin = nextMin;
    p.nextMax = nextMax;
    return p;
}
// Sets no x, but takes `next`, the position in the same pass list of the pass that follows.
ColumnPass dive(double duration, double shot, double shotMax, double nextMin, double nextMax, int next) {
    ColumnPass p;
    p.kind = ColumnPass::Kind::Dive;
    p.duration = duration;
    p.shotChance = shot;
    p.shotDelayMin = 1.0;
    p.shotDelayMax = shotMax;
    p.nextMin = nextMin;
    p.nextMax = nextMax;
    p.next = next;
    return p;
}
// Both diagonal sweeps share the same time and fire values and differ only in direction and
// successor. Unlike the other passes, their shot delay starts at 0, and the wait before the next
// pass is not set here.
ColumnPass sweep(ColumnPass::Kind kind, int next) {
    ColumnPass p;
    p.kind = kind;
    p.duration = 3.0;
    p.shotChance = 0.3;
    p.shotDelayMin = 0.0;
    p.shotDelayMax = 2.0;
    p.next = next;
    return p;
}

// Every squadron row of Mars starts here with no separation and a lone member that holds its fire.
// A level has to switch both on itself; level4 leaves them off, so its columns only make their
// passes.
SquadronLevelSettings base(const char* id, int enemies) {
    SquadronLevelSettings s = kit().row<SquadronLevelSettings>(id, 0.5, enemies);
    s.separation = SeparationRule::none();
    s.loneMemberFires = false;
    return s;
}

/// The first warrior's separation: the dive with chance 0.4, else the loop run.
SeparationRule diveOrLoop(int period, int after, int extraCalls, int guardStep) {
    SeparationRule r;
    r.period = period;
    r.after = after;
    r.extraCalls = extraCalls;
    r.extraChance = 0.5;
    r.attack = 1;
    // Attack 1 at 0.4 leaves 0.6 for attack 2.
    r.attackChance = 0.4;
    r.otherAttack = 2;
    r.extraGuardStep = guardStep;
    return r;
}

// Brings the warriors' bullets along. Each squadron level asks for Bullet_Warrior in just one of
// its pool requests.
PoolRequest warriors1(unsigned int n) {
    return {"Warrior_1", {{"Warrior_1", n}, {"Bullet_Warrior", 20}}};
}
// `withBullets` is false where warriors1 in the same row already asks for the bullets.
PoolRequest warriors2(unsigned int n, bool withBullets) {
    if (withBullets)
        return {"Warrior_2", {{"Warrior_2", n}, {"Bullet_Warrior", 20}}};
    return {"Warrior_2", {{"Warrior_2", n}}};
}

} // namespace

// One formation and no column: the borders lie 300 units to either side, and the separation rule
// and the lone member's fire are switched on over base()'s defaults.
const SquadronLevelSettings& MarsLevelRows::level1() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Mars Level 1", 12);
        SquadronSpec sq = formation("Warrior_1", map1(), 265.f);
        sq.patrol.borderRightUnits = 300.f;
        sq.patrol.borderLeftUnits = -300.f;
        r.squadrons = {sq};
        r.pools = {warriors1(20)};
        r.separation = diveOrLoop(4, 0, 1, 0);
        r.loneMemberFires = true;
        r.chains = chains(24, 58, 92);
        r.stateScore = swoopScore();
        r.markBullet = true;
        r.rampage = {12, 200};
        r.routing = kit().nextStage(2);
        return r;
    }();
    return s;
}

// Two formations with bezier entries. The values on the row itself, such as `separation` and
// `stateScore`, stand beside squadron 2's own ones, which are set on its spec, so a change for one
// squadron must go to the right place.
const SquadronLevelSettings& MarsLevelRows::level2() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Mars Level 2", 20);
        // Squadron 1: eleven second warriors fly in from above onto slots half a width apart.
        SquadronSpec above = formation("Warrior_2", map2_squadron_1(), 300.f);
        // Eleven map columns make ten steps of half a width, so the outer slots lie five member
        // widths apart.
        above.colSpacing = 0.5f;
        BezierEntryRow in1;
        in1.startOffsetY = -900.f;
        in1.control1 = {250, 500, -1, 1};
        in1.control2 = {500, 300, 1, -1};
        in1.duration = 4.0;
        in1.delayStep = 0.5;
        in1.curviness = 2.7;
        in1.timeResolution = 20.0;
        in1.returnShiftY = 700.f; // attackers rejoin 200 units above their slots
        in1.patrolDelay = 6.0;
        above.bezier = in1;
        above.openingDelay = 0.1;
        above.respawnOpeningDelay = 0.1;
        above.patrol.borderRightUnits = 300.f;
        above.patrol.borderLeftUnits = -300.f;
        above.patrol.legBase = 3.5;
        above.patrol.course = PatrolCourse::LeftFirst;
        // Squadron 2: an X of nine first warriors flies in from the left six seconds later.
        SquadronSpec left = formation("Warrior_1", map2_squadron_2(), 900.f);
        // formation() numbers its squadron 1 and respawns it centred by its bounds; both are
        // replaced for the second squadron.
        left.index = 2;
        left.respawnX = centredByWidth();
        BezierEntryRow in2;
        in2.startOffsetX = -1500.f;
        in2.control1 = {250, 200, -1, 1};
        in2.control2 = {500, 100, -1, -1};
        in2.duration = 5.0;
        in2.delayStep = 0.8;
        in2.curviness = 2.7;
        in2.timeResolution = 10.0;
        // Cancels the start offset of -1500, so attackers rejoin level with their slots; squadron
        // 1's -900 and 700 leave a difference of -200 instead.
        in2.returnShiftX = 1500.f;
        in2.patrolDelay = 6.0;
        left.bezier = in2;
        left.openingDelay = 6.0;
        left.respawnOpeningDelay = 4.0;
        left.patrol.legBase = 6.0;
        left.patrol.legFloor = 3.0;
        left.patrol.firstLegShot = 0.5;
        left.patrol.legShot = 0.3;
        left.patrol.legShotDelayMin = 1.0;
        left.patrol.legShotDelayMax = 4.0;
        left.patrol.shotsIncludeAttackers = true;
        left.separation = diveOrLoop(4, 15, 1, 0);
        left.loneMemberFires = true;
        // The squadron scores by its own table below instead of the row's.
        left.killScore = KillScore::Own;
        left.score = {{"fly-right", "fly-left", "spawn"},
                      250,
                      {{"rotation-swoop", 100},
                       {"boost-right", 40},
                       {"boost-down", 40},
                       {"boost-left", 40},
                       {"boost-up", 40}},
                      40};
        r.squadrons = {above, left};
        r.containerOrder =
            ContainerOrder::SquadronBySquadron; // squadron 2's formation above squadron 1's attackers
        // The second request names no bullets because warriors2 already brings them.
        r.pools = {warriors2(20, true), {"Warrior_1", {{"Warrior_1", 20}}}};
        SeparationRule sep;
        sep.period = 3;
        sep.after = 8; // from second 9
        sep.attack = 3;
        r.separation = sep;
        r.loneMemberFires = true;
        r.chains = chains(26, 60, 94);
        r.stateScore = {{"fly-right", "fly-left", "spawn"},
                        300,
                        {{"rotation-swoop", 120},
                         {"boost-right", 40},
                         {"boost-down", 40},
                         {"boost-left", 40},
                         {"boost-up", 40}},
                        60};
        r.bonusPopupShell = "SHELL_2";
        r.rampage = {25, 200};
        r.routing = kit().shopWhenReady(3);
        return r;
    }();
    return s;
}

// The kit supplies the whole meteor shower row, with level 4 as the next stage; only the bonus and
// rampage values are replaced here.
const MeteorShowerSettings& MarsLevelRows::level3() {
    static const MeteorShowerSettings s = [] {
        MeteorShowerSettings r = kit().meteorShower("Mars Level 3", 16, kit().nextStage(4));
        r.bonusPoints = 120;
        r.rampageKills = 25;
        r.rampagePoints = 200;
        return r;
    }();
    return s;
}

const SquadronLevelSettings& MarsLevelRows::level4() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Mars Level 4", 20);
        // Two columns in alternating up passes and dives.
        SquadronSpec left = columnSquadron(1, "Warrior_2", leftFirstColumn(), 0.5f, 0.25f, -2.f);
        left.column->passes = {upPass(PosRule::screen(0.25f, -1.f), 3.0, 0.5, 4.0, 4.0, 7.0),
                               dive(2.7, 0.4, 4.0, 4.0, 7.0, 0)};
        // upPass() names no successor, so the link to the dive is made here.
        left.column->passes[0].next = 1;
        left.column->firstDelayMax = 2.0;
        SquadronSpec right = columnSquadron(2, "Warrior_1", rightFirstColumn(), 0.5f, 0.75f, 0.f);
        right.column->passes = {upPass(PosRule::screen(0.75f), 3.5, 0.4, 5.0, 5.0, 8.0),
                                dive(3.0, 0.3, 5.0, 5.0, 8.0, 0)};
        right.column->passes[0].next = 1;
        // The right column's first start may be drawn up to 4 s late, the left one's up to 2 s.
        right.column->firstDelayMax = 4.0;
        r.squadrons = {left, right};
        r.pools = {warriors2(20, true), {"Warrior_1", {{"Warrior_1", 20}}}};
        r.markBullet = true;
        r.rampage = {15, 200};
        r.routing = kit().bonusGame(5, ML::APP_STATE_MEMORY);
        return r;
    }();
    return s;
}

// A formation and a column share the level. The formation alone has a patrol set here, while the
// column is driven by its pass list.
const SquadronLevelSettings& MarsLevelRows::level5() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Mars Level 5", 21);
        SquadronSpec sq = formation("Warrior_1", map5(), 400.f);
        // Ten steps of two thirds of a width put the outer slots of the eleven columns about 6.7
        // member widths apart.
        sq.colSpacing = 1.f / 1.5f;
        sq.patrol.borderRightUnits = 300.f;
        sq.patrol.borderLeftUnits = -300.f;
        sq.patrol.firstLegTime = 1.0;
        sq.patrol.legBase = 3.5;
        // The column dives from the top again and again; after a lost ship it first comes up
        // from below on either side.
        SquadronSpec col = columnSquadron(2, "Warrior_2", rightFirstColumn(), 0.5f, 0.75f, 0.f);
        // The last argument points the dive at position 0, which is itself, so it repeats without
        // an up pass between.
        ColumnPass down = dive(2.7, 0.1, 4.0, 4.0, 7.0, 0);
        down.diveFromTop = true;
        ColumnPass up = upPass(PosRule::screen(0.75f), 4.0, 0.5, 4.0, 5.0, 8.0);
        up.altX = PosRule::screen(0.25f, -2.f);
        // Half the time the up pass uses the left position, two member widths left of the quarter
        // line, in place of the three-quarter line.
        up.altXChance = 0.5;
        up.next = 0;
        col.column->passes = {down, up};
        // Positions in the list above: a fresh start opens with the dive, a respawn with the up
        // pass, which then leads to the dive.
        col.column->firstPass = 0;
        col.column->firstPassAfterRespawn = 1;
        col.column->firstDelayMax = 3.0;
        r.squadrons = {sq, col};
        // The ten second warriors are exactly the column's members, so a longer column needs a
        // larger pool.
        r.pools = {warriors1(20), warriors2(10, false)};
        r.separation = diveOrLoop(3, 0, 2, 1);
        r.loneMemberFires = true;
        r.chains = chains(24, 58, 92);
        r.stateScore = swoopScore();
        r.rampage = {20, 200};
        r.routing = kit().shopWhenReady(6);
        return r;
    }();
    return s;
}

// A formation with a bezier entry and a sweeping column. Its patrol is the narrowest of the Mars
// formations that set borders, 100 units to either side against 300.
const SquadronLevelSettings& MarsLevelRows::level6() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Mars Level 6", 30);
        SquadronSpec sq = formation("Warrior_1", map6(), 400.f);
        sq.colSpacing = 1.f / 1.5f;
        BezierEntryRow in;
        in.startOffsetY = -1900.f;
        in.control1 = {250, 500, -1, 1};
        in.control2 = {500, 300, 1, -1};
        in.duration = 2.0;
        in.delayStep = 0.5;
        in.curviness = 1.7;
        in.timeResolution = 6.0;
        in.returnShiftY = 1900.f; // attackers rejoin on their slots
        in.patrolDelay = 3.0;
        sq.bezier = in;
        sq.openingDelay = 0.1;
        sq.respawnOpeningDelay = 0.1;
        sq.patrol.borderRightUnits = 100.f;
        sq.patrol.borderLeftUnits = -100.f;
        sq.patrol.firstLegTime = 1.0;
        sq.patrol.legBase = 3.5;
        SquadronSpec col = columnSquadron(2, "Warrior_2", rightFirstColumn(), 1.f, 0.75f, 0.f);
        // The two sweeps name each other, positions 0 and 1, so the column changes direction on
        // every pass.
        col.column->passes = {sweep(ColumnPass::Kind::RightDown, 1), sweep(ColumnPass::Kind::LeftDown, 0)};
        col.column->firstDelayMax = 3.0;
        r.squadrons = {sq, col};
        // Both pools match the maps exactly, 20 for the diamond and ten for the column, with no
        // spare member in either.
        r.pools = {warriors1(20), warriors2(10, false)};
        r.separation = diveOrLoop(3, 10, 2, 1);
        r.loneMemberFires = true;
        r.chains = chains(24, 58, 92);
        r.stateScore = swoopScore();
        r.rampage = {15, 200};
        // The last level names no next stage; the planet's own end takes over.
        r.routing = kit().planetEnd();
        return r;
    }();
    return s;
}

} // namespace mars
