// Mars's enemies and bullet: their looks and sizes, their attack routes against the route
// tables, the fire-on-state rule with the Mars chances, the second warrior's entry shot, the
// bullet's flight and its re-hand-out in flight, and the meteorite's fall and centre band.
#include "game/view/game/stage/mars/MarsFixture.h"

#include "game/view/game/stage/RoutePlayer.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace mars_test;

namespace {

// The played tests put pooled warriors on a test level and let frames run, then read positions and
// bullets back; the helpers here give them a common start and a count of new shots.
class MarsEnemies : public MarsTest {
protected:
    /// A warrior of the pool in play in the test level's separate container, at (x, y) units,
    /// with its slot in the formation where it stands.
    template <class W> std::shared_ptr<W> inPlay(std::shared_ptr<W> w, float x, float y) {
        // The stage is looked up at each call, so a test must have made its level first.
        auto level = PlayFieldLinks::stage();
        w->unfreezePoint = {units(x), units(y)};
        w->unfreeze();
        w->showState("patrol-right");
        level->squadron_1_separate_container->addChild(w);
        // Marks the warrior as out of the formation, as one sent on an attack is; a test can then
        // see the return set the flag again.
        w->inSquadron = false;
        return w;
    }
    /// Shots the stage's bullet spawner now holds; parks them all.
    static int takeShots() {
        auto stage = PlayFieldLinks::stage();
        const int n = static_cast<int>(stage->bulletSpawner->collection.size());
        // The loop needs a copy, since parking a bullet takes it out of the collection. The count
        // was read before that.
        auto shots = stage->bulletSpawner->collection;
        for (auto& s : shots)
            s->freeze();
        return n;
    }
};

// Finds a view by name and returns null when there is none. The pointer is borrowed from the
// object's views and is valid no longer than they are.
const engine::DisplayObject* look(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

// Keeps the order of the views, so comparing the result checks their order and catches a missing
// or doubled look too.
std::vector<std::string> lookNames(const PoolObject& o) {
    std::vector<std::string> names;
    for (const auto& v : o.views)
        names.push_back(v->name());
    return names;
}

// The sixteen looks both warriors begin with, in view order. Each test case copies the list and
// appends what its own kind adds, so the shared list stays unchanged.
const std::vector<std::string> warriorLooks = {"up",         "right",        "down",        "left",
                                               "right-up",   "right-down",   "left-up",     "left-down",
                                               "spawn",      "patrol-right", "patrol-left", "boost-right",
                                               "boost-down", "boost-left",   "boost-up",    "rotation-swoop"};

/// A step's fixed move on one axis in design units (k W counted with the kind's width).
float unitsOf(const RouteAxis& axis, float kindWidth) {
    // An axis without a move counts as zero, so a row can state plain numbers for both axes.
    if (axis.kind == RouteAxis::Kind::None)
        return 0.f;
    // Just a fixed offset can be given as one number. A random sign, or a minimum that differs
    // from the maximum, fails here instead of giving a sum that looks right.
    EXPECT_EQ(axis.kind, RouteAxis::Kind::Offset);
    EXPECT_FALSE(axis.amount.randomSign);
    EXPECT_EQ(axis.amount.min, axis.amount.max);
    switch (axis.amount.unit) {
    case RouteAmount::Unit::Units:
        return axis.amount.min;
    case RouteAmount::Unit::KindWidth:
        // The amount is a multiple of the width: -1.5 with a width of 200 gives -300 units.
        return axis.amount.min * kindWidth;
    default:
        ADD_FAILURE() << "a fixed step moves in units or kind widths";
        return 0.f;
    }
}

// One expected step with its distances already worked out in units, so a table can be read against
// the row without knowing how its amounts are stored.
struct Row {
    const char* look; ///< "" keeps the look
    float time;       ///< -1: no tween (the last step)
    float dx, dy;     ///< design units
};

void expectRoute(const RouteTable& table, const std::vector<Row>& rows, float kindWidth,
                 std::size_t from = 0) {
    // The table may be longer than the rows, so callers check its exact size themselves. A failure
    // here leaves this helper but not the calling test.
    ASSERT_GE(table.size(), rows.size() + from);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // `from` shifts the comparison along the table; the trace shows the table's own index, not
        // the row's.
        const RouteStep& s = table[i + from];
        const Row& r = rows[i];
        SCOPED_TRACE("step " + std::to_string(i + from));
        EXPECT_EQ(s.look, r.look);
        if (r.time < 0.f) {
            EXPECT_EQ(s.time.kind, RouteTime::Kind::None);
            // A step without a tween ends the route, so its distances, its next step and its shot
            // are not compared; the callers check those that matter.
            continue;
        }
        EXPECT_EQ(s.time.kind, RouteTime::Kind::Constant);
        EXPECT_FLOAT_EQ(s.time.a, r.time);
        EXPECT_FLOAT_EQ(unitsOf(s.x, kindWidth), r.dx);
        EXPECT_FLOAT_EQ(unitsOf(s.y, kindWidth), r.dy);
        EXPECT_EQ(s.next.kind, RouteNext::Kind::Following);
        EXPECT_EQ(s.fire.chance, 0.f) << "shots on the way come from the fire-on-state rule";
    }
}

} // namespace

