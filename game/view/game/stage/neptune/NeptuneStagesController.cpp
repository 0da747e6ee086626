#include "game/view/game/stage/neptune/NeptuneStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/SceneStates.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level2.h"
#include "game/view/game/stage/neptune/Level3.h"
#include "game/view/game/stage/neptune/Level4.h"
#include "game/view/game/stage/neptune/Level5.h"
#include "game/view/game/stage/neptune/Level5Row.h"

const PlanetDescriptor& NeptuneStagesController::descriptor() {
    using ML = ModelLocator;
    using S = SceneStates;
    static const PlanetDescriptor neptune = [] {
        PlanetDescriptor d;
        d.state = ML::APP_STATE_NEPTUNE;
        d.artName = AssetModel_Neptune::ART_NAME;
        d.manager = &AssetModel_Neptune::AM;
        d.purge = &AssetModel_Neptune::purge;
        d.stages = {
            {STAGE_1, S::STATE_INTRO_NEPTUNE, &PlanetStage::of<neptune::Level1>},
            {STAGE_2, S::STATE_NEPTUNE_STAGE_2_INTRO, &PlanetStage::of<neptune::Level2>},
            {STAGE_3, S::STATE_NEPTUNE_STAGE_3_INTRO, &PlanetStage::of<neptune::Level3>},
            {STAGE_4, S::STATE_NEPTUNE_STAGE_4_INTRO, &PlanetStage::of<neptune::Level4>},
            {STAGE_5, S::STATE_NEPTUNE_STAGE_5_INTRO, &PlanetStage::of<neptune::Level5>},
        };
        d.firstStage = STAGE_1;
        d.titleNotice = ML::APP_STATE_NEPTUNE;
        d.reachAchievement = "ACHIEVEMENT_REACH_NEPTUNE";
        d.end = neptune::Level5Row::end(); // the fortress battle's way on
        d.controller = [] { return std::make_shared<NeptuneStagesController>(); };
        return d;
    }();
    return neptune;
}

NeptuneStagesController::NeptuneStagesController() : PlanetStagesController(descriptor()) {
    setName("NeptuneStagesController");
}
