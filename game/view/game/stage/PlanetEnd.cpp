/*
 * Plays out a planet's end in a fixed order: chest, next planet, lap flag, then exactly one state
 * change, to the artifact reveal or straight on.
 */
#include "game/view/game/stage/PlanetEnd.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/PlayFieldLinks.h"

void PlanetEnd::run() const {
    using ML = ModelLocator;
    if (isChestAwarded && setChestAwarded && !isChestAwarded()) {
        SharedObjectModel::award_new_chest(chest, true);
        setChestAwarded(true);
        PlayFieldLinks::show_silver_chest_ready_to_open();
    }
    if (revealNext)
        revealNext();
    if (nextLap)
        ML::isRepeat = true;
    if (!artifact.empty() && isArtifactRevealed && setArtifactRevealed && !isArtifactRevealed()) {
        setArtifactRevealed(true);
        ML::currentLevel = artifactReturnStage;
        // The reveal takes the place of the final state change, so the next state is stored here
        // for use after it.
        ML::currentPlanet = nextPlanetState;
        ML::artifactToReveal = artifact;
        PlayFieldLinks::setState(ML::APP_STATE_REVEAL);
        return;
    }
    PlayFieldLinks::setState(nextPlanetState);
}
