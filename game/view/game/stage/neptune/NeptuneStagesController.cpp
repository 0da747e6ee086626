/*
 * Describes Neptune to the general planet controller, which does the work; the class adds only its
 * data. The descriptor is built once, on the first call, and the constructor passes that same
 * object to the base.
 */
#include "game/view/game/stage/neptune/NeptuneStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level2.h"
#include "game/view/game/stage/neptune/Level3.h"
#include "game/view/game/stage/neptune/Level4.h"
#include "game/view/game/stage/neptune/Level5.h"
#include "game/view/game/stage/neptune/Level5Row.h"

const PlanetDescriptor& NeptuneStagesController::descriptor() {
    using ML = ModelLocator;
    // A function-local static, so the reference returned stays valid until the program's static
    // objects are destroyed.
    static const PlanetDescriptor neptune = [] {
        PlanetDescriptor d;
        d.name = "NeptuneStagesController";
        d.state = ML::APP_STATE_NEPTUNE;
        d.artName = AssetModel_Neptune::ART_NAME;
        d.manager = &AssetModel_Neptune::AM;
        d.purge = &AssetModel_Neptune::purge;
        d.kinds = &AssetModel_Neptune::kinds;
        d.stages = PlanetStage::byRule<neptune::Level1, neptune::Level2, neptune::Level3, neptune::Level4,
                                       neptune::Level5>("", "NEPTUNE");
        // Read after the stage table is filled, since front() of an empty vector is undefined.
        d.firstStage = d.stages.front().id;
        d.titleNotice = ML::APP_STATE_NEPTUNE;
        d.reachAchievement = "ACHIEVEMENT_REACH_NEPTUNE";
        d.end = neptune::Level5Row::end(); // the fortress battle's way on
        // Captures nothing; each call makes a new controller.
        d.controller = [] { return std::make_shared<NeptuneStagesController>(); };
        return d;
    }();
    return neptune;
}

NeptuneStagesController::NeptuneStagesController() : PlanetStagesController(descriptor()) {}