// Compares freshly taken objects with their textures and sizes; no level is made and no frame
// runs.
TEST_F(MarsEnemies, LooksSizesAndHitBoxes) {
    AssetModel_Mars::initialize_Warrior_1_Pool(1);
    AssetModel_Mars::initialize_Warrior_2_Pool(1);
    AssetModel_Mars::initialize_Meteorite_Pool(1);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(1);
    auto w1 = AssetModel_Mars::get_Warrior_1();
    auto w2 = AssetModel_Mars::get_Warrior_2();
    auto m = AssetModel_Mars::get_Meteorite();
    auto b = AssetModel_Mars::get_Bullet_Warrior();

    auto w1Looks = warriorLooks;
    w1Looks.push_back("explosion");
    // The first warrior adds just the explosion to the shared looks, while the second also has two
    // flying ones, placed before the explosion.
    EXPECT_EQ(lookNames(*w1), w1Looks);
    auto w2Looks = warriorLooks;
    for (const char* n : {"fly-right", "fly-left", "explosion"})
        w2Looks.push_back(n);
    EXPECT_EQ(lookNames(*w2), w2Looks);
    EXPECT_EQ(lookNames(*m), (std::vector<std::string>{"patrol", "explosion"}));
    EXPECT_EQ(lookNames(*b), (std::vector<std::string>{"patrol"}));

    struct Case {
        AEnemy* enemy;
        const char* name;
        float width;
        const char* heightFrom;
        double dropRate;
        float explosionWidth;
    };
    // heightFrom names the texture whose proportions set the height; the widths are in units.
    for (const Case& c : {Case{w1.get(), "Warrior_1", 220, "warrior-up", 0.12, 250},
                          Case{w2.get(), "Warrior_2", 200, "warrior2-up", 0.12, 200},
                          Case{m.get(), "Meteorite", 180, "meteorite-1", 0.15, 250}}) {
        SCOPED_TRACE(c.name);
        const auto tex = AssetModel_Mars::AM->getTexture(c.heightFrom);
        EXPECT_FLOAT_EQ(c.enemy->objectWidth, units(c.width));
        // The height is not a constant of the kind: it is the width times the texture's height
        // over its width.
        EXPECT_NEAR(c.enemy->objectHeight, units(c.width) * tex->height() / tex->width(), 0.01f);
        EXPECT_DOUBLE_EQ(c.enemy->dropRate, c.dropRate);
        // The hit box: five sixths of the box, centred.
        ASSERT_TRUE(c.enemy->quadBounds);
        // For the first warrior 220 / 1.2 is about 183.3 units, which leaves a margin of about
        // 18.3 on each side.
        EXPECT_NEAR(c.enemy->quadBounds->width(), c.enemy->objectWidth / 1.2f, 0.01f);
        EXPECT_NEAR(c.enemy->quadBounds->height(), c.enemy->objectHeight / 1.2f, 0.01f);
        EXPECT_NEAR(c.enemy->quadBounds->x() + c.enemy->quadBounds->width() / 2.f, c.enemy->objectWidth / 2.f,
                    0.01f);
        EXPECT_NEAR(c.enemy->quadBounds->y() + c.enemy->quadBounds->height() / 2.f,
                    c.enemy->objectHeight / 2.f, 0.01f);
        // The explosion: once, at 8 fps, centred on the box.
        auto* boom = dynamic_cast<const engine::MovieClip*>(look(*c.enemy, "explosion"));
        // Stops the test if the look is missing or is no frame animation, as the next lines use
        // the pointer.
        ASSERT_TRUE(boom);
        EXPECT_FALSE(boom->loop());
        EXPECT_FLOAT_EQ(boom->fps(), 8.f);
        EXPECT_NEAR(boom->width(), units(c.explosionWidth), 0.01f);
        // The explosion can be wider than the enemy, so its centre is compared and not its corner:
        // 250 units over a body of 220 start at x = -15.
        EXPECT_NEAR(boom->x() + boom->width() / 2.f, c.enemy->objectWidth / 2.f, 0.01f);
        EXPECT_NEAR(boom->y() + boom->height() / 2.f, c.enemy->objectHeight / 2.f, 0.01f);
    }
    EXPECT_NEAR(b->objectHeight, units(30), 0.01f);
    EXPECT_FALSE(b->quadBounds) << "the bullet is tested with its whole bounds";

    // The frame animations: name order, rate and whether they loop.
    struct Clip {
        const AEnemy* enemy;
        const char* name;
        std::size_t frames;
        float fps;
        bool loop;
    };
    // The first warrior's entry animation takes as many frames as the atlas has for that name, so
    // the count is asked for and not written down.
    const auto spawnFrames = AssetModel_Mars::AM->getTextures("warrior-down").size();
    EXPECT_GE(spawnFrames, 2u);
    // The entry animation differs by kind: the first warrior plays it once at 12 fps, the second
    // loops two frames at 8 fps.
    for (const Clip& c :
         {Clip{w1.get(), "spawn", spawnFrames, 12, false}, Clip{w1.get(), "boost-up", 2, 8, true},
          Clip{w1.get(), "rotation-swoop", 7, 10, true}, Clip{w2.get(), "spawn", 2, 8, true},
          Clip{w2.get(), "boost-left", 2, 8, true}, Clip{w2.get(), "rotation-swoop", 7, 10, true}}) {
        SCOPED_TRACE(c.name);
        auto* clip = dynamic_cast<const engine::MovieClip*>(look(*c.enemy, c.name));
        ASSERT_TRUE(clip);
        EXPECT_EQ(static_cast<std::size_t>(clip->numFrames()), c.frames);
        EXPECT_FLOAT_EQ(clip->fps(), c.fps);
        EXPECT_EQ(clip->loop(), c.loop);
    }
    // Every still look of a warrior is as wide as the warrior.
    for (const char* n : {"up", "left-down", "patrol-left"})
        EXPECT_NEAR(look(*w1, n)->width(), w1->objectWidth, 0.01f) << n;
    EXPECT_NEAR(look(*w2, "fly-left")->width(), w2->objectWidth, 0.01f);
}

