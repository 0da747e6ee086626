/*
 * Builds Mars's descriptor afresh on each call and returns it by value. The campaign template
 * takes the art model and the six level types in order; the assignments after it add what is
 * particular to Mars.
 */
#include "game/view/game/stage/mars/MarsPlanet.h"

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

PlanetDescriptor MarsPlanet::descriptor() {
    using ML = ModelLocator;
    PlanetDescriptor d = PlanetDescriptor::campaign<AssetModel_Mars, mars::Level1, mars::Level2, mars::Level3,
                                                    mars::Level4, mars::Level5, mars::Level6>(
        "MarsStagesController", ML::APP_STATE_MARS, "", "MARS");
    d.reachAchievement = "ACHIEVEMENT_REACH_MARS";
    // The end fields receive addresses only, so building the descriptor neither reads nor changes
    // the saved chest and reveal state.
    d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_mars;
    d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_mars;
    d.end.revealNext = &SharedObjectModel::set_Jupiter_reveal;
    d.end.nextPlanetState = ML::APP_STATE_JUPITER;
    return d;
}
