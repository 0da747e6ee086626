// The Neptune enemy bullet: its look and kind, its straight fall of two screen heights in 5.6 s,
// parked at the end and out of the collection; a bullet parked by a hit and handed out again at
// once, or handed out again in flight, flies its new flight to the end (no old flight parks it);
// parked with no stage it only parks.
#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include <algorithm>

using namespace neptune_test;

namespace {
class NeptuneBullet : public NeptuneTest {
protected:
    void SetUp() override {
        NeptuneTest::SetUp();
        level = testLevel();
        level->isShieldActive = true;
        shipAside();
    }
    std::shared_ptr<PoolObject> spawn(float x, float y) {
        level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_NEPTUNE, {units(x), units(y)});
        return level->bulletSpawner->collection.back();
    }
    std::shared_ptr<playfield::TestLevel> level;
};
} // namespace

TEST_F(NeptuneBullet, ItFallsTwoScreenHeightsIn5_6sAndIsParked) {
    A::initialize_Bullet_Warrior_Pool(30);
    EXPECT_DOUBLE_EQ(A::Bullet_Warrior_Pool.objects[0]->speed(), 2.8);
    auto b = spawn(100, 100);
    EXPECT_EQ(b->id, ModelLocator::BULLET_WARRIOR_NEPTUNE);
    EXPECT_EQ(b->state, "patrol");
    EXPECT_NEAR(b->objectHeight, units(40), 0.01f);
    EXPECT_FALSE(b->quadBounds) << "levels test its whole bounds";
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    h().seconds(2.8);
    EXPECT_NEAR(b->y(), units(100) + H, 4.f) << "a constant speed: half-way at half the time";
    EXPECT_FLOAT_EQ(b->x(), units(100));
    h().seconds(2.75);
    EXPECT_FALSE(b->isFreeze);
    h().seconds(0.1);
    EXPECT_TRUE(b->isFreeze);
    auto& c = level->bulletSpawner->collection;
    EXPECT_EQ(std::count(c.begin(), c.end(), b), 0) << "out of the collection";
}

// A pool of one: the bullet parked by a hit on the ship and handed out again at once, or handed
// out again while it still falls, starts one new flight that runs its full 5.6 s.
TEST_F(NeptuneBullet, AReusedBulletFliesOneNewFlight) {
    A::initialize_Bullet_Warrior_Pool(1);
    auto& c = level->bulletSpawner->collection;
    for (bool parkedFirst : {true, false}) {
        SCOPED_TRACE(parkedFirst ? "parked by a hit, then reused" : "reused in flight");
        auto b = spawn(100, 100);
        h().seconds(3.0);
        if (parkedFirst)
            b->freeze();
        auto again = spawn(700, 50);
        ASSERT_EQ(again, b);
        EXPECT_EQ(std::count(c.begin(), c.end(), b), 1) << "once in the collection";
        EXPECT_FLOAT_EQ(b->x(), units(700));
        EXPECT_NEAR(b->y(), units(50), 1.f) << "the new flight starts at the new muzzle";
        h().seconds(3.0); // past the end of the first flight
        EXPECT_FALSE(b->isFreeze) << "the old flight no longer parks it";
        EXPECT_NEAR(b->y(), units(50) + 3.f / 2.8f * static_cast<float>(ModelLocator::landscapeHeight), 4.f);
        h().seconds(2.7);
        EXPECT_TRUE(b->isFreeze);
    }
}

TEST_F(NeptuneBullet, ParkedWithNoStageItOnlyParks) {
    A::initialize_Bullet_Warrior_Pool(2);
    auto b = spawn(100, 100);
    h().endLevel();
    PlayFieldLinks::setStage(nullptr);
    EXPECT_NO_THROW(b->freeze());
    EXPECT_TRUE(b->isFreeze);
}