// Route tables are static data, so these tests need no fixture, level or frame. They check the
// table; TheDiveLastsByItsDepth plays it.
TEST(MarsRoutes, TheDive) {
    const RouteTable& t = *mars::Warrior_1::attackPath1();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_FALSE(t[0].cancel) << "the dive's first step leaves running tweens alone";
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_TRUE(t[i].cancel) << i;
    // The two opening steps are fixed and fit the row form. The later ones hold a random side, a
    // random depth or no tween, so their fields are read one by one.
    expectRoute(t, {{"right-up", 0.05f, 20, -20}, {"boost-right", 0.1f, 100, 0}}, 220);
    // Step 2: 30 units right or left, 20 down.
    EXPECT_EQ(t[2].look, "right-down");
    EXPECT_FLOAT_EQ(t[2].time.a, 0.07f);
    // The side is drawn by flipping the sign of the amount, so 30 stands for both directions.
    EXPECT_TRUE(t[2].x.amount.randomSign);
    EXPECT_FLOAT_EQ(t[2].x.amount.min, 30.f);
    EXPECT_FLOAT_EQ(unitsOf(t[2].y, 220), 20.f);
    // Step 3: 8 to 12 whole heights down, 0.15 s each.
    EXPECT_EQ(t[3].look, "boost-down");
    EXPECT_EQ(t[3].x.kind, RouteAxis::Kind::None);
    EXPECT_EQ(t[3].y.amount.unit, RouteAmount::Unit::ObjectHeight);
    // Whole numbers only: the depth is 8, 9, 10, 11 or 12 heights and never a fraction, which the
    // played test relies on when it rounds.
    EXPECT_TRUE(t[3].y.amount.whole);
    EXPECT_FLOAT_EQ(t[3].y.amount.min, 8.f);
    EXPECT_FLOAT_EQ(t[3].y.amount.max, 12.f);
    EXPECT_EQ(t[3].time.kind, RouteTime::Kind::FromDistance);
    // The time grows with the distance: a factor of 1.5 on 0.1 s gives 0.15 s per height, so the
    // dive takes 1.2 s for 8 heights and 1.8 s for 12.
    EXPECT_NEAR(0.1 * t[3].time.factor, 0.15, 1e-6);
    // Step 4: the direct shot and the return.
    EXPECT_EQ(t[4].look, "boost-up");
    EXPECT_EQ(t[4].time.kind, RouteTime::Kind::None);
    // The last step rolls its own shot, fired at once with chance 0.7, apart from any shot that a
    // look change brings.
    EXPECT_FLOAT_EQ(t[4].fire.chance, 0.7f);
    EXPECT_EQ(t[4].fire.delay, RouteFire::Delay::Now);
    EXPECT_EQ(t[4].next.kind, RouteNext::Kind::ReturnToSquadron);
}

