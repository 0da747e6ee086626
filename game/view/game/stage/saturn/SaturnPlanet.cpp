/*
 * Starts from the descriptor that `campaign` makes of the asset model and the six level types in
 * playing order, then sets what is particular to Saturn: the reach achievement and the end of the
 * planet. The end takes addresses of SharedObjectModel functions, so building a descriptor calls
 * none of them. Each call builds a new descriptor and returns it by value.
 */
#include "game/view/game/stage/saturn/SaturnPlanet.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/saturn/Level1.h"
#include "game/view/game/stage/saturn/Level2.h"
#include "game/view/game/stage/saturn/Level3.h"
#include "game/view/game/stage/saturn/Level4.h"
#include "game/view/game/stage/saturn/Level5.h"
#include "game/view/game/stage/saturn/Level6.h"

PlanetDescriptor SaturnPlanet::descriptor() {
    using ML = ModelLocator;
    PlanetDescriptor d =
        PlanetDescriptor::campaign<AssetModel_Saturn, saturn::Level1, saturn::Level2, saturn::Level3,
                                   saturn::Level4, saturn::Level5, saturn::Level6>(
            "SaturnStagesController", ML::APP_STATE_SATURN, "", "SATURN");
    d.reachAchievement = "ACHIEVEMENT_REACH_SATURN";
    d.end.isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_saturn;
    d.end.setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_saturn;
    d.end.revealNext = &SharedObjectModel::set_Uranus_reveal;
    // The artifact and the two functions below must stay a matching set; otherwise its first
    // showing would be judged or recorded on another artifact's flag.
    d.end.artifact = Reveal::ARTIFACT_ALGOL_ARM;
    d.end.isArtifactRevealed = &SharedObjectModel::isArtifact_2_reveal;
    d.end.setArtifactRevealed = &SharedObjectModel::setArtifact_2_reveal;
    d.end.artifactReturnStage = PlanetStage::idOf("", 1); // Uranus's first stage
    d.end.nextPlanetState = ML::APP_STATE_URANUS;
    return d;
}
