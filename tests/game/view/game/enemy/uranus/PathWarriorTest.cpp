// Uranus's phoenix-path warriors: each one's looks, sizes, hit box and explosion; every path
// flown to its end parks the warrior after the final dive with no score, kill, drop or sound;
// the shot from the top centre and the fire-on-state chances; and a kill's explosion and park.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "game/view/game/enemy/uranus/UranusPaths.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include "engine/display/Quad.h"

#include <functional>

using namespace uranus_test;

namespace {

class UranusPathWarriors : public UranusLevelTest {
protected:
    // Paths can fire as their states change, so the bullet pool is set up for every test here,
    // before a warrior is launched.
    void SetUp() override {
        UranusLevelTest::SetUp();
        A::initialize_Bullet_Warrior_Pool(40);
    }
};

// The paths member is a function that answers the kind's route tables, so one loop can compare
// either warrior's flight with its own tables.
struct Kind {
    const char* name;
    std::function<std::shared_ptr<uranus::PathWarrior>()> make;
    float width;
    const std::array<RouteTablePtr, PhoenixPaths::COUNT>& (*paths)();
};

// The flags let a factory be called again within a test, as the loop over the paths does, without
// setting its pool up twice.
std::vector<Kind> kinds() {
    return {
        {"Warrior_4",
         [] {
             if (!A::IS_Warrior_4)
                 A::initialize_Warrior_4_Pool(3);
             return A::get_Warrior_4();
         },
         148, uranus::UranusPaths::warrior4},
        {"Warrior_5",
         [] {
             if (!A::IS_Warrior_5)
                 A::initialize_Warrior_5_Pool(3);
             return A::get_Warrior_5();
         },
         280, uranus::UranusPaths::warrior5},
    };
}

// Both warriors must have exactly these 17 looks: the tests compare the count as well, so adding
// or dropping a look means changing this list.
const char* const kLooks[] = {"up",         "right",      "down",      "left",           "right-up",
                              "right-down", "left-up",    "left-down", "spawn",          "boost-right",
                              "boost-down", "boost-left", "boost-up",  "rotation-swoop", "fly-right",
                              "fly-left",   "explosion"};

/// The seconds a path's steps take.
double pathSeconds(const RouteTable& table) {
    // Only steps with a constant time are added; a step of another kind counts as 0, so the sum is
    // the full length only for a table made wholly of constant steps.
    double t = 0.0;
    for (const RouteStep& s : table)
        if (s.time.kind == RouteTime::Kind::Constant)
            t += s.time.a;
    return t;
}

} // namespace

TEST_F(UranusPathWarriors, EachHasItsLooksSizesHitBoxAndExplosion) {
    auto w4 = kinds()[0].make();
    ASSERT_EQ(w4->views.size(), std::size(kLooks));
    for (const char* look : kLooks)
        EXPECT_TRUE(lookOf(*w4, look)) << look;
    EXPECT_FALSE(lookOf(*w4, "patrol-right"));
    EXPECT_NEAR(w4->objectWidth, units(148), 0.5f);
    EXPECT_NEAR(w4->objectHeight, units(140), 0.5f);
    EXPECT_DOUBLE_EQ(w4->dropRate, 0.2);
    // The explosion is included here, unlike for the second warrior, whose explosion has a size of
    // its own. The looks are also 8 units higher than the 140 of objectHeight.
    for (const auto& v : w4->views)
        EXPECT_NEAR(v->height(), units(148), 0.5f) << v->name() << ": 148 high, WIDTH's value";
    auto e4 = lookOf(*w4, "explosion");
    EXPECT_FLOAT_EQ(e4->x(), 0.f);
    EXPECT_NEAR(w4->quadBounds->width(), units(120), 0.5f);
    EXPECT_NEAR(w4->quadBounds->height(), units(100), 0.5f);
    // Half the box's width is 60 units, so this puts the box's centre on the explosion's centre;
    // the next line does the same with half its height, 50.
    EXPECT_NEAR(w4->quadBounds->x() + units(60), e4->width() / 2.f, 0.5f);
    EXPECT_NEAR(w4->quadBounds->y() + units(50), e4->height() / 2.f, 0.5f);

    auto w5 = kinds()[1].make();
    ASSERT_EQ(w5->views.size(), std::size(kLooks));
    EXPECT_FALSE(lookOf(*w5, "patrol-left"));
    EXPECT_NEAR(w5->objectWidth, units(280), 0.5f);
    // This warrior's looks are sized by width, so its height follows from the art and is compared
    // with the look instead of a fixed figure.
    EXPECT_NEAR(w5->objectHeight, lookOf(*w5, "up")->height(), 0.01f) << "as tall as its up look";
    EXPECT_DOUBLE_EQ(w5->dropRate, 0.2);
    for (const auto& v : w5->views)
        if (v->name() != "explosion") {
            EXPECT_NEAR(v->width(), units(280), 0.5f) << v->name();
        }
    auto e5 = lookOf(*w5, "explosion");
    EXPECT_NEAR(e5->height(), w5->objectHeight - units(60), 0.5f);
    EXPECT_NEAR(e5->x() + e5->width() / 2.f, w5->objectWidth / 2.f, 0.5f);
    EXPECT_NEAR(e5->y() + e5->height() / 2.f, w5->objectHeight / 2.f, 0.5f);
    // 280 / 1.8 is about 155.6 units, over the full height and centred by the check below.
    EXPECT_NEAR(w5->quadBounds->width(), w5->objectWidth / 1.8f, 0.5f);
    EXPECT_NEAR(w5->quadBounds->height(), w5->objectHeight, 0.5f);
    EXPECT_NEAR(w5->quadBounds->x() + w5->quadBounds->width() / 2.f, w5->objectWidth / 2.f, 0.5f);
}