// Checks the 32 tweened steps row by row, then their sum, so a wrong sign in one of the many small
// moves shows up twice.
TEST(MarsRoutes, TheLoopRun) {
    const RouteTable& t = *mars::Warrior_1::attackPath2();
    ASSERT_EQ(t.size(), 33u);
    // Every step cancels the tweens before it, the first included, so this path never runs on top
    // of another.
    for (const auto& s : t)
        EXPECT_TRUE(s.cancel);
    const float W = 220;
    // An empty look keeps the one before: the swoop of the first row lasts through the next two
    // steps.
    expectRoute(t,
                {{"rotation-swoop", 0.5f, -W, 0},
                 {"", 0.05f, -20, 20},
                 {"", 1.f, 0, 8 * W},
                 {"boost-down", 0.5f, 0, 3 * W},
                 {"right-down", 0.05f, 20, 20},
                 {"boost-right", 0.1f, 74, 0},
                 {"right-up", 0.05f, 20, -20},
                 {"boost-up", 0.1f, 0, -74},
                 {"left-up", 0.05f, -20, -20},
                 {"boost-left", 0.1f, -74, 0},
                 {"left-down", 0.05f, -20, 20},
                 {"boost-down", 0.1f, 0, 74},
                 {"right-down", 0.05f, 20, 20},
                 {"boost-right", 0.6f, 3 * W, 0},
                 {"right-up", 0.05f, 20, -20},
                 {"boost-up", 0.05f, 0, -20},
                 {"left-up", 0.05f, -20, -20},
                 {"boost-left", 0.05f, -20, 0},
                 {"left-down", 0.05f, -20, 20},
                 {"boost-down", 0.05f, 0, 20},
                 {"right-down", 0.05f, 20, 20},
                 {"boost-right", 0.3f, 2 * W, 0},
                 {"right-up", 0.05f, 20, -20},
                 {"boost-up", 0.1f, 0, -74},
                 {"left-up", 0.05f, -20, -20},
                 {"boost-left", 0.1f, -74, 0},
                 {"left-down", 0.05f, -20, 20},
                 {"boost-down", 0.1f, 0, 74},
                 {"right-down", 0.05f, 20, 20},
                 {"boost-right", 0.1f, 74, 0},
                 {"right-up", 0.05f, 20, -20},
                 {"boost-up", 1.5f, 0, -8 * W},
                 {"rotation-swoop", -1, 0, 0}},
                W);
    EXPECT_EQ(t[32].next.kind, RouteNext::Kind::ReturnToSquadron);
    EXPECT_EQ(t[32].fire.chance, 0.f) << "the last swoop fires by the rule alone";
    // The small loops cancel out sideways, which leaves -1 + 3 + 2 = 4 widths, 880 units at a
    // width of 220.
    float sx = 0, sy = 0;
    // Stops before the last step, which has no move to add.
    for (std::size_t i = 0; i < 32; ++i) {
        sx += unitsOf(t[i].x, W);
        sy += unitsOf(t[i].y, W);
    }
    EXPECT_FLOAT_EQ(sx, 880.f);
    EXPECT_FLOAT_EQ(sy, 680.f) << "20 + 11 W down, +20 and -20 from the large loops, 8 W up";
}

