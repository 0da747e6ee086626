// Saturn's egg-born warrior: its looks, its unborn and hatched hit boxes, the five-hit rule (one
// hit on the egg kills), its shot, parking that brings back the unborn box and cancels a
// pending birth, and its chase legs, which take the group's offset off twice.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include "game/model/AssetModel.h"

#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

#include <string>

using namespace saturn_test;

namespace {

class KillLog : public playfield::TestLevel {
public:
    KillLog() : TestLevel(1) {}
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) override {
        AStage::enemyKilled(enemy, bonus);
        kills.push_back({enemy, bonus});
    }
    std::vector<std::pair<std::shared_ptr<AEnemy>, bool>> kills;
};

class SaturnEggBorn : public SaturnTest {
protected:
    void SetUp() override {
        SaturnTest::SetUp();
        parkPools();
        h().endLevel();
        log = AStage::create<KillLog>();
        ASSERT_TRUE(log);
        PlayFieldLinks::setStage(log);
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
        log->start();
        log->isShieldActive = true;
        A::initialize_Warrior_4_Pool(4);
        A::initialize_Bullet_Warrior_Pool(20);
        w = A::get_Warrior_4();
        w->unfreezePoint = {units(100), units(300)};
        w->unfreeze();
        log->wrapperMiddle->addChild(w);
    }
    void hit() {
        w->isCollision = true;
        w->onHit();
    }
    /// Runs the spawn clip to its end: the egg shows.
    void toEgg() {
        w->showState("spawn");
        for (int i = 0; i < 600 && w->state != "egg"; ++i)
            h().frames(1);
        ASSERT_EQ(w->state, "egg");
    }
    std::shared_ptr<KillLog> log;
    std::shared_ptr<saturn::Warrior_4> w;
};

} // namespace

TEST_F(SaturnEggBorn, ItsLooksAre350UnitsWideAndItsUnbornBoxSmall) {
    EXPECT_NEAR(w->objectWidth, units(350), 0.5f);
    EXPECT_DOUBLE_EQ(w->timeToBorn, 1.0);
    EXPECT_FALSE(w->patrolRight);
    for (const char* look : {"spawn", "egg", "born", "patrol"}) {
        w->showState(look);
        EXPECT_NEAR(w->view->width(), units(350), 1.f) << look;
    }
    EXPECT_NEAR(w->objectHeight, w->view->height(), 1.f) << "its height is the patrol look's";
    EXPECT_NEAR(w->quadBounds->width(), units(350 / 1.9), 1.f);
    EXPECT_NEAR(w->quadBounds->height(), w->objectHeight / 2.f, 1.f);
    EXPECT_NEAR(w->quadBounds->y(), w->objectHeight / 4.f - units(50), 1.f);
    w->changeHitArea();
    EXPECT_NEAR(w->quadBounds->width(), units(200), 1.f) << "the hatched box of the patrol look";
}

TEST_F(SaturnEggBorn, FiveHitsKillAndOneOnTheEggDoes) {
    w->showState("patrol");
    for (int i = 1; i <= 4; ++i) {
        hit();
        EXPECT_FALSE(w->isCollision) << i;
        EXPECT_TRUE(w->view->getChildByName("custom-explosion")) << "hit " << i << " flashes";
    }
    EXPECT_TRUE(log->kills.empty());
    hit();
    ASSERT_EQ(log->kills.size(), 1u);

    auto second = A::get_Warrior_4();
    second->unfreeze();
    log->wrapperMiddle->addChild(second);
    w = second;
    w->showState("spawn");
    hit();
    EXPECT_EQ(log->kills.size(), 1u) << "a hit on the spawn clip only counts";
    toEgg();
    hit();
    EXPECT_EQ(log->kills.size(), 2u) << "a hit on the egg kills";
}

