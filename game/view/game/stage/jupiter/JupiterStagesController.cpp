/*
 * Describes Jupiter to the shared planet stage controller. The descriptor is built once, on the
 * first call to descriptor(), and the same object then serves each controller that is constructed,
 * so state, art, stage table and end-of-planet hooks come from one place.
 */
#include "game/view/game/stage/jupiter/JupiterStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/jupiter/Level1.h"
#include "game/view/game/stage/jupiter/Level2.h"
#include "game/view/game/stage/jupiter/Level3.h"
#include "game/view/game/stage/jupiter/Level4.h"
#include "game/view/game/stage/jupiter/Level5.h"
#include "game/view/game/stage/jupiter/Level6.h"

const PlanetDescriptor& JupiterStagesController::descriptor() {
    using ML = ModelLocator;
    // The lambda fills a local and the static takes its result, so callers only see a finished
    // descriptor and may keep the reference.
    static const PlanetDescriptor jupiter = [] {
        PlanetDescriptor d;
        d.name = "JupiterStagesController";
        d.state = ML::APP_STATE_JUPITER;
        d.artName = AssetModel_Jupiter::ART_NAME;
        d.manager = &AssetModel_Jupiter::AM;
        d.purge = &AssetModel_Jupiter::purge;
        d.kinds = &AssetModel_Jupiter::kinds;
        d.stages = PlanetStage::byRule<jupiter::Level1, jupiter::Level2, jupiter::Level3, jupiter::Level4,
                                       jupiter::Level5, jupiter::Level6>("", "JUPITER");
        // Has to follow the stage table: front() on an empty table is undefined.
        d.firstStage = d.stages.front().id;
        d.titleNotice = ML::APP_STATE_JUPITER;
        d.reachAchievement = "ACHIEVEMENT_REACH_JUPITER";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_jupiter;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_jupiter;
        d.end.revealNext = &SharedObjectModel::set_Saturn_reveal;
        d.end.artifact = Reveal::ARTIFACT_BEHEMOTH_WING;
        d.end.isArtifactRevealed = &SharedObjectModel::isArtifact_1_reveal;
        d.end.setArtifactRevealed = &SharedObjectModel::setArtifact_1_reveal;
        d.end.artifactReturnStage = PlanetStage::idOf("", 1); // Saturn's first stage
        d.end.nextPlanetState = ML::APP_STATE_SATURN;
        // Stored here, not called: the constructor itself calls descriptor(), and entering it
        // again while the static is still being built is undefined.
        d.controller = [] { return std::make_shared<JupiterStagesController>(); };
        return d;
    }();
    return jupiter;
}

JupiterStagesController::JupiterStagesController() : PlanetStagesController(descriptor()) {}
