#pragma once
// Uranus pieces on the play-field harness: the Uranus art loaded into AssetModel_Uranus, a fresh
// run and, where a test asks for one, a level as the current stage.

#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior_2.h"
#include "game/view/game/enemy/uranus/Bomb.h"
#include "game/view/game/enemy/uranus/Meteorite.h"
#include "game/view/game/enemy/uranus/MeteoriteBlue.h"
#include "game/view/game/enemy/uranus/Warrior_1.h"
#include "game/view/game/enemy/uranus/Warrior_2.h"
#include "game/view/game/enemy/uranus/Warrior_3.h"
#include "game/view/game/enemy/uranus/Warrior_4.h"
#include "game/view/game/enemy/uranus/Warrior_5.h"

namespace uranus_test {

using planet_test::units;
using A = AssetModel_Uranus;

using UranusTest =
    planet_test::PlanetTest<A, &A::Warrior_1_Pool, &A::Warrior_2_Pool, &A::Warrior_3_Pool, &A::Warrior_4_Pool,
                            &A::Warrior_5_Pool, &A::Bomb_Pool, &A::Meteorite_Pool, &A::MeteoriteBlue_Pool,
                            &A::Bullet_Warrior_Pool, &A::Bullet_Warrior_2_Pool>;

} // namespace uranus_test
