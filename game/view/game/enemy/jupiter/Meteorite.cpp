#include "game/view/game/enemy/jupiter/Meteorite.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Jupiter::looks(), WIDTH, "meteorite-1", true) {}

} // namespace jupiter