// Widths are those of the second warrior here, 200 units, so -1.5 W means -300.
TEST(MarsRoutes, TheZigZagOfTheSecondWarrior) {
    const RouteTable& t = *mars::Warrior_2::attackPath3();
    ASSERT_EQ(t.size(), 18u);
    const float W = 200;
    expectRoute(t,
                {{"right-up", 0.05f, 20, 0},
                 {"boost-right", 0.1f, 100, 0},
                 {"right-down", 0.05f, 20, 20},
                 {"rotation-swoop", 0.3f, 0, 2 * W},
                 {"boost-down", 0.5f, -1.5f * W, 2 * W},
                 {"boost-down", 0.27f, W, 1.5f * W},
                 {"boost-down", 0.5f, -1.5f * W, 2 * W},
                 {"boost-down", 0.27f, W, 1.5f * W},
                 {"boost-down", 0.5f, -1.5f * W, 2 * W},
                 {"right-down", 0.05f, 20, 20},
                 {"rotation-swoop", 0.3f, 1.5f * W, 0},
                 {"right-up", 0.05f, 20, -20},
                 {"fly-left", 0.5f, -W, -W},
                 {"fly-right", 0.8f, 1.5f * W, -2 * W},
                 {"fly-left", 0.5f, -W, -W},
                 {"fly-right", 0.8f, 1.5f * W, -2 * W},
                 {"fly-left", 0.5f, -W, -W},
                 {"boost-up", -1, 0, 0}},
                W);
    for (const auto& s : t)
        EXPECT_TRUE(s.cancel);
    // The last row has no tween, so the row check skips its next step; the return to the formation
    // is checked here.
    EXPECT_EQ(t[17].next.kind, RouteNext::Kind::ReturnToSquadron);
    float time = 0, sx = 0, sy = 0;
    // Adds up the 17 moving steps. The five downward legs bring -500 units across and the five
    // upward ones bring 0, so the small moves and the swoop decide the rest.
    for (std::size_t i = 0; i < 17; ++i) {
        time += t[i].time.a;
        sx += unitsOf(t[i].x, W);
        sy += unitsOf(t[i].y, W);
    }
    // The sum of seventeen rounded floats is not exact, hence the tolerance. The played test below
    // takes its waiting times from this total.
    EXPECT_NEAR(time, 6.04f, 1e-4);
    EXPECT_FLOAT_EQ(sx, -20.f);
    EXPECT_FLOAT_EQ(sy, 820.f);
}

// Played on a real warrior: the route moves it by the table and hands it back to its slot.
TEST_F(MarsEnemies, TheZigZagFliesAndRejoinsTheFormation) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Warrior_2_Pool(2);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(20);
    auto w = inPlay(AssetModel_Mars::get_Warrior_2(), 400, 200);
    w->attack3_start();
    h().seconds(5.7); // on the last "fly-left" leg (5.54 s to 6.04 s)
    EXPECT_EQ(w->state, "fly-left");
    // Reaches 6.7 s, past the 6.04 s of the path, so the return has begun and the warrior is back
    // in the formation's container.
    h().seconds(1.0);
    EXPECT_EQ(w->parent(), level->squadron_1_container.get()) << "the route ends in the return";
    // Gives the flight home time to finish; the slot is the point that inPlay set as its start.
    h().seconds(2.0);
    EXPECT_TRUE(w->inSquadron);
    EXPECT_NEAR(w->x(), units(400), 0.5f);
    EXPECT_NEAR(w->y(), units(200), 0.5f);

    // Killed on the way: the path stops where it is.
    auto k = inPlay(AssetModel_Mars::get_Warrior_2(), 400, 200);
    // The kill comes 1 s into the path, during the zigzag down, while a tween is moving the
    // warrior.
    k->attack3_start();
    h().seconds(1.0);
    k->destroy();
    // Read right after the kill and compared exactly later: one tween still running would shift
    // the position within half a second.
    const float x = k->x(), y = k->y();
    h().seconds(0.5);
    EXPECT_EQ(k->x(), x);
    EXPECT_EQ(k->y(), y);
}

