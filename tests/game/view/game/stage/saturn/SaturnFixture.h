#pragma once
// Saturn pieces on the play-field harness: the Saturn art loaded into AssetModel_Saturn, a fresh
// run and, where a test asks for one, a level as the current stage.

#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/stage/AssetModel_Saturn.h"
#include "game/view/game/bullet/saturn/Bullet_Boss.h"
#include "game/view/game/bullet/saturn/Bullet_Warrior.h"
#include "game/view/game/bullet/saturn/Bullet_Warrior_2.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/saturn/Boss.h"
#include "game/view/game/enemy/saturn/Warrior_1.h"
#include "game/view/game/enemy/saturn/Warrior_2.h"
#include "game/view/game/enemy/saturn/Warrior_3.h"
#include "game/view/game/enemy/saturn/Warrior_4.h"

namespace saturn_test {

using planet_test::units;
using A = AssetModel_Saturn;

using SaturnTest =
    planet_test::PlanetTest<A, &A::Warrior_1_Pool, &A::Warrior_2_Pool, &A::Warrior_3_Pool, &A::Warrior_4_Pool,
                            &A::Boss_Pool, &A::Meteorite_Pool, &A::Bullet_Warrior_Pool,
                            &A::Bullet_Warrior_2_Pool, &A::Bullet_Boss_Pool>;

} // namespace saturn_test
