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

class NeptuneTest
    : public planet_test::PlanetTest<A, &A::Warrior_1_Pool, &A::Warrior_2_Pool, &A::Warrior_3_Pool,
                                     &A::Warrior_4_Pool, &A::Bullet_Warrior_Pool> {
protected:
    /// The ship is lost now (its force field down); returns the frames stepped until its
    /// explosion ended, 2 s before the rebuild.
    int loseShip(AStage& level) {
        level.isShieldActive = false;
        level.cancelStageComplete();
        level.ship->isCollision = true;
        --ModelLocator::lives;
        level.onShipHit();
        int frames = 0;
        for (; frames < 600 && !level.repeat; ++frames)
            h().frames(1);
        EXPECT_TRUE(level.repeat) << "no restart after the explosion";
        return frames;
    }
};

} // namespace neptune_test