// Played: 0.05 + 0.1 + 0.07 + 0.15 k seconds, k whole heights of 8 to 12 down, then "boost-up".
TEST_F(MarsEnemies, TheDiveLastsByItsDepth) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Warrior_1_Pool(1);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(20);
    // Collects the depths drawn over all runs, to show at the end that they vary.
    std::set<int> depths;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        auto w = inPlay(AssetModel_Mars::get_Warrior_1(), 400, 100);
        // Measured on the screen: the last step hands the warrior to the formation's container.
        const float y0 = w->localToGlobal({0.f, 0.f}).y;
        w->attack1_start();
        int frames = 0;
        // The limit of 300 frames is 5 s. The deepest dive needs 0.22 + 12 * 0.15 = 2.02 s, about
        // 121 frames, so a stuck route fails on the next check and does not hang the test.
        while (w->state != "boost-up" && frames < 300) {
            h().frames(1);
            ++frames;
        }
        ASSERT_EQ(w->state, "boost-up");
        const float dy = w->localToGlobal({0.f, 0.f}).y - y0;
        // The depth drawn is not exposed, so it is worked back from the distance: the moves of 20
        // units up and down cancel out, and the rest is a whole number of heights.
        const int k = static_cast<int>(std::lround(dy / w->objectHeight));
        EXPECT_GE(k, 8);
        EXPECT_LE(k, 12);
        EXPECT_NEAR(dy, k * w->objectHeight, 0.5f) << "20 units up, 20 down, then k heights";
        // The expected time runs from 1.42 s for 8 heights to 2.02 s for 12. Four tweened steps
        // may each start up to a frame late, hence four frames of tolerance.
        EXPECT_NEAR(frames / 60.0, 0.22 + 0.15 * k, 4.0 / 60.0);
        depths.insert(k);
        // The pool holds one warrior, so it is parked before the next run takes it again; bullets
        // of this run are cleared with it.
        w->freeze();
        takeShots();
    }
    // Three different depths in twelve runs are enough to rule out a fixed one without demanding
    // all five.
    EXPECT_GE(depths.size(), 3u) << "the depth is drawn";
}

// Rolled on every look change: "rotation-swoop" 0.3, "boost-right" 0.2, a second shot 0.3 s
// later with 0.3; nothing for other looks, nothing while parked.
TEST_F(MarsEnemies, FireOnStateChances) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Warrior_1_Pool(1);
    AssetModel_Mars::initialize_Warrior_2_Pool(1);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(20);
    // With a fixed seed the counts come out the same on every run, so the ranges below cannot fail
    // by chance now and then.
    platform::Random::game().seed(5);
    // Plain pointers to the base class let one loop serve both kinds; the pools keep the warriors
    // alive meanwhile.
    for (AEnemy* e : {static_cast<AEnemy*>(AssetModel_Mars::get_Warrior_1().get()),
                      static_cast<AEnemy*>(AssetModel_Mars::get_Warrior_2().get())}) {
        e->unfreezePoint = {units(500), units(300)};
        e->unfreeze();
        level->wrapperMiddle->addChild(e->shared_from_this());
        struct Case {
            const char* state;
            int lo, hi; ///< first shots in 400 looks
        };
        // The ranges lie around the expected counts: 400 * 0.3 = 120 with 30 either way, and 400 *
        // 0.2 = 80 with 25 either way. Looks without a chance must give exactly none.
        for (const Case& c : {Case{"rotation-swoop", 90, 150}, Case{"boost-right", 55, 105},
                              Case{"boost-down", 0, 0}, Case{"patrol-right", 0, 0}}) {
            SCOPED_TRACE(c.state);
            int first = 0, second = 0;
            for (int i = 0; i < 400; ++i) {
                e->showState(c.state);
                // Taken before a frame runs, so just the immediate shot can be in the collection.
                first += takeShots();
                // Just past the 0.3 s of the delayed shot, so it falls into this round and not
                // into the next one.
                h().seconds(0.35);
                second += takeShots();
            }
            EXPECT_GE(first, c.lo);
            EXPECT_LE(first, c.hi);
            // A second shot follows a first one and never comes alone.
            EXPECT_LE(second, first);
            if (c.hi > 0) {
                // About 0.3 of the first shots are doubled: with 120 of them, 36 are expected and
                // 18 to 54 pass.
                EXPECT_GE(second, first * 0.3 - 18);
                EXPECT_LE(second, first * 0.3 + 18);
            }
        }
        e->freeze();
        // A hundred swoop looks would give about thirty shots in play, so zero here is no accident
        // of the dice.
        for (int i = 0; i < 100; ++i)
            e->showState("rotation-swoop");
        EXPECT_EQ(takeShots(), 0) << "a parked warrior fires nothing";
    }
}

