/*
 * Keeps one descriptor for the whole program: the first call of `descriptor` runs a lambda that
 * fills it, later calls return the same object, and the constructor passes it to
 * PlanetStagesController. The descriptor also stores a factory for this controller.
 */
#include "game/view/game/stage/uranus/UranusStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/uranus/Level1.h"
#include "game/view/game/stage/uranus/Level2.h"
#include "game/view/game/stage/uranus/Level3.h"
#include "game/view/game/stage/uranus/Level4.h"
#include "game/view/game/stage/uranus/Level5.h"
#include "game/view/game/stage/uranus/Level6.h"

const PlanetDescriptor& UranusStagesController::descriptor() {
    using ML = ModelLocator;
    static const PlanetDescriptor uranus = [] {
        PlanetDescriptor d;
        d.name = "UranusStagesController";
        d.state = ML::APP_STATE_URANUS;
        d.artName = AssetModel_Uranus::ART_NAME;
        d.manager = &AssetModel_Uranus::AM;
        d.purge = &AssetModel_Uranus::purge;
        d.kinds = &AssetModel_Uranus::kinds;
        // The level types stand in playing order; the first of them supplies `firstStage`, which
        // is why the table is filled before that field.
        d.stages = PlanetStage::byRule<uranus::Level1, uranus::Level2, uranus::Level3, uranus::Level4,
                                       uranus::Level5, uranus::Level6>("", "URANUS");
        d.firstStage = d.stages.front().id;
        d.titleNotice = ML::APP_STATE_URANUS;
        d.reachAchievement = "ACHIEVEMENT_REACH_URANUS";
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_uranus;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_uranus;
        d.end.revealNext = &SharedObjectModel::set_Neptune_reveal;
        d.end.nextPlanetState = ML::APP_STATE_NEPTUNE;
        // Only stored here. Running it before the lambda returns would call `descriptor()` again
        // during its own initialisation, which is undefined behaviour.
        d.controller = [] { return std::make_shared<UranusStagesController>(); };
        return d;
    }();
    return uranus;
}

UranusStagesController::UranusStagesController() : PlanetStagesController(descriptor()) {}
