/*
 * Builds Mars's descriptor on first use and hands the same object to every controller. The
 * constructor passes it to the base class, and the descriptor in turn carries a factory that makes
 * such controllers.
 */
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
    // A function-local static runs the lambda once, so references to it or to its stage table stay
    // valid afterwards.
    static const PlanetDescriptor mars = [] {
        PlanetDescriptor d;
        d.name = "MarsStagesController";
        d.state = ML::APP_STATE_MARS;
        d.artName = AssetModel_Mars::ART_NAME;
        d.manager = &AssetModel_Mars::AM;
        d.purge = &AssetModel_Mars::purge;
        d.kinds = &AssetModel_Mars::kinds;
        d.stages = PlanetStage::byRule<mars::Level1, mars::Level2, mars::Level3, mars::Level4, mars::Level5,
                                       mars::Level6>("", "MARS");
        // Needs the stage table filled first: front() on an empty vector is undefined.
        d.firstStage = d.stages.front().id;
        d.titleNotice = ML::APP_STATE_MARS;
        d.reachAchievement = "ACHIEVEMENT_REACH_MARS";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_mars;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_mars;
        d.end.revealNext = &SharedObjectModel::set_Jupiter_reveal;
        d.end.nextPlanetState = ML::APP_STATE_JUPITER;
        // Only stored here. Calling it while the static is still being built would re-enter
        // descriptor() through the constructor.
        d.controller = [] { return std::make_shared<MarsStagesController>(); };
        return d;
    }();
    return mars;
}

MarsStagesController::MarsStagesController() : PlanetStagesController(descriptor()) {}