TEST_F(MarsEnemies, ShotsLeaveTheTopCentreOfTheLook) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Warrior_1_Pool(1);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(2);
    auto w = inPlay(AssetModel_Mars::get_Warrior_1(), 300, 400);
    // "up" has no chance of its own to shoot, so the one bullet found below comes from the direct
    // call of fire.
    w->showState("up");
    w->fire();
    ASSERT_EQ(level->bulletSpawner->collection.size(), 1u);
    auto shot = level->bulletSpawner->collection.back();
    // The muzzle is local to the warrior, so it is turned into a global point to compare with a
    // bullet in another container.
    const engine::Point top = w->localToGlobal({w->objectWidth / 2.f, 0.f});
    EXPECT_NEAR(shot->x(), top.x, 0.01f);
    EXPECT_NEAR(shot->y(), top.y, 0.5f) << "the bullet's top-left corner goes to the muzzle";
}

// The entry shot: with chance 0.5, once, after [1, duration) s counted from the call.
TEST_F(MarsEnemies, TheSecondWarriorsEntryShot) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Warrior_2_Pool(1);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(20);
    auto w = inPlay(AssetModel_Mars::get_Warrior_2(), 300, -200);
    platform::Random::game().seed(11);
    int fired = 0;
    for (int i = 0; i < 200; ++i) {
        // Each round starts from a parked warrior, so it is unfrozen and put back into its
        // container before the entry begins.
        w->unfreeze();
        level->squadron_1_separate_container->addChild(w);
        w->spawn(3.0, 2.0, 1.0, 0.2,
                 std::vector<engine::Point>{{units(300), units(100)}, {units(500), units(300)}});
        h().seconds(0.95);
        EXPECT_EQ(takeShots(), 0) << "no shot before 1 s";
        // With the 0.95 s before it this makes 3.05 s, beyond the longest time handed to spawn, so
        // a shot still due must have come.
        h().seconds(2.1);
        const int n = takeShots();
        // One shot at most for each entry; a second would also spoil the count of the chance.
        EXPECT_LE(n, 1);
        fired += n;
        w->freeze();
    }
    // Half of 200 entries is 100, and 20 either way are allowed.
    EXPECT_GE(fired, 80);
    EXPECT_LE(fired, 120);
}

// Follows one bullet by its height at half time and by its state just before and just after the
// end.
TEST_F(MarsEnemies, ABulletFallsTwoScreenHeightsIn5_6Seconds) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(20);
    level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_MARS, {units(300), units(100)});
    auto b = level->bulletSpawner->collection.back();
    EXPECT_EQ(b->state, "patrol");
    EXPECT_EQ(b->parent(), level->wrapperMiddle.get());
    // Half of 5.6 s, so at a steady speed the bullet has covered one of its two screen heights.
    h().seconds(2.8);
    EXPECT_NEAR(b->y(), units(100) + ModelLocator::landscapeHeight, 4.f);
    // Now at 5.55 s; the next wait goes to 5.65 s, so the end is pinned between the two.
    h().seconds(2.75);
    EXPECT_FALSE(b->isFreeze) << "the flight lasts 5.6 s even off the screen";
    h().seconds(0.1);
    EXPECT_TRUE(b->isFreeze);
    EXPECT_TRUE(level->bulletSpawner->collection.empty());
}

