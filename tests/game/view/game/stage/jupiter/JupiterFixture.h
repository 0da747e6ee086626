#pragma once
// Jupiter pieces on the play-field harness: the planet fixture with AssetModel_Jupiter and its
// seven pools.

#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/view/game/Control.h"
#include "game/view/game/bullet/jupiter/Bullet_Warrior.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/jupiter/BlueBird.h"
#include "game/view/game/enemy/jupiter/Boss.h"
#include "game/view/game/enemy/jupiter/Phoenix1.h"
#include "game/view/game/enemy/jupiter/Phoenix2.h"
#include "game/view/game/enemy/jupiter/PinkBird.h"

#include "engine/animation/Juggler.h"
#include "platform/Random.h"

namespace jupiter_test {

using planet_test::units;

using JupiterTest =
    planet_test::PlanetTest<AssetModel_Jupiter, &AssetModel_Jupiter::Warrior_1_Pool,
                            &AssetModel_Jupiter::Warrior_2_Pool, &AssetModel_Jupiter::Warrior_3_Pool,
                            &AssetModel_Jupiter::Warrior_4_Pool, &AssetModel_Jupiter::Meteorite_Pool,
                            &AssetModel_Jupiter::Boss_Pool, &AssetModel_Jupiter::Bullet_Warrior_Pool>;

} // namespace jupiter_test
