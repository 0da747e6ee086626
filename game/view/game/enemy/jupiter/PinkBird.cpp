/*
 * Fills in the pink bird's values and passes them to the shared egg-born bird, which holds the
 * behaviour.
 */
#include "game/view/game/enemy/jupiter/PinkBird.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace {

EggBornBird::Values pinkValues() {
    EggBornBird::Values v;
    v.prefix = "pb";
    v.dropRate = PinkBird::DROP_RATE;
    v.screechVolume = 0.7f;
    // Zeros mean that a kill before birth pays nothing extra.
    v.earlyKillPoints = {0, 0, 0};
    v.legFireChance = 0.25;
    v.sweepsThereAndBack = true;
    v.approaches = true;
    v.parkingClearsHeading = true;
    return v;
}

} // namespace

PinkBird::PinkBird() : EggBornBird(AssetModel_Jupiter::looks(), pinkValues()) {}
