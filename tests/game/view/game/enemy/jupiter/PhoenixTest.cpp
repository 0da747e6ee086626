// The two Jupiter phoenixes: their 19 looks and sizes, the hit box centred on the explosion,
// the fire-on-state chances, a path flown on a real phoenix back into its slot, and one phoenix
// sent out twice flying one path.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

using namespace jupiter_test;

namespace {

class JupiterPhoenix : public JupiterTest {
protected:
    template <class P> std::shared_ptr<P> inPlay(std::shared_ptr<P> p, float x, float y) {
        auto level = PlayFieldLinks::stage();
        p->unfreezePoint = {units(x), units(y)};
        p->unfreeze();
        p->showState("patrol-right");
        level->squadron_1_separate_container->addChild(p);
        p->inSquadron = false;
        return p;
    }
    static int takeShots() {
        auto stage = PlayFieldLinks::stage();
        auto shots = stage->bulletSpawner->collection;
        for (auto& s : shots)
            s->freeze();
        return static_cast<int>(shots.size());
    }
};

const engine::DisplayObject* look(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

} // namespace

TEST_F(JupiterPhoenix, LooksSizesAndHitBox) {
    AssetModel_Jupiter::initialize_Warrior_1_Pool(1);
    AssetModel_Jupiter::initialize_Warrior_2_Pool(1);
    const std::vector<std::string> names = {"up",         "right",        "down",        "left",
                                            "right-up",   "right-down",   "left-up",     "left-down",
                                            "spawn",      "patrol-right", "patrol-left", "boost-right",
                                            "boost-down", "boost-left",   "boost-up",    "rotation-swoop",
                                            "fly-right",  "fly-left",     "explosion"};
    struct Case {
        PhoenixEnemy* p;
        const char* prefix;
        double dropRate;
    };
    auto p1 = AssetModel_Jupiter::get_Warrior_1();
    auto p2 = AssetModel_Jupiter::get_Warrior_2();
    for (const Case& c : {Case{p1.get(), "phoenix1-", 0.1}, Case{p2.get(), "phoenix2-", 0.2}}) {
        SCOPED_TRACE(c.prefix);
        std::vector<std::string> got;
        for (const auto& v : c.p->views)
            got.push_back(v->name());
        EXPECT_EQ(got, names);
        EXPECT_DOUBLE_EQ(c.p->dropRate, c.dropRate);
        EXPECT_FLOAT_EQ(c.p->objectWidth, units(148));
        EXPECT_FLOAT_EQ(c.p->objectHeight, units(140));
        for (const auto& v : c.p->views)
            EXPECT_NEAR(v->height(), units(148), 0.01f) << v->name() << ": every look is WIDTH tall";
        // The textures of the kind's own prefix.
        const auto tex = AssetModel_Jupiter::AM->getTexture(std::string(c.prefix) + "left-down");
        EXPECT_NEAR(look(*c.p, "left-down")->width(), units(148) * tex->width() / tex->height(), 0.05f);
        const auto* boom = dynamic_cast<const engine::MovieClip*>(look(*c.p, "explosion"));
        ASSERT_TRUE(boom);
        EXPECT_FALSE(boom->loop());
        EXPECT_FLOAT_EQ(boom->fps(), 8.f);
        EXPECT_EQ(static_cast<std::size_t>(boom->numFrames()),
                  AssetModel_Jupiter::AM->getTextures("phoenix2-explosion-").size());
        // The hit box: 120 x 100 units, centred on the explosion, 24 units below the top.
        ASSERT_TRUE(c.p->quadBounds);
        EXPECT_NEAR(c.p->quadBounds->width(), units(120), 0.01f);
        EXPECT_NEAR(c.p->quadBounds->height(), units(100), 0.01f);
        EXPECT_NEAR(c.p->quadBounds->y(), units(24), 0.01f);
        EXPECT_NEAR(c.p->quadBounds->x() + units(60), boom->width() / 2.f, 0.01f);
        struct Clip {
            const char* name;
            float fps;
            bool loop;
            std::size_t frames;
        };
        for (const Clip& k :
             {Clip{"spawn", 12, false,
                   AssetModel_Jupiter::AM->getTextures(std::string(c.prefix) + "down").size()},
              Clip{"boost-right", 8, true, 2}, Clip{"rotation-swoop", 10, true, 7}}) {
            const auto* clip = dynamic_cast<const engine::MovieClip*>(look(*c.p, k.name));
            ASSERT_TRUE(clip) << k.name;
            EXPECT_FLOAT_EQ(clip->fps(), k.fps) << k.name;
            EXPECT_EQ(clip->loop(), k.loop) << k.name;
            EXPECT_EQ(static_cast<std::size_t>(clip->numFrames()), k.frames) << k.name;
        }
    }
}

// "rotation-swoop": no shot, one or two with 0.5, 0.25, 0.25; "boost-right": 0.8, 0.1, 0.1.
TEST_F(JupiterPhoenix, FireOnStateChances) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Jupiter::initialize_Warrior_2_Pool(1);
    AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    platform::Random::game().seed(9);
    auto p = inPlay(AssetModel_Jupiter::get_Warrior_2(), 500, 300);
    struct Case {
        const char* state;
        int firstLo, firstHi; ///< of 400
    };
    for (const Case& c :
         {Case{"rotation-swoop", 170, 230}, Case{"boost-right", 55, 105}, Case{"boost-up", 0, 0}}) {
        SCOPED_TRACE(c.state);
        int first = 0, second = 0;
        for (int i = 0; i < 400; ++i) {
            p->showState(c.state);
            first += takeShots();
            h().seconds(0.35);
            second += takeShots();
        }
        EXPECT_GE(first, c.firstLo);
        EXPECT_LE(first, c.firstHi);
        if (c.firstHi > 0) {
            EXPECT_GE(second, first / 2 - 25) << "half the shots are doubled";
            EXPECT_LE(second, first / 2 + 25);
        } else {
            EXPECT_EQ(second, 0);
        }
    }
    p->freeze();
    for (int i = 0; i < 50; ++i)
        p->showState("rotation-swoop");
    EXPECT_EQ(takeShots(), 0) << "a parked phoenix fires nothing";
}

