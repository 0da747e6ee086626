#include "game/view/game/enemy/saturn/Meteorite.h"

#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Saturn::looks(), WIDTH, "meteorite", false) {}

} // namespace saturn
