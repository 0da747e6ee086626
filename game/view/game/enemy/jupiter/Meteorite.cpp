/*
 * Makes Jupiter's rock from one row; omitted fields default to a corner explosion, an undivided
 * hit box and a 3 to 4 s fall.
 */
#include "game/view/game/enemy/jupiter/Meteorite.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

namespace {
const PlanetMeteorite::Row ROCK = {.width = 148.f, .texture = "meteorite-1", .leavesOnlyWhilePlaying = true};
} // namespace

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Jupiter::looks(), ROCK) {}

} // namespace jupiter
