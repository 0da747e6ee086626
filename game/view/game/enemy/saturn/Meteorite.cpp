/*
 * Makes the Saturn rock by handing the shared meteorite class its art and one row.
 */
#include "game/view/game/enemy/saturn/Meteorite.h"

#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

namespace {
const PlanetMeteorite::Row ROCK = {.width = 100.f, .texture = "meteorite"};
} // namespace

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Saturn::looks(), ROCK) {}

} // namespace saturn
