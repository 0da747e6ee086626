// Neptune's three-hit warrior: its 20 looks ("warrior-4-start" as its downward picture), scaled to
// 190 units wide with a 130-unit explosion and the hit flash, its height from the art, the hit box
// fixed by the width, the hit rule (three hits, two for an escort preset to 1, one on "spawn",
// never two kills for one hit), the flash ended by a change of look, and its two shorter drops.
#include "game/view/game/stage/neptune/NeptuneFixture.h"
#include "support/playfield/KillLog.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"
#include "platform/Random.h"

using namespace neptune_test;

namespace {

using playfield::KillLog;

const engine::DisplayObject* look(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

class NeptuneThreeHit : public NeptuneTest {
protected:
    void SetUp() override {
        NeptuneTest::SetUp();
        log = killLog();
        ASSERT_TRUE(log);
        log->destroysKilled = true;
        shipAside();
        A::initialize_Warrior_4_Pool(18);
        A::initialize_Bullet_Warrior_Pool(40);
    }
    /// The next warrior in squadron 1's formation at (x, y) units, showing `shown`.
    std::shared_ptr<neptune::Warrior_4> laid(float x, float y, const std::string& shown) {
        auto w = A::get_Warrior_4();
        w->unfreezePoint = {units(x), units(y)};
        w->unfreeze();
        w->showState("invisible");
        log->squadron_1_container->addChild(w);
        log->enemiesCollection_squadron_1.push_back(w);
        w->showState(shown);
        return w;
    }
    /// One player bullet meeting the warrior, as a level reports it.
    void hit(neptune::Warrior_4& w) {
        w.isCollision = true;
        w.onHit();
    }
    std::shared_ptr<KillLog> log;
};

} // namespace

TEST_F(NeptuneThreeHit, LooksSizesAndHitBox) {
    auto w = A::get_Warrior_4();
    std::vector<std::string> names;
    for (const auto& v : w->views)
        names.push_back(v->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"up",         "right",        "down",        "left",
                                        "right-up",   "right-down",   "left-up",     "left-down",
                                        "spawn",      "patrol-right", "patrol-left", "boost-right",
                                        "boost-down", "boost-left",   "boost-up",    "rotation-swoop",
                                        "fly-right",  "fly-left",     "explosion",   "custom-explosion"}));
    EXPECT_DOUBLE_EQ(w->dropRate, 0.2);
    EXPECT_FLOAT_EQ(w->objectWidth, units(190));
    EXPECT_NEAR(w->objectHeight, look(*w, "fly-left")->height(), 0.01f) << "the height follows the art";
    for (const auto& v : w->views) {
        if (v->name() == "explosion")
            continue;
        EXPECT_NEAR(v->width(), units(190), 0.01f) << v->name() << ": 190 units wide";
    }
    // The downward picture stands in for "down", "spawn" and frames of the boost and the swoop.
    const auto start = A::AM->getTexture("warrior-4-start");
    for (const char* n : {"down", "spawn"})
        EXPECT_NEAR(look(*w, n)->height(), units(190) * start->height() / start->width(), 0.05f) << n;
    EXPECT_FALSE(dynamic_cast<const engine::MovieClip*>(look(*w, "spawn"))) << "a still picture";
    struct Clip {
        const char* name;
        float fps;
        bool loop;
        std::size_t frames;
    };
    const std::size_t boomFrames = A::AM->getTextures("phoenix2-explosion-").size();
    for (const Clip& c : {Clip{"boost-down", 8, true, 2}, Clip{"boost-right", 8, true, 2},
                          Clip{"rotation-swoop", 10, true, 7}, Clip{"explosion", 8, false, boomFrames},
                          Clip{"custom-explosion", 12, false, boomFrames}}) {
        const auto* clip = dynamic_cast<const engine::MovieClip*>(look(*w, c.name));
        ASSERT_TRUE(clip) << c.name;
        EXPECT_FLOAT_EQ(clip->fps(), c.fps) << c.name;
        EXPECT_EQ(clip->loop(), c.loop) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(clip->numFrames()), c.frames) << c.name;
    }
    EXPECT_NEAR(look(*w, "explosion")->height(), units(130), 0.01f);
    EXPECT_FLOAT_EQ(look(*w, "explosion")->x(), 0.f);
    EXPECT_NEAR(look(*w, "custom-explosion")->x(), 0.f, 0.01f);
    EXPECT_NEAR(look(*w, "custom-explosion")->y(), units(30), 0.01f);
    // The hit box: x 55 to 135, y 65 to 125 units, whatever the height of the art.
    EXPECT_NEAR(w->quadBounds->x(), units(55), 0.01f);
    EXPECT_NEAR(w->quadBounds->y(), units(65), 0.01f);
    EXPECT_NEAR(w->quadBounds->width(), units(80), 0.01f);
    EXPECT_NEAR(w->quadBounds->height(), units(60), 0.01f);
}

