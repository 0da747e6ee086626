/*
 * Builds the fortress's closing explosion: a single clip that does not loop serves as its only
 * look and is also handed to connectExplosion.
 */
#include "game/view/game/enemy/neptune/FortressExplosion.h"

#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/util/ViewKit.h"

#include "engine/display/MovieClip.h"

FortressExplosion::FortressExplosion() {
    dropRate = DROP_RATE;
    objectWidth = toPx(WIDTH);
    objectHeight = toPx(HEIGHT);
    kindWidth = WIDTH;
    const PlanetLooks& looks = AssetModel_Neptune::looks();
    // With width 0, the height sets the scale.
    auto explosion = looks.clip(looks.sequence("f-explosion-"), FPS, false, 0.f, objectHeight);
    addView("explosion", explosion);
    connectExplosion(explosion);
}