// Path 3 played on Phoenix2 (the path its levels use): 6.04 s of moves, then the return flies
// it back to its slot. A kill on the way stops it.
TEST_F(JupiterPhoenix, APathFliesAndRejoinsTheFormation) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Jupiter::initialize_Warrior_2_Pool(2);
    AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    auto p = inPlay(AssetModel_Jupiter::get_Warrior_2(), 600, 200);
    const engine::Point start = p->localToGlobal({0.f, 0.f});
    p->attack3_start();
    h().seconds(5.7);
    EXPECT_EQ(p->state, "fly-left");
    // The path's net move, read as the last step shows its look: 20 + 100 + 20 + 20 + 20 units
    // and -1 W across (legs of -1.5, +1, -1.5, +1, -1.5, +1.5, -1, +1.5, -1, +1.5, -1 W), and
    // 20 units and 4 W down (2, 2, 1.5, 2, 1.5, 2 W down, then 1, 2, 1, 2, 1 W up).
    int frames = 0;
    while (p->state != "boost-up" && frames < 120) {
        h().frames(1);
        ++frames;
    }
    ASSERT_EQ(p->state, "boost-up");
    const engine::Point end = p->localToGlobal({0.f, 0.f});
    EXPECT_NEAR(end.x - start.x, units(180 - 148), 1.5f);
    EXPECT_NEAR(end.y - start.y, units(20 + 4 * 148), 1.5f);
    h().seconds(0.3);
    EXPECT_EQ(p->parent(), level->squadron_1_container.get());
    h().seconds(3.0);
    EXPECT_TRUE(p->inSquadron);
    EXPECT_NEAR(p->x(), units(600), 0.5f);
    EXPECT_NEAR(p->y(), units(200), 0.5f);

    auto k = inPlay(AssetModel_Jupiter::get_Warrior_2(), 600, 200);
    k->attack3_start();
    h().seconds(1.0);
    k->destroy();
    const float x = k->x(), y = k->y();
    h().seconds(0.5);
    EXPECT_EQ(k->x(), x);
    EXPECT_EQ(k->y(), y);
}

// Sent out twice (a separation may draw the same member twice): the second start cancels the
// first path at once, so the phoenix flies path 1 alone and its net move is path 1's.
TEST_F(JupiterPhoenix, APhoenixSentOutTwiceFliesOnePath) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Jupiter::initialize_Warrior_1_Pool(1);
    AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    auto p = inPlay(AssetModel_Jupiter::get_Warrior_1(), 800, 100);
    p->attack1_start();
    h().frames(1);
    const engine::Point from = p->localToGlobal({0.f, 0.f});
    p->attack1_start();
    int frames = 0;
    while (p->parent() != level->squadron_1_container.get() && frames < 600) {
        h().frames(1);
        ++frames;
    }
    ASSERT_EQ(p->state, "boost-up") << "the return begins on the last look";
    // 4.73 s of steps; each of the 31 steps may start up to a frame late.
    EXPECT_GE(frames / 60.0, 4.73 - 0.02) << "the second start's path alone, from its start";
    EXPECT_LE(frames / 60.0, 4.73 + 31 / 60.0);
    const engine::Point to = p->localToGlobal({0.f, 0.f});
    // Path 1: -76 units - 2 W across, 9 W down.
    EXPECT_NEAR(to.y - from.y, units(9 * 148), 1.5f);
    EXPECT_NEAR(to.x - from.x, units(-76 - 2 * 148), 1.5f);
}
