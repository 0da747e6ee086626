/*
 * Builds the settings of Jupiter's six levels: phoenix squadrons in 1, 2 and 6, egg-born birds in
 * 3 and 5, and a meteor shower in 4. Each row is filled once, in a local static, from the shared
 * helpers, and then adjusted, so later assignments win. Both bird levels get their step graph from
 * birdCycle with different timings. Routing leads from each level to the next, with a shop stop
 * possible after 2 and 5, a bonus game after 4 and the planet's end after 6.
 */
#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/view/game/enemy/jupiter/BlueBird.h"
#include "game/view/game/enemy/jupiter/Phoenix1.h"
#include "game/view/game/enemy/jupiter/Phoenix2.h"
#include "game/view/game/enemy/jupiter/PinkBird.h"
#include "game/view/game/stage/PlanetKit.h"

namespace jupiter {

using Map = JupiterLevelRows::Map;
using ML = ModelLocator;

// Twelve members, 3 + 4 + 3 + 2 with empty rows between the upper ones; level1 passes the same 12
// to base.
const Map& JupiterLevelRows::map1() {
    static const Map m{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 0, 0}};
    return m;
}

// Sixteen members on 11 columns: 2, 1, 2, 5, 4, 1, 0 and 1 from the top. The count must stay equal
// to the 16 in level2.
const Map& JupiterLevelRows::map2() {
    static const Map m{{0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                       {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
                       {1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}};
    return m;
}

// Seven escorts, 2 + 2 + 2 and one alone at the bottom. The boss is not on the map, so the level
// counts 7 + 1 = 8 enemies.
const Map& JupiterLevelRows::map6() {
    static const Map m{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                       {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},
                       {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}};
    return m;
}

namespace {

const PlanetKit& kit() {
    static const PlanetKit k = PlanetKit::of<AssetModel_Jupiter>(ML::APP_STATE_JUPITER);
    return k;
}

/// The phoenixes show the chains in the second warrior's looks.
std::vector<ChainStart> chains(int a, int b, int a2, int squadron) {
    // Chain A runs twice with B between them. The squadron number must be the index of the
    // squadron that flies them: 1 in levels 1 and 2, but 2 for the escorts of level 6.
    return {{a, &SquadronChains::chainA(), &SquadronChains::chainA_Warrior_2(), squadron},
            {b, &SquadronChains::chainB(), &SquadronChains::chainB_Warrior_2(), squadron},
            {a2, &SquadronChains::chainA(), &SquadronChains::chainA_Warrior_2(), squadron}};
}

/// A phoenix formation standing on its slots, centred by its width at `y` units (lifted 100
/// units under finger or joystick steering), patrolling between borders taken from it in legs
/// of 4.3 s.
SquadronSpec phoenixes(int index, std::string kind, const Map& map, float y) {
    SquadronSpec s;
    s.index = index;
    // Looked up before kind is moved from on the next line, since a moved-from string has no
    // specified text.
    s.next = kit().next(kind);
    s.kind = std::move(kind);
    s.map = map;
    s.startX = PosRule::centredByWidth();
    s.startY = PosRule::units(y);
    s.respawnX = PosRule::centredByBounds();
    s.respawnY = PosRule::units(y);
    s.controlShiftUnits = -100.f;
    s.openingDelay = 0.1;
    s.respawnOpeningDelay = 0.5;
    s.patrol.borders = PatrolBorders::Formation;
    s.patrol.borderRightUnits = 296.f; // two widths of 148
    s.patrol.borderLeftUnits = -222.f; // one and a half
    s.patrol.legTime = LegTime::Fixed;
    s.patrol.fixedLegTime = 4.3;
    s.patrol.firstLegTime = 2.0;
    return s;
}

/// Every third second: one call, then a second one on a coin flip that does not look at the
/// container again; nothing while the one member left is beyond the right edge.
SeparationRule everyThirdSecond(int attack, int attackMax) {
    // On seconds 3, 6, 9 and so on this gives one call or two, 1.5 on average. Level 1 passes the
    // attack range 1 to 7; levels 2 and 6 pass 3 with a maximum of 0.
    SeparationRule r;
    r.period = 3;
    r.extraCalls = 1;
    r.extraChance = 0.5;
    r.guard = CallGuard::FirstCall;
    r.call = SeparationCall::PathPerCallSparingLoneOffscreen;
    r.attack = attack;
    r.attackMax = attackMax;
    return r;
}

/// The second phoenix's table (levels 2 and 6): "spawn" is a bonus state too.
StateScore phoenix2Score() {
    return {{"fly-right", "fly-left", "spawn"}, 270, {{"rotation-swoop", 120}}, 40};
}

// Starts with separation and lone-member fire switched off for the whole level. Levels 1 and 2
// switch them on again in the row, while level 6 leaves the row quiet and sets them on its escort
// squadron instead.
SquadronLevelSettings base(const char* id, int enemies) {
    SquadronLevelSettings s = kit().row<SquadronLevelSettings>(id, 0.5, enemies);
    s.separation = SeparationRule::none();
    s.loneMemberFires = false;
    s.markBullet = true;
    s.bonusPopupShell = "SHELL_2";
    return s;
}

// Fills only the fields that the steps share; leg counts, wing changes and fire chances keep their
// defaults unless the caller sets them. The next value is a position in the list that birdCycle
// returns.
BirdCycleStep cycleStep(const char* name, BirdCycleStep::Move move, float u, double legTime, int next) {
    BirdCycleStep s;
    s.name = name;
    s.move = move;
    s.units = u;
    s.legTime = legTime;
    s.next = next;
    return s;
}

} // namespace

// The steps form a graph, not a plain list. The first four lead in once (0, 1, 2, 3), then bounce,
// sweep and re-entry repeat (4, 5, 6, 4, ...), because re-entry names step 4 as its next. Adding
// or moving a step means renumbering these links.
BirdCycle JupiterLevelRows::birdCycle(int bounceMax, double sweepTime, bool reEntryRefresh) {
    using Move = BirdCycleStep::Move;
    BirdCycleStep born = cycleStep("prepareToBorn", Move::None, 0.f, 0.0, 1);
    born.entrySweeps = true;
    BirdCycleStep bob = cycleStep("wholeEnemiesMove", Move::By, -300.f, 2.0, 2);
    bob.legsMin = bob.legsMax = 3; // up, down, up
    // The three bob legs of 300 leave the bird 300 above its start, so a fall of 900 ends 600
    // below it; the step after this goes to a fixed 100 and removes the dependence on the start.
    BirdCycleStep dive = cycleStep("wholeEnemiesAttack", Move::By, 900.f, 1.5, 3);
    BirdCycleStep back = cycleStep("birdsPrepareToMove", Move::To, 100.f, 1.0, 4);
    back.changeWings = true;
    back.fireChance = 0.3;
    BirdCycleStep bounce = cycleStep("birdsMove", Move::By, 400.f, 1.0, 5);
    // The lower bound is fixed at 2, so bounceMax must be at least 2. Level 3 allows up to 6 legs
    // and level 5 up to 5.
    bounce.legsMin = 2;
    bounce.legsMax = bounceMax;
    BirdCycleStep sweep = cycleStep("wholeEnemiesAttack2", Move::ByScreen, 0.f, sweepTime, 6);
    sweep.changeWings = true;
    sweep.fireChance = 0.3;
    BirdCycleStep reEntry = cycleStep("restartBirdAfterAttack", Move::ReEntry, 100.f, 2.0, 4);
    reEntry.changeWings = reEntryRefresh;
    // One flag governs both effects: without it a returning bird neither changes its wings nor has
    // a chance to fire (level 3); with it both happen, at 0.3 (level 5).
    reEntry.fireChance = reEntryRefresh ? 0.3 : 0.0;
    // The positions here are what the next values refer to, so the order must match them.
    return {born, bob, dive, back, bounce, sweep, reEntry};
}

const SquadronLevelSettings& JupiterLevelRows::level1() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Jupiter Level 1", 12);
        SquadronSpec sq = phoenixes(1, "Warrior_1", map1(), 265.f);
        sq.rebuild = Rebuild::PlacedFirst; // the survivors keep their places
        r.squadrons = {sq};
        r.pools = {{"Warrior_1", {{"Warrior_1", 20}, {"Bullet_Warrior", 20}}}};
        r.separation = everyThirdSecond(1, 7); // one of the seven paths per call
        r.loneMemberFires = true;
        r.chains = chains(24, 58, 92, 1);
        r.stateScore = {{"fly-right", "fly-left"},
                        300,
                        {{"rotation-swoop", 150},
                         {"boost-right", 40},
                         {"boost-down", 40},
                         {"boost-left", 40},
                         {"boost-up", 40}},
                        60};
        r.rampage = {13, 300};
        r.routing = kit().nextStage(2);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& JupiterLevelRows::level2() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Jupiter Level 2", 16);
        // Overwrites the 0.5 that base has just set, so it must stay below that call.
        r.fireInterval = 0.3; // the one Jupiter level whose ship fires faster
        r.squadrons = {phoenixes(1, "Warrior_2", map2(), 265.f)};
        r.pools = {{"Warrior_2", {{"Warrior_2", 20}, {"Bullet_Warrior", 20}}}};
        r.separation = everyThirdSecond(3, 0);
        r.loneMemberFires = true;
        r.chains = chains(26, 60, 94, 1);
        r.stateScore = phoenix2Score();
        r.completingBullet = CompletingBullet::EndsPass;
        r.rampage = {12, 300};
        r.routing = kit().shopWhenReady(3);
        return r;
    }();
    return s;
}

