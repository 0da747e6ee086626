#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/enemy/neptune/Warrior_1.h"
#include "game/view/game/enemy/neptune/Warrior_2.h"
#include "game/view/game/enemy/neptune/Warrior_3.h"
#include "game/view/game/enemy/neptune/Warrior_4.h"
#include "game/view/game/stage/PlanetKit.h"

namespace neptune {

using Map = NeptuneLevelRows::Map;
using ML = ModelLocator;
using A = AssetModel_Neptune;

const Map& NeptuneLevelRows::map1() {
    static const Map m{{2, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 2, 0, 2, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {0, 0, 2, 0, 2, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 2, 0, 1, 0, 1, 0},
                       {2, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 0, 0, 0}};
    return m;
}

const Map& NeptuneLevelRows::map2() {
    // Two copies of one figure of fifteen, an empty row between them.
    static const Map m{{0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                       {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
                       {1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},
                       {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, {1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1},
                       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}};
    return m;
}

const Map& NeptuneLevelRows::map3() {
    static const Map m{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                       {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0},
                       {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0},
                       {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0},
                       {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}};
    return m;
}

const Map& NeptuneLevelRows::map3Birds() {
    static const Map m{{1, 0, 1, 0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 0}};
    return m;
}

const Map& NeptuneLevelRows::map4() {
    // A diamond: group 1 upper left, 2 upper right, 3 lower right, 4 lower left.
    static const Map m{{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0},
                       {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0},
                       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {0, 4, 0, 0, 0, 0, 0, 0, 0, 3, 0},
                       {0, 0, 4, 0, 0, 0, 0, 0, 3, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0},
                       {0, 0, 0, 0, 4, 0, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}};
    return m;
}

const StateScore& NeptuneLevelRows::phoenixScore() {
    static const StateScore s{{"fly-right", "fly-left", "spawn"},
                              200,
                              {{"rotation-swoop", 80},
                               {"boost-right", 40},
                               {"boost-down", 40},
                               {"boost-left", 40},
                               {"boost-up", 40}},
                              20};
    return s;
}

const PlanetKit& NeptuneLevelRows::kit() {
    static const PlanetKit k = PlanetKit::of<A>(ML::APP_STATE_NEPTUNE);
    return k;
}

namespace {

const PlanetKit& kit() {
    return NeptuneLevelRows::kit();
}

SquadronLevelSettings base(const char* id, int enemies) {
    SquadronLevelSettings s = kit().row<SquadronLevelSettings>(id, 0.5, enemies);
    s.separation = SeparationRule::none();
    s.loneMemberFires = false;
    s.markBullet = true;
    s.bonusPopupShell = "SHELL_2";
    s.rampage = {40, 600};
    return s;
}

/// A formation standing on its slots, placed at `y` units (lifted 100 under finger or joystick
/// steering), patrolling between borders `border` units beyond the screen's edges in the
/// engine's legs, the first one rightward in 2 s.
SquadronSpec formation(int index, std::string kind, const Map& map, float y, float border) {
    SquadronSpec s;
    s.index = index;
    s.next = kit().next(kind);
    s.kind = std::move(kind);
    s.map = map;
    s.startX = PosRule::centredByWidth();
    s.startY = PosRule::units(y);
    s.respawnX = PosRule::centredByBounds();
    s.respawnY = PosRule::units(y);
    s.controlShiftUnits = -100.f;
    s.openingDelay = 0.1;
    s.patrol.borderRightUnits = border;
    s.patrol.borderLeftUnits = -border;
    s.patrol.firstLegTime = 2.0;
    s.patrol.legBase = 4.0;
    s.patrol.legFloor = 2.0;
    return s;
}

/// Every third second (from `after` on): one call whatever the formation holds, then `extra`
/// calls on their own coin flips (by `guard`, each only while more than one is in formation);
/// one of the seven attack paths drawn per call.
SeparationRule everyThirdSecond(int after, int extra, CallGuard guard) {
    SeparationRule r;
    r.period = 3;
    r.after = after;
    r.extraCalls = extra;
    r.extraChance = 0.5;
    r.guard = guard;
    r.call = SeparationCall::PathPerCallSendingEachOnce;
    r.attack = 1;
    r.attackMax = 7;
    return r;
}

LinePoint at(float xW, float xw, float xu, float yH, float yh, float yu) {
    return {xW, xw, xu, yH, yh, yu};
}

/// From the left: (-w, H/2 - h), (2w, H/2 - h), (2w, H/4), the slot.
LineGroup fromLeft(int group) {
    return {group, {at(0, -1, 0, 0.5f, -1, 0), at(0, 2, 0, 0.5f, -1, 0), at(0, 2, 0, 0.25f, 0, 0)}};
}

/// From the right: (W + w, H/2 - h), (W - w, H/2 - h), (W - w, H/4), the slot.
LineGroup fromRight(int group) {
    return {group, {at(1, 1, 0, 0.5f, -1, 0), at(1, -1, 0, 0.5f, -1, 0), at(1, -1, 0, 0.25f, 0, 0)}};
}

/// From the right, higher: (W + w, 200 - h), (W - w, 200 - h), (W - w, 500), the slot.
LineGroup fromRightHigh(int group) {
    return {group, {at(1, 1, 0, 0, -1, 200), at(1, -1, 0, 0, -1, 200), at(1, -1, 0, 0, 0, 500)}};
}

/// The self-judged points: `normal` for a kill, `bonus` (through the level's popup) for a bonus.
SelfJudgedScore selfScore(int normal, int bonus) {
    SelfJudgedScore s;
    s.normalPoints = normal;
    s.bonusPoints = bonus;
    s.bonus = SelfBonus::ThroughLevel;
    return s;
}

} // namespace

const SquadronLevelSettings& NeptuneLevelRows::level1() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Neptune Level 1", 16);
        SquadronSpec sq = formation(1, "Warrior_1", map1(), 400.f, 600.f);
        sq.colSpacing = 0.5f;
        sq.firstLook = "invisible";
        sq.respawnX = PosRule::centredByWidth();
        LineEntryRow lines;
        lines.groups = {fromRight(1), fromLeft(2)};
        lines.patrolDelay = 5.0;
        sq.lines = lines;
        // The zigzag: the legs show no look; each shows every bird the chance to fire.
        sq.patrol.legBase = 3.0;
        sq.patrol.firstLook = sq.patrol.rightLook = sq.patrol.leftLook = "";
        sq.patrol.course = PatrolCourse::Zigzag;
        sq.patrol.legShot = 0.1;
        sq.patrol.legShotDelayMin = sq.patrol.legShotDelayMax = 0.0;
        sq.patrol.shotsIncludeAttackers = true;
        sq.squadronState = "patrol-normal";
        sq.killScore = KillScore::SelfJudged;
        sq.selfScore = selfScore(50, 450);
        r.squadrons = {sq};
        r.pools = {{"Warrior_1", {{"Warrior_1", 16}, {"Bullet_Warrior", 30}}}};
        SeparationRule sep;
        sep.period = 2;
        sep.after = 10;
        sep.extraCalls = 1;
        sep.extraChance = 0.5;
        sep.attack = 1;
        sep.call = SeparationCall::PathPerCallSendingEachOnce;
        r.separation = sep;
        r.loneMemberFires = true;
        r.rampage = {50, 600};
        r.routing = kit().shopWhenReady(2);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& NeptuneLevelRows::level2() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Neptune Level 2", 30);
        r.squadrons = {formation(1, "Warrior_2", map2(), 365.f, 500.f)};
        r.pools = {{"Warrior_2", {{"Warrior_2", 30}, {"Bullet_Warrior", 40}}}};
        r.separation = everyThirdSecond(0, 3, CallGuard::ExtraCalls);
        r.loneMemberFires = true;
        r.stateScore = phoenixScore();
        r.routing = kit().nextStage(3);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& NeptuneLevelRows::level3() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Neptune Level 3", 39);
        SquadronSpec phoenixes = formation(1, "Warrior_3", map3(), 160.f, 300.f);
        SquadronSpec birds = formation(2, "Warrior_1", map3Birds(), 800.f, 200.f);
        birds.colSpacing = 0.5f;
        BezierEntryRow in;
        in.startOffsetY = -2000.f; // out of sight above the screen until the entry
        in.buildLook = "spawn";
        in.control1 = {500, 1200, -1, 1, 0, 500}; // (x - [0, 500), y + [500, 1200))
        in.control2 = {900, 800, 1, -1, 0, 300};  // (x + [0, 900), y - [300, 800))
        in.duration = 5.0;
        in.delayStep = 0.5;
        in.curviness = 4.7;
        in.timeResolution = 20.0;
        in.returnShiftY = 2000.f;
        in.patrolDelay = 5.0;
        birds.bezier = in;
        birds.openingDelay = 10.0;
        // Short sways between -200 and the entry's x + 200, each leg round(d / width) + 0.7 s.
        birds.patrol.borders = PatrolBorders::Entry;
        birds.patrol.legTime = LegTime::Rounded;
        birds.patrol.legBase = 0.7;
        birds.patrol.course = PatrolCourse::LeftFirst;
        birds.patrol.firstLook = birds.patrol.rightLook = birds.patrol.leftLook = "";
        birds.patrol.legShot = 0.1;
        birds.patrol.legShotDelayMin = birds.patrol.legShotDelayMax = 0.0;
        birds.patrol.shotsIncludeAttackers = true;
        birds.killScore = KillScore::SelfJudged;
        birds.selfScore = selfScore(50, 170);
        r.squadrons = {phoenixes, birds};
        r.pools = {{"Warrior_3", {{"Warrior_3", 30}, {"Bullet_Warrior", 40}}},
                   {"Warrior_1", {{"Warrior_1", 9}, {"Bullet_Warrior", 30}}}};
        r.separation = everyThirdSecond(0, 3, CallGuard::None);
        r.stateScore = phoenixScore();
        r.bonusPopupAt = PopupPlace::TopCentre;
        r.containerOrder =
            ContainerOrder::SquadronBySquadron; // the birds drawn over the phoenixes' attackers
        r.routing = kit().bonusGame(4, ML::APP_STATE_SHOOTER);
        return r;
    }();
    return s;
}

const SquadronLevelSettings& NeptuneLevelRows::level4() {
    static const SquadronLevelSettings s = [] {
        SquadronLevelSettings r = base("Neptune Level 4", 18);
        SquadronSpec sq = formation(1, "Warrior_4", map4(), 265.f, 300.f);
        sq.firstLook = "invisible";
        sq.startX = PosRule::centredByBounds(); // measured while no look shows
        sq.respawnX = PosRule::centredByWidth();
        sq.respawnOpeningDelay = 0.5; // rebuilt on the slots, unseen, with no entry
        LineEntryRow lines;
        lines.groups = {fromRight(2), fromLeft(1), fromRightHigh(3), fromLeft(4)};
        lines.patrolDelay = 4.0;
        lines.onRespawn = false;
        sq.lines = lines;
        sq.killScore = KillScore::SelfJudged; // three hits, or one in "spawn"
        sq.selfScore = selfScore(50, 0);
        r.squadrons = {sq};
        r.pools = {{"Warrior_4", {{"Warrior_4", 18}, {"Bullet_Warrior", 40}}}};
        r.separation = everyThirdSecond(7, 5, CallGuard::None);
        r.routing = kit().shopWhenReady(5);
        return r;
    }();
    return s;
}

} // namespace neptune
