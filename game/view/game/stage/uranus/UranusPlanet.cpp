/*
 * Takes the descriptor that `campaign` makes of the asset model and the six level types in playing
 * order, and adds the reach achievement and the end of the planet. The end's chest and reveal
 * steps are stored as function addresses, not called here.
 */
#include "game/view/game/stage/uranus/UranusPlanet.h"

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

PlanetDescriptor UranusPlanet::descriptor() {
    using ML = ModelLocator;
    PlanetDescriptor d =
        PlanetDescriptor::campaign<AssetModel_Uranus, uranus::Level1, uranus::Level2, uranus::Level3,
                                   uranus::Level4, uranus::Level5, uranus::Level6>(
            "UranusStagesController", ML::APP_STATE_URANUS, "", "URANUS");
    d.reachAchievement = "ACHIEVEMENT_REACH_URANUS";
    d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_uranus;
    d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_uranus;
    // No artifact is set for this planet, so the artifact fields keep what `campaign` left in
    // them.
    d.end.revealNext = &SharedObjectModel::set_Neptune_reveal;
    d.end.nextPlanetState = ML::APP_STATE_NEPTUNE;
    return d;
}