const BirdLevelSettings& JupiterLevelRows::level3() {
    static const BirdLevelSettings s = [] {
        BirdLevelSettings r = kit().row<BirdLevelSettings>("Jupiter Level 3", 0.5, 8);
        r.kind = "Warrior_3";
        // Reads r.kind, so the kind has to be assigned first. The lookup is typed to EggBornBird,
        // the type that headRight in level 5 also receives.
        r.next = kit().next<EggBornBird>(r.kind);
        // The pool holds 8 birds, exactly the number of enemies in the row, so raising one calls
        // for raising the other.
        r.pools = {"Warrior_3", {{"Warrior_3", 8}, {"Bullet_Warrior", 20}}};
        r.layout = BirdLevelSettings::Layout::Diagonal;
        r.birthAtStart = {true, 3.0};
        r.birthAfterLoss = {false, 1.0};
        r.entry = BirdLevelSettings::Entry::LastOfFullGroupContinues;
        r.cycle = birdCycle(6, 2.5, false);
        r.normalPoints = 80;
        r.bonusPoints = 300;
        r.rampage = {11, 300};
        r.reloadSound = "darkside";
        r.reloadSoundLoops = 2;
        r.routing = kit().nextStage(4);
        return r;
    }();
    return s;
}

const MeteorShowerSettings& JupiterLevelRows::level4() {
    static const MeteorShowerSettings s = [] {
        MeteorShowerSettings r =
            kit().meteorShower("Jupiter Level 4", 40, kit().bonusGame(5, ML::APP_STATE_ASTEROIDS));
        // These four replace what meteorShower filled in; Earth's shower keeps the kit's values.
        r.normalPoints = 80;
        r.bonusPoints = 150;
        r.rampageKills = 22;
        r.rampagePoints = 300;
        return r;
    }();
    return s;
}

