#include "game/view/game/stage/mars/MarsStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/mars/Level1.h"
#include "game/view/game/stage/mars/Level2.h"
#include "game/view/game/stage/mars/Level3.h"
#include "game/view/game/stage/mars/Level4.h"
#include "game/view/game/stage/mars/Level5.h"
#include "game/view/game/stage/mars/Level6.h"

const PlanetDescriptor& MarsStagesController::descriptor() {
    using ML = ModelLocator;
    static const PlanetDescriptor mars = [] {
        PlanetDescriptor d;
        d.state = ML::APP_STATE_MARS;
        d.artName = AssetModel_Mars::ART_NAME;
        d.manager = &AssetModel_Mars::AM;
        d.purge = &AssetModel_Mars::purge;
        d.stages = {
            {STAGE_1, "STATE_INTRO_MARS", &PlanetStage::of<mars::Level1>},
            {STAGE_2, "STATE_MARS_STAGE_2_INTRO", &PlanetStage::of<mars::Level2>},
            {STAGE_3, "STATE_MARS_STAGE_3_INTRO", &PlanetStage::of<mars::Level3>},
            {STAGE_4, "STATE_MARS_STAGE_4_INTRO", &PlanetStage::of<mars::Level4>},
            {STAGE_5, "STATE_MARS_STAGE_5_INTRO", &PlanetStage::of<mars::Level5>},
            {STAGE_6, "STATE_MARS_STAGE_6_INTRO", &PlanetStage::of<mars::Level6>},
        };
        d.firstStage = STAGE_1;
        d.titleNotice = ML::APP_STATE_MARS;
        d.reachAchievement = "ACHIEVEMENT_REACH_MARS";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_mars;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_mars;
        d.end.revealNext = &SharedObjectModel::set_Jupiter_reveal;
        d.end.nextPlanetState = ML::APP_STATE_JUPITER;
        d.controller = [] { return std::make_shared<MarsStagesController>(); };
        return d;
    }();
    return mars;
}

MarsStagesController::MarsStagesController() : PlanetStagesController(descriptor()) {
    setName("MarsStagesController");
}