// The hit rule as a table: the count the warrior starts from, the look it shows, and the hit on
// which it dies; every hit before that flashes and leaves it hittable; the kill is reported once.
TEST_F(NeptuneThreeHit, HitsUntilTheKill) {
    struct Case {
        const char* why;
        int preset;
        const char* shown;
        int killingHit;
    };
    for (const Case& c :
         {Case{"fresh", 0, "patrol-right", 3}, Case{"escort preset to 1", 1, "patrol-left", 2},
          Case{"entering in spawn", 0, "spawn", 1}}) {
        SCOPED_TRACE(c.why);
        log->kills.clear();
        auto w = laid(400, 300, c.shown);
        w->hitCount = c.preset;
        for (int i = 1; i < c.killingHit; ++i) {
            hit(*w);
            EXPECT_TRUE(log->kills.empty()) << "hit " << i;
            EXPECT_FALSE(w->isCollision) << "hit " << i << " leaves it hittable";
            EXPECT_TRUE(w->isFlashing()) << "hit " << i << " flashes";
            EXPECT_EQ(w->state, c.shown) << "the look stays under the flash";
            h().seconds(0.2);
        }
        hit(*w);
        ASSERT_EQ(log->kills.size(), 1u) << "one kill for the killing hit";
        EXPECT_EQ(log->kills[0].enemy.get(), w.get());
        EXPECT_TRUE(w->isCollision) << "a killed warrior stays marked";
        EXPECT_FALSE(w->isFlashing()) << "no flash over the explosion";
        EXPECT_EQ(w->state, "explosion");
        h().seconds(3.0);
        EXPECT_TRUE(w->isFreeze) << "parked at the explosion's end";
        EXPECT_EQ(w->hitCount, 0);
    }
}

// "spawn" shown at the third hit would meet both kill rules; it still reports one kill.
TEST_F(NeptuneThreeHit, SpawnAtTheThirdHitIsOneKill) {
    auto w = laid(400, 300, "patrol-right");
    hit(*w);
    hit(*w);
    w->showState("spawn");
    hit(*w);
    EXPECT_EQ(log->kills.size(), 1u);
}

// An escort preset to 1, killed, parked and handed out again needs its full three hits.
TEST_F(NeptuneThreeHit, AReusedWarriorNeedsItsFullHitsAgain) {
    auto w = laid(400, 300, "patrol-right");
    w->hitCount = 1;
    hit(*w);
    hit(*w);
    ASSERT_EQ(log->kills.size(), 1u);
    w->freeze();
    for (int i = 0; i < 17; ++i)
        A::get_Warrior_4();
    auto again = laid(400, 300, "patrol-left");
    ASSERT_EQ(again, w) << "the pool of 18 comes round to it";
    EXPECT_EQ(again->hitCount, 0);
    EXPECT_FALSE(again->isCollision);
    hit(*again);
    hit(*again);
    EXPECT_EQ(log->kills.size(), 1u);
    hit(*again);
    EXPECT_EQ(log->kills.size(), 2u);
}

