#pragma once
// Neptune pieces on the play-field harness: the Neptune art loaded into AssetModel_Neptune, a
// fresh run and, where a test asks for one, a level as the current stage.

#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/bullet/neptune/Bullet_Warrior.h"
#include "game/view/game/enemy/neptune/Warrior_1.h"
#include "game/view/game/enemy/neptune/Warrior_2.h"
#include "game/view/game/enemy/neptune/Warrior_3.h"
#include "game/view/game/enemy/neptune/Warrior_4.h"

namespace neptune_test {

using planet_test::units;
using A = AssetModel_Neptune;

using NeptuneTest = planet_test::PlanetTest<A, &A::Warrior_1_Pool, &A::Warrior_2_Pool, &A::Warrior_3_Pool,
                                            &A::Warrior_4_Pool, &A::Bullet_Warrior_Pool>;

} // namespace neptune_test
