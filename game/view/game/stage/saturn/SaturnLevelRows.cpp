/*
 * Supplies the settings on which Saturn's first five levels run and the routing that ends the
 * sixth. Small helpers fill in what the levels share, and each accessor builds its value on the
 * first call as a function-local static, then returns a reference to it. That lifetime matters,
 * because the chain starts keep addresses of chains and looks. Enemy totals and map cells are
 * written separately and have to agree.
 */
#include "game/view/game/stage/saturn/SaturnLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/view/game/enemy/saturn/Warrior_1.h"
#include "game/view/game/enemy/saturn/Warrior_2.h"
#include "game/view/game/enemy/saturn/Warrior_3.h"
#include "game/view/game/enemy/saturn/Warrior_4.h"
#include "game/view/game/stage/PlanetKit.h"

namespace saturn {

using Map = SaturnLevelRows::Map;
using ML = ModelLocator;

namespace {

// Built on first use, so the rows below can rely on it whatever order the program's globals are
// set up in.
const PlanetKit& kit() {
    static const PlanetKit k = PlanetKit::of<AssetModel_Saturn>(ML::APP_STATE_SATURN);
    return k;
}

/// `rows` rows of `cols` cells, the even rows (from 0) full, the odd ones empty.
Map everyOtherRow(int rows, int cols) {
    // Five rows of nine fill rows 0, 2 and 4, which gives the 27 enemies of levels 1 and 2; seven
    // rows of fourteen fill four rows, the 56 of level 3.
    Map m;
    for (int r = 0; r < rows; ++r)
        m.emplace_back(cols, r % 2 == 0 ? 1 : 0);
    return m;
}

// Makes a chain of a single half-second row that goes down by `depth`; `thenLeg` names the side
// passed on for the patrol leg after it.
Chain dive(float depth, const char* thenLeg) {
    ChainRow row;
    row.cancel = true;
    row.duration = 0.5f;
    row.dy = depth;
    return {{row}, thenLeg};
}

/// One call every third second and five more on their own coin flips, none of them looking at
/// the formation first (a call finds nobody when every survivor is out).
SeparationRule everyThirdSecond() {
    SeparationRule r;
    r.period = 3;
    r.extraCalls = 5;
    r.extraChance = 0.5;
    r.guard = CallGuard::None;
    r.attack = 1;
    return r;
}

// What differs between the warrior formations. The levels fill it by position, so a change in the
// order of the fields would silently swap numbers such as the border and the first delay.
struct Formation {
    const char* kind;
    const Map* map;
    float respawnY;
    float border;
    double firstLeg;
    double shotChance;
};

// Turns a formation into the spec for squadron 1, adding the values that levels 1 to 3 have in
// common.
SquadronSpec warriors(const Formation& f) {
    SquadronSpec s;
    s.index = 1;
    s.kind = f.kind;
    s.next = kit().next(s.kind);
    s.map = *f.map;
    s.startX = PosRule::centredByWidth();
    s.startY = PosRule::units(SaturnLevelRows::START_Y);
    s.respawnX = PosRule::centredByWidth();
    s.respawnY = PosRule::units(f.respawnY);
    s.controlShiftUnits = -100.f;
    // `firstLeg` is the wait before the opening and not the length of a leg, which is fixed at 2.0
    // below.
    s.openingDelay = f.firstLeg;
    s.rebuild = Rebuild::PlacedFirst; // the survivors keep the full formation's x
    // One border serves both sides: 400 gives a patrol range from -400 to 400 units.
    s.patrol.borderRightUnits = f.border;
    s.patrol.borderLeftUnits = -f.border;
    s.patrol.firstLegTime = 2.0;
    s.patrol.legShot = f.shotChance;
    s.patrol.legShotDelayMax = 4.3;
    s.patrol.shotsIncludeAttackers = true;
    return s;
}

// Starts the given chain at each dive second, and the reset once at its own second. The address of
// `dive` is stored, so the caller must pass an object that lives on, such as the static chains
// below, and never a temporary.
std::vector<ChainStart> dives(const Chain& dive) {
    std::vector<ChainStart> c;
    for (int second : SaturnLevelRows::diveSeconds())
        c.push_back({second, &dive, &SaturnLevelRows::diveLooks(), 1});
    c.push_back(
        {SaturnLevelRows::RESET_SECOND, &SaturnLevelRows::reset(), &SaturnLevelRows::resetLooks(), 1});
    return c;
}

// Fills one step of the bird cycle. `next` is the index of the following step in the cycle list,
// and a step given no chance to fire gets 0.
BirdCycleStep cycleStep(const char* name, BirdCycleStep::Move move, float u, double legTime, int next,
                        double fireChance = 0.0) {
    BirdCycleStep s;
    s.name = name;
    s.move = move;
    s.units = u;
    s.legTime = legTime;
    s.next = next;
    s.fireChance = fireChance;
    return s;
}

// The settings that levels 1 to 3 share. The warrior pool is sized by `enemies`, so that number
// must match the filled cells of the level's map; 20 bullets serve the whole formation.
SquadronLevelSettings base(const char* id, int enemies, const char* kind, const char* bullet) {
    SquadronLevelSettings s = kit().row<SquadronLevelSettings>(id, 0.5, enemies);
    s.pools = {{kind, {{kind, static_cast<unsigned>(enemies)}, {bullet, 20}}}};
    s.separation = everyThirdSecond();
    s.loneMemberFires = false;
    s.markBullet = true;
    s.rampage = {23, 400};
    return s;
}

} // namespace

const Map& SaturnLevelRows::map1() {
    static const Map m = everyOtherRow(5, 9);
    return m;
}

const Map& SaturnLevelRows::map3() {
    static const Map m = everyOtherRow(7, 14);
    return m;
}

// Kept static like the other chains, because dives() stores its address in the level's settings.
const Chain& SaturnLevelRows::dive444Left() {
    static const Chain c = dive(444.f, "left");
    return c;
}

const Chain& SaturnLevelRows::dive296Left() {
    static const Chain c = dive(296.f, "left");
    return c;
}

const Chain& SaturnLevelRows::dive444Right() {
    static const Chain c = dive(444.f, "right");
    return c;
}

const Chain& SaturnLevelRows::reset() {
    static const Chain c = [] {
        ChainRow row;
        row.cancel = true;
        row.duration = 0.5f;
        // START_Y is also the start height in warriors(), so the reset brings divers to the
        // formation's own row height, where the dives give a distance instead.
        row.dy = START_Y;
        row.toY = true; // the same with every steering scheme
        return Chain{{row}, "right"};
    }();
    return c;
}

const ChainLooks& SaturnLevelRows::diveLooks() {
    static const ChainLooks l{"boost-down"};
    return l;
}

const ChainLooks& SaturnLevelRows::resetLooks() {
    static const ChainLooks l{"boost-up"};
    return l;
}

// The gaps are uneven: 8, 10, 20, 10 and 10 seconds.
const std::vector<int>& SaturnLevelRows::diveSeconds() {
    static const std::vector<int> s{10, 18, 28, 48, 58, 68};
    return s;
}

const SquadronLevelSettings& SaturnLevelRows::level1() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Saturn Level 1", 27, "Warrior_1", "Bullet_Warrior");
        r.squadrons = {warriors({"Warrior_1", &map1(), START_Y, 400.f, 0.5, 0.3})};
        r.chains = dives(dive444Left());
        // 400 belongs to the state "boost-down", the look that the dives use, and 200 is the
        // normal value.
        r.stateScore = {{"boost-down"}, 400, {}, 200};
        r.bonusPopupShell = "SHELL_2";
        r.routing = kit().nextStage(2);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& SaturnLevelRows::level2() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Saturn Level 2", 27, "Warrior_2", "Bullet_Warrior_2");
        // Differs from level 1 in its respawn height of 465 and its opening delay of 1.0; the map
        // and the borders are the same.
        r.squadrons = {warriors({"Warrior_2", &map1(), 465.f, 400.f, 1.0, 0.3})};
        r.chains = dives(dive296Left());
        r.stateScore = {{"boost-down"}, 450, {}, 250};
        r.bonusPopupShell = "SHELL_2";
        r.routing = kit().shopWhenReady(3);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& SaturnLevelRows::level3() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Saturn Level 3", 56, "Warrior_3", "Bullet_Warrior");
        // The wider map comes with a narrower border, 250 units to each side against 400 in the
        // first two levels.
        r.squadrons = {warriors({"Warrior_3", &map3(), START_Y, 250.f, 1.0, 0.2})};
        r.chains = dives(dive444Right());
        r.stateScore = {{}, 0, {}, 100}; // no bonus kill, no popup
        r.routing = kit().nextStage(4);
        return r;
    }();
    return s;
}