// The flash plays once over the look and takes itself off; a change of look ends it at once, so
// the new look shows alone.
TEST_F(NeptuneThreeHit, TheHitFlash) {
    auto w = laid(400, 300, "patrol-right");
    hit(*w);
    ASSERT_TRUE(w->isFlashing());
    EXPECT_EQ(w->view->numChildren(), 2);
    h().seconds(A::AM->getTextures("phoenix2-explosion-").size() / 12.0 + 0.1);
    EXPECT_FALSE(w->isFlashing()) << "its end takes it off";
    EXPECT_EQ(w->view->numChildren(), 1);
    hit(*w);
    ASSERT_TRUE(w->isFlashing());
    w->showState("boost-up");
    EXPECT_FALSE(w->isFlashing());
    ASSERT_EQ(w->view->numChildren(), 1);
    EXPECT_EQ(w->view->getChildAt(0)->name(), "boost-up");
}

// Paths 1 and 2 drop 7 widths (1330 units) where the shared tables drop 9 and 8; the next step
// of path 2 is the shared 3 widths (570 units); every other step is the shared table's.
TEST_F(NeptuneThreeHit, TheTwoShorterDrops) {
    auto w = A::get_Warrior_4();
    struct Case {
        int path;
        std::size_t step;
        float widths;
    };
    for (const Case& c : {Case{1, 3, 7}, Case{2, 2, 7}, Case{2, 3, 3}}) {
        SCOPED_TRACE(std::to_string(c.path) + "_" + std::to_string(c.step));
        const RouteTable& mine = *w->attackPath(c.path);
        const RouteTable& shared = *PhoenixPaths::path(c.path);
        ASSERT_EQ(mine.size(), shared.size());
        EXPECT_EQ(mine[c.step].y.amount.unit, RouteAmount::Unit::KindWidth);
        EXPECT_FLOAT_EQ(mine[c.step].y.amount.min, c.widths);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            if ((c.path == 1 && i == 3) || (c.path == 2 && i == 2))
                continue; // the two shortened drops
            EXPECT_FLOAT_EQ(mine[i].y.amount.min, shared[i].y.amount.min) << "step " << i;
            EXPECT_FLOAT_EQ(mine[i].x.amount.min, shared[i].x.amount.min) << "step " << i;
        }
    }

    // Flown: path 1's 1.6 s drop, from the end of its first three steps (0.2 s), covers 1330 units.
    auto f = laid(600, 100, "patrol-right");
    f->removeFromParent();
    log->squadron_1_separate_container->addChild(f);
    f->inSquadron = false;
    f->attack1_start();
    while (f->state != "boost-down")
        h().frames(1);
    const float top = f->y();
    while (f->state == "boost-down")
        h().frames(1);
    EXPECT_NEAR(f->y() - top, units(1330) + units(20), units(40)) << "7 widths, and the next step's start";
}

// It fires by the fire-on-state rule, from the top centre of its look holder, and nothing once
// it is parked.
TEST_F(NeptuneThreeHit, ShotsByTheFireOnStateRule) {
    auto w = laid(400, 300, "patrol-right");
    auto& shots = log->bulletSpawner->collection;
    int tries = 0;
    for (unsigned s = 1; shots.empty() && tries < 200; ++s, ++tries) {
        platform::Random::game().seed(s);
        w->showState("rotation-swoop");
    }
    ASSERT_FALSE(shots.empty()) << "a swoop fires with chance 0.5";
    const engine::Point top = log->globalToLocal(w->localToGlobal({w->view->width() / 2.f, 0.f}));
    EXPECT_EQ(shots.back()->id, ModelLocator::BULLET_WARRIOR_NEPTUNE);
    EXPECT_NEAR(shots.back()->x(), top.x, 0.5f);
    EXPECT_NEAR(shots.back()->y(), top.y, 0.5f);
    for (auto& b : std::vector<std::shared_ptr<PoolObject>>(shots))
        b->freeze();
    w->freeze();
    for (int i = 0; i < 50; ++i)
        w->showState("rotation-swoop");
    h().seconds(0.5);
    EXPECT_TRUE(shots.empty()) << "a parked warrior fires nothing";
}
