/*
 * Fills in the blue bird's values and passes them to the shared egg-born bird, which holds the
 * behaviour.
 */
#include "game/view/game/enemy/jupiter/BlueBird.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace {

EggBornBird::Values blueValues() {
    EggBornBird::Values v;
    v.prefix = "bb";
    v.dropRate = BlueBird::DROP_RATE;
    v.screechVolume = 0.6f;
    // In order: killed as "spawn", as "egg", as "born".
    v.earlyKillPoints = {200, 100, 50};
    v.legFireChance = 0.2;
    v.sweepsThereAndBack = false;
    v.approaches = false;
    v.parkingClearsHeading = false;
    return v;
}

} // namespace

BlueBird::BlueBird() : EggBornBird(AssetModel_Jupiter::looks(), blueValues()) {}
