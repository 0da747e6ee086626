/*
 * Fills one descriptor by hand on the first call and returns the same object from then on. The
 * constructor hands that object to PlanetStagesController, and the descriptor in turn carries a
 * factory that makes this controller. The two can refer to each other because the factory is only
 * stored while the descriptor is built.
 */
#include "game/view/game/stage/saturn/SaturnStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/saturn/Level1.h"
#include "game/view/game/stage/saturn/Level2.h"
#include "game/view/game/stage/saturn/Level3.h"
#include "game/view/game/stage/saturn/Level4.h"
#include "game/view/game/stage/saturn/Level5.h"
#include "game/view/game/stage/saturn/Level6.h"

const PlanetDescriptor& SaturnStagesController::descriptor() {
    using ML = ModelLocator;
    static const PlanetDescriptor saturn = [] {
        PlanetDescriptor d;
        d.name = "SaturnStagesController";
        d.state = ML::APP_STATE_SATURN;
        d.artName = AssetModel_Saturn::ART_NAME;
        d.manager = &AssetModel_Saturn::AM;
        d.purge = &AssetModel_Saturn::purge;
        d.kinds = &AssetModel_Saturn::kinds;
        d.stages = PlanetStage::byRule<saturn::Level1, saturn::Level2, saturn::Level3, saturn::Level4,
                                       saturn::Level5, saturn::Level6>("", "SATURN");
        // Reads the table set just above, so `stages` has to be filled first: `front()` on an
        // empty vector is undefined.
        d.firstStage = d.stages.front().id;
        d.titleNotice = ML::APP_STATE_SATURN;
        d.reachAchievement = "ACHIEVEMENT_REACH_SATURN";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_saturn;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_saturn;
        d.end.revealNext = &SharedObjectModel::set_Uranus_reveal;
        d.end.artifact = Reveal::ARTIFACT_ALGOL_ARM;
        d.end.isArtifactRevealed = &SharedObjectModel::isArtifact_2_reveal;
        d.end.setArtifactRevealed = &SharedObjectModel::setArtifact_2_reveal;
        d.end.artifactReturnStage = PlanetStage::idOf("", 1); // Uranus's first stage
        d.end.nextPlanetState = ML::APP_STATE_URANUS;
        // Must not be called inside this initialiser: the constructor calls `descriptor()`, which
        // would enter the static's initialisation again while it is still running.
        d.controller = [] { return std::make_shared<SaturnStagesController>(); };
        return d;
    }();
    return saturn;
}

SaturnStagesController::SaturnStagesController() : PlanetStagesController(descriptor()) {}
