/*
 * Supplies the fortress battle with two constant tables: the squadron engine's settings and the
 * planet's closing sequence. Each is built by a lambda on the first call and kept in a function
 * static, so callers may hold the returned reference for the rest of the run. The escort squadron
 * is the only one listed; the fortress's columns and band segments are built by Level5 itself and
 * take squadron 1.
 */
#include "game/view/game/stage/neptune/Level5Row.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/Reveal.h"
#include "game/view/game/enemy/neptune/Warrior_4.h"
#include "game/view/game/stage/PlanetDescriptor.h"
#include "game/view/game/stage/PlanetEnd.h"
#include "game/view/game/stage/PlanetKit.h"
#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

namespace neptune {

namespace {

using ML = ModelLocator;

SquadronSpec escorts() {
    SquadronSpec s;
    s.index = 2;
    s.kind = "Warrior_4";
    // Looks up by s.kind, so the kind has to be assigned first.
    s.next = NeptuneLevelRows::kit().next(s.kind);
    // A chevron pointing up.
    s.map = {
        {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 1, 0, 0},
        {0, 1, 0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    s.firstLook = "invisible";
    s.startX = PosRule::centredByWidth();
    s.startY.ch = -1.f; // waiting just above the screen
    // Copied only after startY.ch is set, so a rebuilt squadron also waits above the screen.
    s.respawnX = s.startX;
    s.respawnY = s.startY;
    s.rebuild = Rebuild::Whole;
    OpeningStep in;
    in.look = "patrol-right";
    in.toX = PosRule::screen(1.f);
    in.toX.u = 300.f;
    in.toX.cw = -1.f;
    in.toY = PosRule::units(265.f);
    in.duration = 2.0;
    s.opening = {in};
    s.openingDelay = 3.0;
    s.patrol.borderRightUnits = 300.f;
    s.patrol.borderLeftUnits = -300.f;
    s.patrol.course = PatrolCourse::LeftFirst;
    s.patrol.legTime = LegTime::Fixed;
    s.patrol.fixedLegTime = 4.3;
    s.patrol.borders = PatrolBorders::Stage;
    s.selfScore.normalPoints = 50;
    SeparationRule& r = s.separation;
    // With period 3 and after 4, second 3 is passed over and the calls come at 6, 9, 12. Each time
    // one call is certain and a second has a 0.5 chance, 1.5 on average.
    r.period = 3;
    r.after = 4;
    r.extraCalls = 1;
    r.extraChance = 0.5;
    r.guard = CallGuard::None;
    r.call = SeparationCall::PathPerCallSendingEachOnce;
    r.attack = 1;
    r.attackMax = 7;
    s.loneMemberFires = false;
    return s;
}

} // namespace

const SquadronLevelSettings& Level5Row::settings() {
    static const SquadronLevelSettings row = [] {
        const PlanetKit& kit = NeptuneLevelRows::kit();
        // The 9 must match the number of ones in the escort map: 1 + 2 + 2 + 2 + 2.
        SquadronLevelSettings s = kit.row<SquadronLevelSettings>("Neptune level 5", 0.5, 9);
        s.squadrons = {escorts()};
        s.pools = {{"Warrior_4", {{"Warrior_4", 18}, {"Bullet_Warrior", 40}}}};
        // The level-wide rule is off because the escorts carry their own in the squadron spec.
        s.separation = SeparationRule::none();
        s.loneMemberFires = false;
        s.routing = kit.planetEnd();
        return s;
    }();
    return row;
}

const PlanetEnd& Level5Row::end() {
    static const PlanetEnd neptuneEnd = [] {
        PlanetEnd e;
        // Accessors are stored as pointers, not called, so building this table neither reads nor
        // changes the saved flags.
        e.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_neptune;
        e.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_neptune;
        e.artifact = Reveal::ARTIFACT_MOTHER_HEAD;
        e.isArtifactRevealed = &SharedObjectModel::isArtifact_3_reveal;
        e.setArtifactRevealed = &SharedObjectModel::setArtifact_3_reveal;
        e.artifactReturnStage = PlanetStage::idOf("EARTH_", 1); // the next lap's first stage
        e.nextLap = true;
        e.nextPlanetState = ML::APP_STATE_EARTH;
        return e;
    }();
    return neptuneEnd;
}

} // namespace neptune
