// The fortress's body and its explosion, the Neptune store's single objects: the body's pulsing
// look and fixed box, the explosion that parks itself after its last frame (and stays put when
// its scheduler is cleared first), and one of each per load of the art.
#include "game/view/game/enemy/neptune/FortressPieceFixture.h"

#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/enemy/neptune/FortressExplosion.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"

#include "engine/animation/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"

#include <stdexcept>

namespace fortress_piece_test {

namespace {

// Exercises the Neptune store's two single objects through its static slots. Each test fills a
// slot with an initialize call, takes the object from it and checks its look, its parking or its
// lifetime. The explosion test also needs a started stage, since its clip must run on harness time
// before the end of the explosion can park it. The last test empties the slots with a purge and
// fills them again after reloading the art.
class SingleObjectsTest : public FortressPieceTest {};

} // namespace

TEST_F(SingleObjectsTest, TheBodyPulsesInPatrolBehindAFixedBox) {
    AssetModel_Neptune::initializeSpacefortress();
    auto body = AssetModel_Neptune::spacefortress;
    ASSERT_TRUE(body);
    body->unfreeze();
    body->showState("patrol");
    auto clip = std::dynamic_pointer_cast<engine::MovieClip>(body->view->getChildAt(0));
    ASSERT_TRUE(clip);
    // Four pictures out and the two inner ones back give 4 + 2 = 6 frames, so 0.75 s in all is
    // 0.125 s a frame.
    EXPECT_EQ(clip->numFrames(), 6) << "forth and back over four pictures";
    EXPECT_NEAR(clip->totalTime(), 0.75, 1e-9);
    EXPECT_TRUE(clip->loop());
    EXPECT_NEAR(clip->width(), units(120), 0.5f);
    EXPECT_NEAR(body->quadBounds->width(), units(120), 0.01f);
    EXPECT_NEAR(body->quadBounds->height(), units(128), 0.01f);
    EXPECT_GE(body->height(), units(128) - 0.01f) << "the armour hangs below the taller of look and box";
}

TEST_F(SingleObjectsTest, TheExplosionParksItselfAfterItsLastFrameUnlessItsSchedulerIsCleared) {
    AssetModel_Neptune::initializeFortressExplosion();
    auto stage = saveLog();
    auto explosion = AssetModel_Neptune::fortressExplosion;
    ASSERT_TRUE(explosion);
    EXPECT_FALSE(explosion->quadBounds) << "it takes no hits";
    // Both passes reuse the same object, so the second also shows that a parked explosion can be
    // played again.
    for (bool cleared : {false, true}) {
        explosion->unfreezePoint = {units(100), units(100)};
        explosion->unfreeze();
        stage->wrapperTop->addChild(explosion);
        explosion->destroy();
        auto clip = std::dynamic_pointer_cast<engine::MovieClip>(explosion->view->getChildAt(0));
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->height(), units(320), 0.5f);
        if (cleared) {
            h().frames(3);
            // Purged three frames in, while the clip is still playing, so its end is never reached
            // and nothing parks the explosion.
            AStage::ENEMIES_JUGGLER->purge();
        }
        h().seconds(clip->totalTime() + 0.1);
        EXPECT_EQ(explosion->isFreeze, !cleared) << (cleared ? "stays on its frame" : "parks itself");
        // Needed after the cleared pass, which leaves the explosion in play.
        explosion->freeze();
    }
}

TEST_F(SingleObjectsTest, OneOfEachPerLoadOfTheArtAndNoneWithoutIt) {
    AssetModel_Neptune::initializeSpacefortress();
    AssetModel_Neptune::initializeFortressExplosion();
    // Holding the old body past the purge lets its views be inspected, and keeps its address from
    // being reused, which the final inequality relies on.
    auto body = AssetModel_Neptune::spacefortress;
    auto explosion = AssetModel_Neptune::fortressExplosion;
    AssetModel_Neptune::initializeSpacefortress();
    AssetModel_Neptune::initializeFortressExplosion();
    EXPECT_EQ(AssetModel_Neptune::spacefortress, body) << "made only when absent";
    EXPECT_EQ(AssetModel_Neptune::fortressExplosion, explosion);
    AssetModel_Neptune::purge();
    EXPECT_FALSE(AssetModel_Neptune::spacefortress);
    EXPECT_FALSE(AssetModel_Neptune::fortressExplosion);
    EXPECT_FALSE(AssetModel_Neptune::AM);
    EXPECT_TRUE(body->views.empty()) << "released with the art";
    EXPECT_THROW(AssetModel_Neptune::initializeSpacefortress(), std::logic_error);
    loadArt();
    AssetModel_Neptune::initializeSpacefortress();
    EXPECT_NE(AssetModel_Neptune::spacefortress, body) << "the next visit makes its own";
}

} // namespace fortress_piece_test
