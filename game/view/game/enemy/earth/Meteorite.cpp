#include "game/view/game/enemy/earth/Meteorite.h"

#include "game/model/stage/AssetModel_Earth.h"

namespace earth {

Meteorite::Meteorite()
    : PlanetMeteorite(AssetModel_Earth::looks(), WIDTH, "meteorite-1", true, Explosion::WarriorCentred) {
    setFallTime(FALL_MIN, FALL_MAX);
}

} // namespace earth
