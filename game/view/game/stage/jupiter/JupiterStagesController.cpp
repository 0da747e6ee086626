#include "game/view/game/stage/jupiter/JupiterStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/view/Reveal.h"
#include "game/view/game/SceneStates.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/jupiter/Level1.h"
#include "game/view/game/stage/jupiter/Level2.h"
#include "game/view/game/stage/jupiter/Level3.h"
#include "game/view/game/stage/jupiter/Level4.h"
#include "game/view/game/stage/jupiter/Level5.h"
#include "game/view/game/stage/jupiter/Level6.h"

const PlanetDescriptor& JupiterStagesController::descriptor() {
    using ML = ModelLocator;
    using S = SceneStates;
    static const PlanetDescriptor jupiter = [] {
        PlanetDescriptor d;
        d.state = ML::APP_STATE_JUPITER;
        d.artName = AssetModel_Jupiter::ART_NAME;
        d.manager = &AssetModel_Jupiter::AM;
        d.purge = &AssetModel_Jupiter::purge;
        d.stages = {
            {STAGE_1, S::STATE_INTRO_JUPITER, &PlanetStage::of<jupiter::Level1>},
            {STAGE_2, S::STATE_JUPITER_STAGE_2_INTRO, &PlanetStage::of<jupiter::Level2>},
            {STAGE_3, S::STATE_JUPITER_STAGE_3_INTRO, &PlanetStage::of<jupiter::Level3>},
            {STAGE_4, S::STATE_JUPITER_STAGE_4_INTRO, &PlanetStage::of<jupiter::Level4>},
            {STAGE_5, S::STATE_JUPITER_STAGE_5_INTRO, &PlanetStage::of<jupiter::Level5>},
            {STAGE_6, S::STATE_JUPITER_STAGE_6_INTRO, &PlanetStage::of<jupiter::Level6>},
        };
        d.firstStage = STAGE_1;
        d.titleNotice = ML::APP_STATE_JUPITER;
        d.reachAchievement = "ACHIEVEMENT_REACH_JUPITER";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_jupiter;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_jupiter;
        d.end.revealNext = &SharedObjectModel::set_Saturn_reveal;
        d.end.artifact = Reveal::ARTIFACT_BEHEMOTH_WING;
        d.end.isArtifactRevealed = &SharedObjectModel::isArtifact_1_reveal;
        d.end.setArtifactRevealed = &SharedObjectModel::setArtifact_1_reveal;
        d.end.artifactReturnStage = SATURN_STAGE_1;
        d.end.nextPlanetState = ML::APP_STATE_SATURN;
        d.controller = [] { return std::make_shared<JupiterStagesController>(); };
        return d;
    }();
    return jupiter;
}

JupiterStagesController::JupiterStagesController() : PlanetStagesController(descriptor()) {
    setName("JupiterStagesController");
}