TEST_F(SaturnEggBorn, ParkingBringsBackTheUnbornBoxAndCancelsThePendingBirth) {
    const float unbornWidth = w->quadBounds->width();
    w->timeToBorn = 3.0;
    w->patrolRight = true;
    toEgg();
    // Rammed as an egg: parked with its birth still waiting.
    w->freeze();
    EXPECT_DOUBLE_EQ(w->timeToBorn, 1.0);
    EXPECT_FALSE(w->patrolRight);
    h().seconds(4.0);
    EXPECT_NE(w->state, "born") << "no birth plays on the parked warrior";

    // Hatched, then parked (a lost ship): the unborn box comes back.
    w->unfreeze();
    w->showState("patrol");
    w->changeHitArea();
    EXPECT_GT(w->quadBounds->width(), unbornWidth);
    w->freeze();
    EXPECT_NEAR(w->quadBounds->width(), unbornWidth, 0.5f);
}

TEST_F(SaturnEggBorn, AWarriorShotLeavesFromItsTopCentre) {
    w->showState("patrol");
    w->fire();
    ASSERT_EQ(log->bulletSpawner->collection.size(), 1u);
    auto b = log->bulletSpawner->collection.back();
    EXPECT_EQ(b->id, ModelLocator::BULLET_WARRIOR_SATURN);
    EXPECT_NEAR(b->x(), units(100) + w->view->width() / 2.f, 1.f);
    EXPECT_NEAR(b->y(), units(300), 1.f);
}

TEST_F(SaturnEggBorn, ItHatchesAfterItsBirthDelayIntoThePatrolLookAndBodyBox) {
    const float unbornWidth = w->quadBounds->width();
    w->timeToBorn = 2.0;
    toEgg();
    h().seconds(1.9);
    EXPECT_EQ(w->state, "egg") << "the egg is held for the birth delay";
    h().seconds(0.2);
    EXPECT_EQ(w->state, "born");
    EXPECT_NEAR(w->quadBounds->width(), unbornWidth, 0.5f) << "still the unborn box while hatching";
    for (int i = 0; i < 600 && w->state != "patrol"; ++i)
        h().frames(1);
    ASSERT_EQ(w->state, "patrol");
    EXPECT_NEAR(w->quadBounds->width(), units(200), 1.f);
    EXPECT_NEAR(w->quadBounds->height(), w->objectHeight - units(50), 1.f);
}

// A chase leg takes the ship's x into the group's frame, adds its distance there and takes the
// sum into the group's frame again: the group's x counts twice, so a group standing left of the
// screen's edge sends the warrior as far right of the screen target, and one standing right of
// it as far left.
TEST_F(SaturnEggBorn, AChaseLegTakesTheGroupsOffsetOffTwice) {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& ship = AssetModel::ship;
    ASSERT_TRUE(ship);
    auto group = std::make_shared<engine::Sprite>();
    log->wrapperMiddle->addChild(group);
    w->removeFromParent();
    group->addChild(w);
    w->showState("patrol");
    const float s = units(1000); // no leg of these ends beyond either edge
    ship->setX(s - (ship->parent() ? ship->parent()->localToGlobal({0.f, 0.f}).x : 0.f));
    ASSERT_NEAR(ship->localToGlobal({0.f, 0.f}).x, s, 0.5f);
    for (float groupX : {0.f, -75.f, 200.f}) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::to_string(groupX) + (right ? " heading right" : " heading left"));
            group->setX(units(groupX));
            w->patrolRight = right;
            w->patrol();
            EXPECT_NE(w->patrolRight, right) << "the legs alternate";
            ASSERT_TRUE(w->tween);
            EXPECT_DOUBLE_EQ(w->tween->totalTime(), 1.5);
            const float end = group->localToGlobal({w->tween->endValue(engine::TweenProperty::X), 0.f}).x;
            const float p = s - units(groupX); // the ship in the group's frame
            const float near = right ? p + W / 4.f : p - (W / 4.f + units(175));
            if (right) {
                EXPECT_GE(end, near - 0.5f);
                EXPECT_LT(end, near + units(100) + 0.5f);
            } else {
                EXPECT_LE(end, near + 0.5f);
                EXPECT_GT(end, near - units(100) - 0.5f);
            }
        }
    }
}
