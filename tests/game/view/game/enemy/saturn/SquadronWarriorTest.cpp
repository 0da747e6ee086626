// Saturn's squadron warriors: each kind's sizes, looks, hit box and crystal chance; the dive of
// its attack path (depth, time, the turn back up) and its shot from the top centre.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include "engine/display/Quad.h"

#include <functional>

using namespace saturn_test;

namespace {

// Adds nothing to the Saturn fixture; each test opens its own level, and the dive test opens one
// for each kind.
class SaturnWarriors : public SaturnTest {};

// One kind's expected values with a factory for it. The factory returns the shared base type, so
// the same test body can run on all three kinds.
struct Row {
    const char* name;
    std::function<std::shared_ptr<saturn::SquadronWarrior>()> make;
    float width, height; // objectWidth, objectHeight (units)
    float boxW, boxH;    // hit box (units)
    double dropRate;
    int diveMin, diveMax;
    const std::string* bullet;
};

// Building the table creates no warriors. Each pool is filled when make() runs, which the tests do
// after their level exists.
std::vector<Row> rows() {
    return {
        {"Warrior_1",
         [] {
             A::initialize_Warrior_1_Pool(1);
             return A::get_Warrior_1();
         },
         148, 140, 120, 100, 0.3, 10, 15, &ModelLocator::BULLET_WARRIOR_SATURN},
        {"Warrior_2",
         [] {
             A::initialize_Warrior_2_Pool(1);
             return A::get_Warrior_2();
         },
         180, 180, 120, 180, 0.1, 8, 12, &ModelLocator::BULLET_WARRIOR_2_SATURN},
        {"Warrior_3",
         [] {
             A::initialize_Warrior_3_Pool(1);
             return A::get_Warrior_3();
         },
         120, 120, 80, 50, 0.1, 8, 12, &ModelLocator::BULLET_WARRIOR_SATURN},
    };
}

} // namespace

TEST_F(SaturnWarriors, EachKindHasItsSizesLooksAndHitBox) {
    auto level = testLevel();
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        auto w = r.make();
        EXPECT_NEAR(w->objectWidth, units(r.width), 0.5f);
        EXPECT_NEAR(w->objectHeight, units(r.height), 1.f);
        EXPECT_DOUBLE_EQ(w->dropRate, r.dropRate);
        ASSERT_TRUE(w->quadBounds);
        EXPECT_FLOAT_EQ(w->quadBounds->alpha(), 0.f);
        EXPECT_NEAR(w->quadBounds->width(), units(r.boxW), 0.5f);
        EXPECT_NEAR(w->quadBounds->height(), units(r.boxH), 0.5f);
        w->unfreeze();
        for (const char* look :
             {"spawn", "boost-down", "boost-up", "patrol-right", "patrol-left", "explosion"}) {
            w->showState(look);
            EXPECT_GT(w->view->numChildren(), 0) << look;
        }
        w->showState("patrol-left");
        // Warrior_2's look is fitted by width, the other two by height. Warrior_1's patrol look is
        // 148 units high although its objectHeight is 140, hence the special case.
        if (std::string(r.name) == "Warrior_2")
            EXPECT_NEAR(w->view->width(), units(180), 1.f);
        else
            EXPECT_NEAR(w->view->height(), units(r.height == 140 ? 148 : 120), 1.f);
    }
}

// The depth k is drawn per dive, so times and distances are worked out from the value drawn. With
// k = 10, Warrior_1 drops 1400 units in 1.5 s.
TEST_F(SaturnWarriors, TheDiveGoesKBodyHeightsDownIn0_15KSecondsThenTurnsBackUp) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        auto level = testLevel();
        level->isShieldActive = true;
        // Both bullet pools are filled because Warrior_2 fires a different bullet from the other
        // two.
        A::initialize_Bullet_Warrior_Pool(20);
        A::initialize_Bullet_Warrior_2_Pool(20);
        auto w = r.make();
        w->unfreezePoint = {units(200), units(100)};
        w->unfreeze();
        // An attacking warrior flies in the separate container with inSquadron off; the parent
        // check below shows step 2 moving it back to the squadron's container.
        level->squadron_1_separate_container->addChild(w);
        w->inSquadron = false;
        w->attack1_start();
        EXPECT_EQ(w->state, "boost-down");
        const int k = w->lastDiveDepth();
        EXPECT_GE(k, r.diveMin);
        EXPECT_LE(k, r.diveMax);
        // Stops 0.05 s before the dive ends. At a steady speed that is a third of a body height
        // short, within the half height allowed below.
        h().seconds(0.15 * k - 0.05);
        EXPECT_EQ(w->state, "boost-down");
        EXPECT_NEAR(w->y(), units(100) + w->objectHeight * k, w->objectHeight * 0.5f);
        // Carries the clock to 0.05 s past the dive's end, when the next step must have begun.
        h().seconds(0.1);
        EXPECT_EQ(w->state, "boost-up") << "step 2 turns it back up";
        EXPECT_EQ(w->parent(), level->squadron_1_container.get()) << "returning to its slot";
        // Firing is not required here: with no shots the loop passes, and any shot must be of the
        // kind's own bullet.
        for (const auto& b : level->bulletSpawner->collection)
            EXPECT_EQ(b->id, *r.bullet);
        // Closes this kind's level, so the next row starts with a new one and an empty bullet
        // collection.
        h().endLevel();
    }
}

// The first shot stays in the collection, so a count still at one after parking means the second
// call added nothing.
TEST_F(SaturnWarriors, AShotLeavesFromTheTopCentreAndNotWhileParked) {
    auto level = testLevel();
    level->isShieldActive = true;
    A::initialize_Bullet_Warrior_Pool(20);
    A::initialize_Warrior_1_Pool(1);
    auto w = A::get_Warrior_1();
    w->unfreezePoint = {units(300), units(500)};
    w->unfreeze();
    w->showState("patrol-right");
    level->wrapperMiddle->addChild(w);
    w->fire();
    ASSERT_EQ(level->bulletSpawner->collection.size(), 1u);
    auto b = level->bulletSpawner->collection.back();
    EXPECT_NEAR(b->x(), units(300) + w->view->width() / 2.f, 1.f);
    EXPECT_NEAR(b->y(), units(500), 1.f);
    w->freeze();
    w->fire();
    EXPECT_EQ(level->bulletSpawner->collection.size(), 1u);
}
