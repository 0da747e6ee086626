/*
 * Hands the shared meteorite base the Uranus looks and one constant row; the fall and the parking
 * come from that base, so tuning this rock means editing the row.
 */
#include "game/view/game/enemy/uranus/Meteorite.h"

#include "game/model/stage/AssetModel_Uranus.h"

namespace uranus {

namespace {
const PlanetMeteorite::Row ROCK = {.width = 160.f,
                                   .texture = "meteorite",
                                   .explosion = PlanetMeteorite::Explosion::PhoenixOnBottomEdge,
                                   .fallMin = 5.0,
                                   .fallMax = 6.0};
} // namespace

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Uranus::looks(), ROCK) {}

} // namespace uranus
