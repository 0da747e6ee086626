#include "game/view/game/stage/uranus/UranusStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/SceneStates.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/uranus/Level1.h"
#include "game/view/game/stage/uranus/Level2.h"
#include "game/view/game/stage/uranus/Level3.h"
#include "game/view/game/stage/uranus/Level4.h"
#include "game/view/game/stage/uranus/Level5.h"
#include "game/view/game/stage/uranus/Level6.h"

const PlanetDescriptor& UranusStagesController::descriptor() {
    using ML = ModelLocator;
    using S = SceneStates;
    static const PlanetDescriptor uranus = [] {
        PlanetDescriptor d;
        d.state = ML::APP_STATE_URANUS;
        d.artName = AssetModel_Uranus::ART_NAME;
        d.manager = &AssetModel_Uranus::AM;
        d.purge = &AssetModel_Uranus::purge;
        d.stages = {
            {STAGE_1, S::STATE_INTRO_URANUS, &PlanetStage::of<uranus::Level1>},
            {STAGE_2, S::STATE_URANUS_STAGE_2_INTRO, &PlanetStage::of<uranus::Level2>},
            {STAGE_3, S::STATE_URANUS_STAGE_3_INTRO, &PlanetStage::of<uranus::Level3>},
            {STAGE_4, S::STATE_URANUS_STAGE_4_INTRO, &PlanetStage::of<uranus::Level4>},
            {STAGE_5, S::STATE_URANUS_STAGE_5_INTRO, &PlanetStage::of<uranus::Level5>},
            {STAGE_6, S::STATE_URANUS_STAGE_6_INTRO, &PlanetStage::of<uranus::Level6>},
        };
        d.firstStage = STAGE_1;
        d.titleNotice = ML::APP_STATE_URANUS;
        d.reachAchievement = "ACHIEVEMENT_REACH_URANUS";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_uranus;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_uranus;
        d.end.revealNext = &SharedObjectModel::set_Neptune_reveal;
        d.end.nextPlanetState = ML::APP_STATE_NEPTUNE;
        d.controller = [] { return std::make_shared<UranusStagesController>(); };
        return d;
    }();
    return uranus;
}

UranusStagesController::UranusStagesController() : PlanetStagesController(descriptor()) {
    setName("UranusStagesController");
}