TEST_F(UranusPathWarriors, EveryPathEndsParkedAfterTheFinalDiveWithNothingCounted) {
    const int sounds = played("enemy-destroy");
    for (const Kind& k : kinds()) {
        // Paths are numbered from 1 but their tables are indexed from 0, so path 7, the default
        // case, is timed by table 6.
        for (int n = 1; n <= PhoenixPaths::COUNT; ++n) {
            SCOPED_TRACE(std::string(k.name) + " path " + std::to_string(n));
            auto w = k.make();
            launch(w, units(300), -w->objectHeight);
            switch (n) {
            case 1:
                w->attack1_start();
                break;
            case 2:
                w->attack2_start();
                break;
            case 3:
                w->attack3_start();
                break;
            case 4:
                w->attack4_start();
                break;
            case 5:
                w->attack5_start();
                break;
            case 6:
                w->attack6_start();
                break;
            default:
                w->attack7_start();
                break;
            }
            const double total = pathSeconds(*k.paths()[n - 1]);
            int frames = 0, diveStart = -1;
            std::string last;
            float diveY = 0.f, lastY = 0.f;
            // The cap of 1800 frames is 30 s. A warrior still flying then fails the assertion
            // after the loop.
            while (!w->isFreeze && frames < 1800) {
                // Each new entry into "boost-down" overwrites the start, so a path that boosts
                // down earlier still ends with the values of its last entry, the final dive.
                if (w->state == "boost-down" && last != "boost-down") {
                    diveStart = frames;
                    diveY = w->y();
                }
                last = w->state;
                // Position and state are taken before the step, so after the loop they describe
                // the last frame in flight and not the parked warrior.
                lastY = w->y();
                h().frames(1);
                ++frames;
            }
            ASSERT_TRUE(w->isFreeze);
            // Each step ends on the frame its time is reached, so a path runs a little long.
            EXPECT_GE(frames / 60.0, total - 1e-6) << "the path's steps, the 2 s dive included";
            EXPECT_LE(frames / 60.0, total + 0.4);
            EXPECT_EQ(last, "boost-down");
            // The dive's 120 frames and one more for the parking to be seen give 121; 119 to 123
            // pass.
            EXPECT_NEAR(frames - diveStart, 121, 2) << "parked 2 s after the final dive begins";
            // The dive moves at an even speed, so one frame before its end it has covered 119/120
            // of the screen height.
            EXPECT_NEAR(lastY - diveY, ModelLocator::landscapeHeight * 119.0 / 120.0, 1.5)
                << "one screen height down (seen a frame before its end)";
            EXPECT_FALSE(inCollection(w.get()));
        }
    }
    EXPECT_TRUE(level->kills.empty());
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0);
    EXPECT_EQ(ModelLocator::killedEnemiesCount, 0);
    EXPECT_EQ(ModelLocator::score, 0);
    EXPECT_EQ(played("enemy-destroy"), sounds);
    // A level may have no crystal spawner, which counts as no drop.
    EXPECT_EQ(level->crystalSpawner ? level->crystalSpawner->collection.size() : 0u, 0u);
}

