#pragma once
// Mars pieces on the play-field harness: the planet fixture with AssetModel_Mars and its four pools.

#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/view/game/Control.h"
#include "game/view/game/bullet/mars/Bullet_Warrior.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/mars/Warrior_1.h"
#include "game/view/game/enemy/mars/Warrior_2.h"

#include "engine/animation/Juggler.h"
#include "platform/Random.h"

namespace mars_test {

using planet_test::units;

using MarsTest = planet_test::PlanetTest<AssetModel_Mars, &AssetModel_Mars::Warrior_1_Pool,
                                         &AssetModel_Mars::Warrior_2_Pool, &AssetModel_Mars::Meteorite_Pool,
                                         &AssetModel_Mars::Bullet_Warrior_Pool>;

} // namespace mars_test
