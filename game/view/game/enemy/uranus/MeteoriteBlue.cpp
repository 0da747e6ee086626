/*
 * Fills only the blue rock's name, width and texture; fall time and explosion keep the row's
 * defaults.
 */
#include "game/view/game/enemy/uranus/MeteoriteBlue.h"

#include "game/model/stage/AssetModel_Uranus.h"

namespace {
const PlanetMeteorite::Row ROCK = {.dumpName = "MeteoriteBlue", .width = 120.f, .texture = "meteorite-blue"};
} // namespace

MeteoriteBlue::MeteoriteBlue() : PlanetMeteorite(AssetModel_Uranus::looks(), ROCK) {}
