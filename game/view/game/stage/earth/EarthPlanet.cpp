/*
 * Describes Earth for the planet stage controller: campaign derives the common part from the asset
 * model, the level types and the names, and the end of the planet is then filled in by hand. The
 * order of the level types is the order of the stages.
 */
#include "game/view/game/stage/earth/EarthPlanet.h"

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

PlanetDescriptor EarthPlanet::descriptor() {
    using ML = ModelLocator;
    PlanetDescriptor d =
        PlanetDescriptor::campaign<AssetModel_Earth, earth::Level1, earth::Level2, earth::Level3,
                                   earth::Level4, earth::Level5, earth::Level6>(
            "EarthStagesController", ML::APP_STATE_EARTH, "EARTH_", "EARTH");
    // The check and the setter must concern the same chest, since together they let it be given
    // only once.
    d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_earth;
    d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_earth;
    d.end.revealNext = &SharedObjectModel::set_Mars_reveal;
    d.end.nextPlanetState = ML::APP_STATE_MARS;
    return d;
}
