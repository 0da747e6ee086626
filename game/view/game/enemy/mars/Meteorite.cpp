/*
 * Supplies the row of values from which the shared PlanetMeteorite builds the Mars rock; the class
 * adds no behaviour.
 */
#include "game/view/game/enemy/mars/Meteorite.h"

#include "game/model/stage/AssetModel_Mars.h"
#include "game/view/game/enemy/mars/MarsEnemy.h"

namespace mars {

namespace {
// The divisor shared with MarsEnemy turns the 180-unit width into a 150-unit hit box.
const PlanetMeteorite::Row ROCK = {.width = 180.f,
                                   .texture = "meteorite-1",
                                   .leavesOnlyWhilePlaying = true,
                                   .explosion = PlanetMeteorite::Explosion::WarriorCentred,
                                   .boxDivisor = MarsEnemy::BOX_DIVISOR};
} // namespace

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Mars::looks(), ROCK) {}

} // namespace mars
