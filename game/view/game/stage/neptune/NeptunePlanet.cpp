/*
 * Builds Neptune's planet descriptor afresh on each call: the campaign template receives the art
 * model and the five levels as types, and the two fields it is not given here are set on the
 * result.
 */
#include "game/view/game/stage/neptune/NeptunePlanet.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level2.h"
#include "game/view/game/stage/neptune/Level3.h"
#include "game/view/game/stage/neptune/Level4.h"
#include "game/view/game/stage/neptune/Level5.h"
#include "game/view/game/stage/neptune/Level5Row.h"

PlanetDescriptor NeptunePlanet::descriptor() {
    using ML = ModelLocator;
    // The order of the level types is the order in which they are handed over.
    PlanetDescriptor d = PlanetDescriptor::campaign<AssetModel_Neptune, neptune::Level1, neptune::Level2,
                                                    neptune::Level3, neptune::Level4, neptune::Level5>(
        "NeptuneStagesController", ML::APP_STATE_NEPTUNE, "", "NEPTUNE");
    d.reachAchievement = "ACHIEVEMENT_REACH_NEPTUNE";
    d.end = neptune::Level5Row::end(); // the fortress battle's way on
    return d;
}
