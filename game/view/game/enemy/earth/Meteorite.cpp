/*
 * Makes Earth's falling rock by handing one constant row to the shared rock class, which does all
 * the work.
 */
#include "game/view/game/enemy/earth/Meteorite.h"

#include "game/model/stage/AssetModel_Earth.h"

namespace earth {

namespace {
// `boxDivisor` keeps its default of 1, so the hit box is the whole picture.
const PlanetMeteorite::Row ROCK = {.width = 180.f,
                                   .texture = "meteorite-1",
                                   .leavesOnlyWhilePlaying = true,
                                   .explosion = PlanetMeteorite::Explosion::WarriorCentred,
                                   .fallMin = 4.0,
                                   .fallMax = 5.0};
} // namespace

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Earth::looks(), ROCK) {}

} // namespace earth