const MeteorShowerSettings& SaturnLevelRows::level4() {
    static const MeteorShowerSettings s = [] {
        MeteorShowerSettings r =
            kit().meteorShower("Saturn Level 4", 40, kit().bonusGame(5, ML::APP_STATE_MEMORY));
        r.primarySpawnsPerTick = 2;
        // The times follow one another: spawning ends at 35, the rampage is judged at 38,
        // completion comes at 39 and the fallback at 45. Moving one of them means checking the
        // others.
        r.lastSpawnSecond = 35;
        r.aimedChance = 0.5;
        r.normalPoints = 50;
        r.bonusPoints = 170;
        r.rampageSecond = 38;
        r.rampageKills = 60;
        r.rampagePoints = 400;
        r.completionSecond = 39;
        r.fallbackAfter = 45;
        return r;
    }();
    return s;
}

const BirdLevelSettings& SaturnLevelRows::level5() {
    static const BirdLevelSettings s = [] {
        using Move = BirdCycleStep::Move;
        // The 4 here, the four pooled warriors and the four slot gaps below describe the same
        // group and must change together.
        BirdLevelSettings r = kit().row<BirdLevelSettings>("Saturn Level 5", 0.5, 4);
        r.kind = "Warrior_4";
        r.next = kit().next<EggBornBird>(r.kind);
        r.pools = {"Warrior_4", {{"Warrior_4", 4}, {"Bullet_Warrior", 20}}};
        r.layout = BirdLevelSettings::Layout::TwoColumns;
        r.rowsByKindHeight = true;
        r.slotGapsUnits = {0.f, 20.f, 30.f, 40.f}; // y = h, 2h + 20, 3h + 30, 4h + 40
        r.kindWidthUnits = Warrior_4::WIDTH;
        r.groupY = 0.f;
        r.birthAtStart = {true, 3.0};
        r.birthAfterLoss = {true, 3.0};
        r.entry = BirdLevelSettings::Entry::OddIndexesContinue;
        r.walksFromLast = true;
        // Only a Warrior_4 has the flag; a bird of another type is left as it is.
        r.headRight = [](EggBornBird& bird) {
            if (auto* w = dynamic_cast<Warrior_4*>(&bird))
                w->patrolRight = true;
        };
        r.openingDelay = 0.5;
        BirdCycleStep born = cycleStep("prepareToBorn", Move::None, 0.f, 0.0, 1);
        born.entrySweeps = true;
        BirdCycleStep bob = cycleStep("wholeEnemiesMove", Move::By, -300.f, 2.0, 2);
        bob.legsMin = bob.legsMax = 3; // up, down, up
        BirdCycleStep bounce = cycleStep("birdsMove", Move::By, 400.f, 1.0, 5);
        bounce.legsMin = 2;
        bounce.legsMax = 5;
        // The last index of each step points into this list, so inserting or moving a step means
        // renumbering. Steps 0 to 3 run once; after that the cycle goes 4, 5, 6 and back to 4 for
        // as long as it lasts.
        r.cycle = {born,
                   bob,
                   cycleStep("wholeEnemiesAttack", Move::By, 900.f, 1.5, 3),
                   cycleStep("birdsPrepareToMove", Move::To, 100.f, 1.0, 4, 0.3),
                   bounce,
                   cycleStep("wholeEnemiesAttack2", Move::ByScreen, 0.f, 2.0, 6, 0.3),
                   cycleStep("restartBirdAfterAttack", Move::ReEntry, 100.f, 2.0, 4, 0.3)};
        r.normalPoints = 300;
        r.bonusPoints = 300; // no bonus kills
        r.rampage = {14, 400};
        r.routing = kit().shopWhenReady(6);
        return r;
    }();
    return s;
}

// Level 6 has no settings row, only this routing. Being static, it outlives the level that is
// released while the route is taken.
const LevelRouting& SaturnLevelRows::level6Routing() {
    static const LevelRouting r = kit().planetEnd();
    return r;
}

} // namespace saturn
