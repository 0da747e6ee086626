#pragma once
// Earth levels on the play-field harness: the planet fixture with AssetModel_Earth and its six pools.

#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/game/Control.h"
#include "game/view/game/bullet/earth/Bullet_Warrior.h"
#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/earth/Warrior_3.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include "engine/animation/Juggler.h"
#include "platform/Random.h"

namespace earth_test {

using planet_test::units;

using EarthTest =
    planet_test::PlanetTest<AssetModel_Earth, &AssetModel_Earth::Warrior_1_Pool,
                            &AssetModel_Earth::Warrior_2_Pool, &AssetModel_Earth::Warrior_3_Pool,
                            &AssetModel_Earth::Meteorite_Pool, &AssetModel_Earth::Bullet_Warrior_Pool,
                            &AssetModel_Earth::Bullet_Warrior_3_Pool>;

} // namespace earth_test