const BirdLevelSettings& JupiterLevelRows::level5() {
    static const BirdLevelSettings s = [] {
        BirdLevelSettings r = kit().row<BirdLevelSettings>("Jupiter Level 5", 0.5, 8);
        r.kind = "Warrior_4";
        r.next = kit().next<EggBornBird>(r.kind);
        r.pools = {"Warrior_4", {{"Warrior_4", 8}, {"Bullet_Warrior", 20}}};
        r.layout = BirdLevelSettings::Layout::TwoColumns;
        r.birthAtStart = {true, 3.0};
        r.birthAfterLoss = {true, 3.0};
        r.entry = BirdLevelSettings::Entry::OddSlotsContinue;
        // The callback gets the base type, so the cast picks out the PinkBird. For another kind of
        // bird it yields null and nothing is done.
        r.headRight = [](EggBornBird& bird) {
            if (auto* pink = dynamic_cast<PinkBird*>(&bird))
                pink->patrolRight = true;
        };
        r.cycle = birdCycle(5, 2.0, true);
        r.normalPoints = 120;
        r.bonusPoints = 350;
        r.rampage = {15, 300};
        r.reloadSound = "sad organ";
        r.startMusic = "sad organ";
        r.routing = kit().shopWhenReady(6);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& JupiterLevelRows::level6() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Jupiter Level 6", 8); // the boss and seven escorts
        // The escorts are squadron 2 and the only entry in squadrons; the boss appears just in the
        // pools and in the count of 8. Chains below name squadron 2 for the same reason.
        SquadronSpec escort = phoenixes(2, "Warrior_2", map6(), 650.f);
        // Replaces the centring by bounds and the 0.5 delay from phoenixes, so that a respawn uses
        // the same rule and delay as the first start.
        escort.respawnX = PosRule::centredByWidth();
        escort.respawnOpeningDelay = 0.1;
        escort.patrol.borders = PatrolBorders::FormationAtStart;
        escort.separation = everyThirdSecond(3, 0);
        escort.loneMemberFires = true;
        // The escorts score by their own table, so no stateScore is set on the row.
        escort.killScore = KillScore::Own;
        escort.score = phoenix2Score();
        r.squadrons = {escort};
        // The bullets are kept only under "Boss", 60 of them; the escorts' pool lists none.
        r.pools = {{"Boss", {{"Boss", 1}, {"Bullet_Warrior", 60}}}, {"Warrior_2", {{"Warrior_2", 20}}}};
        r.chains = chains(26, 60, 94, 2);
        r.rampage = {18, 300};
        r.routing = kit().planetEnd();
        return r;
    }();
    return s;
}

} // namespace jupiter
