/*
 * Gives the planet stage controller Earth's data: the descriptor is built once, in a static, and
 * the constructor passes it to the base class. References to it and to its stage table therefore
 * stay valid until the program ends.
 */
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
        d.name = "EarthStagesController";
        d.state = ML::APP_STATE_EARTH;
        d.artName = AssetModel_Earth::ART_NAME;
        d.manager = &AssetModel_Earth::AM;
        d.purge = &AssetModel_Earth::purge;
        d.kinds = &AssetModel_Earth::kinds;
        d.stages = PlanetStage::byRule<earth::Level1, earth::Level2, earth::Level3, earth::Level4,
                                       earth::Level5, earth::Level6>("EARTH_", "EARTH");
        // Needs the stage table filled first: front() on an empty vector is undefined.
        d.firstStage = d.stages.front().id;
        d.titleNotice = ML::APP_STATE_EARTH;
        d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_earth;
        d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_earth;
        d.end.revealNext = &SharedObjectModel::set_Mars_reveal;
        d.end.nextPlanetState = ML::APP_STATE_MARS;
        // Only stored here, not called. Calling it while the static is still being built would
        // enter descriptor() again through the constructor, which is undefined.
        d.controller = [] { return std::make_shared<EarthStagesController>(); };
        return d;
    }();
    return earth;
}

// The call runs before the base exists, which is allowed because descriptor() is static and
// touches no member.
EarthStagesController::EarthStagesController() : PlanetStagesController(descriptor()) {}
