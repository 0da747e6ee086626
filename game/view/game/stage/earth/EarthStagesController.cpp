#include "game/view/game/stage/earth/EarthStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/earth/Level1.h"
#include "game/view/game/stage/earth/Level2.h"
#include "game/view/game/stage/earth/Level3.h"
#include "game/view/game/stage/earth/Level4.h"
#include "game/view/game/stage/earth/Level5.h"
#include "game/view/game/stage/earth/Level6.h"

const PlanetDescriptor& EarthStagesController::descriptor() {
    using ML = ModelLocator;
    static const PlanetDescriptor earth = [] {
        PlanetDescriptor d;
        d.state = ML::APP_STATE_EARTH;
        d.artName = AssetModel_Earth::ART_NAME;
        d.manager = &AssetModel_Earth::AM;
        d.purge = &AssetModel_Earth::purge;
        d.stages = {
            {EARTH_STAGE_1, "STATE_INTRO_EARTH", &PlanetStage::of<earth::Level1>},
            {EARTH_STAGE_2, "STATE_EARTH_STAGE_2_INTRO", &PlanetStage::of<earth::Level2>},
            {EARTH_STAGE_3, "STATE_EARTH_STAGE_3_INTRO", &PlanetStage::of<earth::Level3>},
            {EARTH_STAGE_4, "STATE_EARTH_STAGE_4_INTRO", &PlanetStage::of<earth::Level4>},
            {EARTH_STAGE_5, "STATE_EARTH_STAGE_5_INTRO", &PlanetStage::of<earth::Level5>},
            {EARTH_STAGE_6, "STATE_EARTH_STAGE_6_INTRO", &PlanetStage::of<earth::Level6>},
        };
        d.firstStage = EARTH_STAGE_1;
        d.titleNotice = ML::APP_STATE_EARTH;
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_earth;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_earth;
        d.end.revealNext = &SharedObjectModel::set_Mars_reveal;
        d.end.nextPlanetState = ML::APP_STATE_MARS;
        d.controller = [] { return std::make_shared<EarthStagesController>(); };
        return d;
    }();
    return earth;
}

EarthStagesController::EarthStagesController() : PlanetStagesController(descriptor()) {
    setName("EarthStagesController");
}
