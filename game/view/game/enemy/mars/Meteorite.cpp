#include "game/view/game/enemy/mars/Meteorite.h"

#include "game/model/stage/AssetModel_Mars.h"
#include "game/view/game/enemy/mars/MarsEnemy.h"

namespace mars {

Meteorite::Meteorite()
    : PlanetMeteorite(AssetModel_Mars::looks(), WIDTH, "meteorite-1", true, Explosion::WarriorCentred,
                      MarsEnemy::BOX_DIVISOR) {}

} // namespace mars