TEST_F(UranusPathWarriors, TheFinalDiveFallsOneScreenHeightInTwoSeconds) {
    auto w = kinds()[0].make();
    launch(w, units(500), units(300));
    // Starting at the last index plays the final step alone, so the dive is measured without
    // flying the rest of the path.
    w->playRoute(uranus::UranusPaths::warrior4()[0],
                 static_cast<int>(uranus::UranusPaths::warrior4()[0]->size()) - 1);
    const float x = w->x(), y = w->y();
    EXPECT_EQ(w->state, "boost-down");
    h().seconds(2.0 - 1.0 / 60.0);
    EXPECT_FALSE(w->isFreeze);
    EXPECT_FLOAT_EQ(w->x(), x);
    EXPECT_NEAR(w->y() - y, ModelLocator::landscapeHeight * (1.0 - 1.0 / 120.0), 1.0);
    h().frames(2);
    EXPECT_TRUE(w->isFreeze);
}

TEST_F(UranusPathWarriors, TheyShootFromTheTopCentreByTheFireOnStateChances) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto w = k.make();
        launch(w, units(500), units(300));
        w->showState("down");
        // Shots are counted by their sound throughout this test, always as a difference from an
        // earlier count.
        const int before = played("alien-bullet");
        w->fire();
        ASSERT_EQ(played("alien-bullet"), before + 1);
        auto b = level->bulletSpawner->collection.back();
        EXPECT_EQ(b->id, ModelLocator::BULLET_WARRIOR_URANUS);
        // No frame has run since the shot, so the bullet is still at the muzzle and no fall is
        // added. The middle is taken from the width of the look now shown.
        const engine::Point muzzle = w->localToGlobal({w->view->width() / 2.f, 0.f});
        EXPECT_NEAR(b->x(), muzzle.x, 1.f);
        EXPECT_NEAR(b->y(), muzzle.y, 1.f);
        // The rule: 0.5 on "rotation-swoop", 0.2 on "boost-right", a second shot on a coin.
        struct Rate {
            const char* look;
            double chance;
        };
        for (const Rate& r :
             {Rate{"rotation-swoop", 0.5}, Rate{"boost-right", 0.2}, Rate{"boost-down", 0.0}}) {
            SCOPED_TRACE(r.look);
            const int start = played("alien-bullet");
            const int draws = 400;
            // Showing the same look again draws again, so 400 calls give 400 draws.
            // "rotation-swoop" should fire about 200 times and "boost-right" about 80, each within
            // 32.5.
            for (int i = 0; i < draws; ++i)
                w->showState(r.look);
            // No time has passed during the draws, so this count holds first shots only; the
            // second ones come later.
            const int now = played("alien-bullet") - start;
            // This wait lets the second shots come. With a coin for each first shot, about 100 are
            // due for "rotation-swoop" and 40 for "boost-right", each within 24.5.
            h().seconds(0.35);
            const int second = played("alien-bullet") - start - now;
            EXPECT_NEAR(now, draws * r.chance, draws * 0.08 + 0.5);
            EXPECT_NEAR(second, draws * r.chance * 0.5, draws * 0.06 + 0.5);
            level->freezeAllBullets();
        }
        w->freeze();
        const int parked = played("alien-bullet");
        w->fire();
        EXPECT_EQ(played("alien-bullet"), parked) << "a parked warrior fires nothing";
    }
}

TEST_F(UranusPathWarriors, AKillExplodesSoundsAndParksAtTheExplosionsEnd) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto w = k.make();
        launch(w, units(500), -w->objectHeight);
        w->attack3_start();
        // The kill has to come in mid-path, so that the later check of y can show the movement
        // stopping.
        h().seconds(0.5);
        const int sounds = played("enemy-destroy");
        w->destroy();
        EXPECT_EQ(w->state, "explosion");
        EXPECT_EQ(played("enemy-destroy"), sounds + 1);
        const float y = w->y();
        h().seconds(0.5);
        EXPECT_FLOAT_EQ(w->y(), y) << "the path stops";
        // With the half second before, the explosion gets 3.5 s to play out, after which the
        // warrior must be parked and out of the collection.
        h().seconds(3.0);
        EXPECT_TRUE(w->isFreeze);
        EXPECT_FALSE(inCollection(w.get()));
    }
}
