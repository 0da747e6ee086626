/*
 * Sets up the fortress core: its size, one looping look and a hit box over the whole nominal size.
 */
#include "game/view/game/enemy/neptune/Spacefortress.h"

#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/util/ViewKit.h"

#include "engine/display/MovieClip.h"

Spacefortress::Spacefortress() {
    dropRate = DROP_RATE;
    objectWidth = toPx(WIDTH);
    objectHeight = toPx(HEIGHT);
    kindWidth = WIDTH;
    const PlanetLooks& looks = AssetModel_Neptune::looks();
    // The end pictures, worm-0 and worm-3, are listed once, so neither is held for two frames when
    // the pulse turns.
    auto patrol = looks.clip(looks.list({"worm-0", "worm-1", "worm-2", "worm-3", "worm-2", "worm-1"}), FPS,
                             true, objectWidth);
    addView("patrol", patrol);
    makeQuadBounds(0.f, 0.f, objectWidth, objectHeight);
}
