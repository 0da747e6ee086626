#include "game/view/game/enemy/uranus/MeteoriteBlue.h"

#include "game/model/stage/AssetModel_Uranus.h"

MeteoriteBlue::MeteoriteBlue()
    : PlanetMeteorite(AssetModel_Uranus::looks(), WIDTH, "meteorite-blue", false) {}
