#include "game/view/game/enemy/uranus/Meteorite.h"

#include "game/model/stage/AssetModel_Uranus.h"

#include "engine/display/DisplayObject.h"

namespace uranus {

Meteorite::Meteorite() : PlanetMeteorite(AssetModel_Uranus::looks(), WIDTH, "meteorite", false) {
    setFallTime(FALL_MIN, FALL_MAX);
    engine::DisplayObject& explosion = explosionLook();
    explosion.setX(objectWidth / 2.f - explosion.width() / 2.f);
    explosion.setY(objectHeight - explosion.height());
}

} // namespace uranus