// A bullet handed out again while it still flies starts one new flight and stands once in the
// bullet collection; the end of its first flight does not park it.
TEST_F(MarsEnemies, ABulletHandedOutAgainInFlightStartsOneNewFlight) {
    auto level = testLevel();
    level->isShieldActive = true;
    // Two bullets, so the third shot has to take one that is still in flight.
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(2);
    auto& spawner = *level->bulletSpawner;
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_MARS, {units(100), units(100)});
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_MARS, {units(200), units(100)});
    h().seconds(2.0);
    // Both bullets are 2 s into a flight of 5.6 s here, so an old tween or end timer left behind
    // would still have time to act.
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_MARS, {units(700), units(50)});
    // The pool hands out from its end, so index 1 is the bullet of the first shot and the one
    // taken again.
    const auto& again = AssetModel_Mars::Bullet_Warrior_Pool.objects[1];
    int entries = 0;
    for (const auto& b : spawner.collection)
        entries += b == again ? 1 : 0;
    // The bullet was in the collection already; a second entry would have it handled twice as one
    // of the stage's shots.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(spawner.collection.size(), 2u);
    EXPECT_FLOAT_EQ(again->x(), units(700));
    h().seconds(0.5);
    // After 0.5 s of 5.6 the new flight has covered about 0.18 screen heights. The old tween would
    // aim at another end point and pull the bullet away from there.
    EXPECT_NEAR(again->y(), units(50) + 2.f * ModelLocator::landscapeHeight * 0.5f / 5.6f, 4.f)
        << "one flight from the new point, no second tween pulling at it";
    // The first flight would now be 5.9 s old and over, while the new one is at 3.9 s, so an end
    // carried over from the first would show as a parked bullet.
    h().seconds(3.4); // past the end of the first flight
    EXPECT_FALSE(again->isFreeze);
    // The new flight is now 5.7 s old. The other bullet ended long before, so the collection must
    // be empty.
    h().seconds(1.8); // past the end of the new one
    EXPECT_TRUE(again->isFreeze);
    EXPECT_TRUE(spawner.collection.empty());
}

namespace {

using planet_test::KillLog;

} // namespace

// The fall needs a running level, the centre band just single hits, so the test changes stages
// halfway.
TEST_F(MarsEnemies, MeteoriteFallsInThreeToFourSecondsAndJudgesTheCentreBand) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Mars::initialize_Meteorite_Pool(16);
    auto m = AssetModel_Mars::get_Meteorite();
    // Starts one full height above the top edge, so the rock comes in from outside the screen.
    m->unfreezePoint = {units(400), -m->objectHeight};
    m->unfreeze();
    m->showState("patrol");
    level->wrapperMiddle->addChild(m);
    // Put into the squadron by hand, so the test can tell a rock that leaves by falling out from
    // one that counts as a kill.
    level->enemiesCollection_squadron_1.push_back(m);
    // The fall time is drawn from 3 to 4 s, so the rock must still fly at 2.95 s and be gone at
    // 4.05 s.
    h().seconds(2.95);
    EXPECT_FALSE(m->isFreeze);
    h().seconds(1.1);
    EXPECT_TRUE(m->isFreeze) << "off the bottom within 4 s";
    const auto& c1 = level->enemiesCollection_squadron_1;
    EXPECT_EQ(std::count(c1.begin(), c1.end(), m), 0) << "it leaves the collection uncounted";
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0);

    // The old level ends before the logging stage takes its place, so the hits below reach the new
    // log alone.
    h().endLevel();
    auto log = AStage::create<KillLog>();
    ASSERT_TRUE(log);
    PlayFieldLinks::setStage(log);
    std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
    struct Case {
        float fromCentre; ///< units, on the bullet's left edge
        bool bonus;
    };
    // Both ends of the band belong to it: 20 units either side earn the bonus and 21 do not. At 70
    // the hit is still a kill, just without the bonus.
    for (const Case& c : {Case{0, true}, Case{20, true}, Case{-20, true}, Case{21, false}, Case{-21, false},
                          Case{70, false}}) {
        SCOPED_TRACE(c.fromCentre);
        auto rock = AssetModel_Mars::get_Meteorite();
        rock->unfreezePoint = {units(400), units(300)};
        rock->unfreeze();
        log->wrapperMiddle->addChild(rock);
        PoolObject probe;
        // The empty deleter keeps the shared pointer from freeing an object on the stack. The
        // probe leaves its parent before its scope ends, so the container holds no dangling
        // pointer.
        auto shared = std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {});
        log->wrapperMiddle->addChild(shared);
        probe.setX(rock->x() + rock->objectWidth / 2.f + units(c.fromCentre));
        probe.setY(rock->y());
        // Cleared for each case, so the single entry expected below belongs to this hit.
        log->kills.clear();
        rock->checkHit(probe);
        probe.removeFromParent();
        ASSERT_EQ(log->kills.size(), 1u);
        EXPECT_EQ(log->kills[0], c.bonus);
        rock->freeze();
    }
}
