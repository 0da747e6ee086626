// Neptune's two phoenix-path warriors: their 19 looks scaled to the class width in height, their
// nominal sizes and hit boxes, the fire-on-state chances with the Neptune bullet, a parked warrior
// firing nothing, the kill with its sound, and the long moves of a path measured in the class's
// own width while the short moves stay the same.
#include "game/view/game/stage/neptune/NeptuneFixture.h"
#include "support/SoundCount.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/Texture.h"
#include "platform/Random.h"

#include <functional>

using namespace neptune_test;

namespace {

const engine::DisplayObject* look(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

struct Kind {
    const char* name;
    const char* prefix;
    float width, height, boxWidth, boxHeight, boxTop;
    std::function<std::shared_ptr<PhoenixEnemy>()> get;
};

std::vector<Kind> kinds() {
    return {{"Warrior_2", "phoenix2-", 148, 140, 120, 100, 24,
             [] { return std::static_pointer_cast<PhoenixEnemy>(A::get_Warrior_2()); }},
            {"Warrior_3", "warrior-3-", 120, 90, 70, 50, 35,
             [] { return std::static_pointer_cast<PhoenixEnemy>(A::get_Warrior_3()); }}};
}

class NeptunePhoenixWarriors : public NeptuneTest {
protected:
    void SetUp() override {
        NeptuneTest::SetUp();
        level = testLevel();
        level->isShieldActive = true;
        shipAside();
        A::initialize_Warrior_2_Pool(2);
        A::initialize_Warrior_3_Pool(2);
        A::initialize_Bullet_Warrior_Pool(40);
    }
    /// A warrior out of the formation at (x, y) units.
    std::shared_ptr<PhoenixEnemy> inPlay(const Kind& k, float x, float y) {
        auto p = k.get();
        p->unfreezePoint = {units(x), units(y)};
        p->unfreeze();
        p->showState("patrol-right");
        level->squadron_1_separate_container->addChild(p);
        p->inSquadron = false;
        return p;
    }
    int takeShots() {
        auto shots = level->bulletSpawner->collection;
        for (auto& s : shots) {
            EXPECT_EQ(s->id, ModelLocator::BULLET_WARRIOR_NEPTUNE);
            s->freeze();
        }
        return static_cast<int>(shots.size());
    }
    int plays(const std::string& sound) { return support::timesPlayed(*h().engine().audioBackend(), sound); }
    std::shared_ptr<playfield::TestLevel> level;
};

} // namespace

TEST_F(NeptunePhoenixWarriors, LooksSizesAndHitBoxes) {
    const std::vector<std::string> names = {"up",         "right",        "down",        "left",
                                            "right-up",   "right-down",   "left-up",     "left-down",
                                            "spawn",      "patrol-right", "patrol-left", "boost-right",
                                            "boost-down", "boost-left",   "boost-up",    "rotation-swoop",
                                            "fly-right",  "fly-left",     "explosion"};
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto p = k.get();
        std::vector<std::string> got;
        for (const auto& v : p->views)
            got.push_back(v->name());
        EXPECT_EQ(got, names);
        EXPECT_TRUE(p->isFreeze);
        EXPECT_DOUBLE_EQ(p->dropRate, 0.2);
        EXPECT_FLOAT_EQ(p->objectWidth, units(k.width));
        EXPECT_FLOAT_EQ(p->objectHeight, units(k.height));
        for (const auto& v : p->views)
            EXPECT_NEAR(v->height(), units(k.width), 0.01f) << v->name() << ": every look is WIDTH tall";
        const auto tex = A::AM->getTexture(std::string(k.prefix) + "left-down");
        EXPECT_NEAR(look(*p, "left-down")->width(), units(k.width) * tex->width() / tex->height(), 0.05f)
            << "the kind's own textures";
        const auto* boom = dynamic_cast<const engine::MovieClip*>(look(*p, "explosion"));
        ASSERT_TRUE(boom);
        EXPECT_FALSE(boom->loop());
        EXPECT_FLOAT_EQ(boom->fps(), 8.f);
        EXPECT_EQ(static_cast<std::size_t>(boom->numFrames()),
                  A::AM->getTextures("phoenix2-explosion-").size());
        ASSERT_TRUE(p->quadBounds);
        EXPECT_NEAR(p->quadBounds->width(), units(k.boxWidth), 0.01f);
        EXPECT_NEAR(p->quadBounds->height(), units(k.boxHeight), 0.01f);
        EXPECT_NEAR(p->quadBounds->y(), units(k.boxTop), 0.01f);
        EXPECT_NEAR(p->quadBounds->x() + units(k.boxWidth / 2), boom->width() / 2.f, 0.01f)
            << "centred on the explosion";
        struct Clip {
            const char* name;
            float fps;
            bool loop;
            std::size_t frames;
        };
        for (const Clip& c :
             {Clip{"spawn", 12, false, A::AM->getTextures(std::string(k.prefix) + "down").size()},
              Clip{"boost-right", 8, true, 2}, Clip{"boost-up", 8, true, 2},
              Clip{"rotation-swoop", 10, true, 7}}) {
            const auto* clip = dynamic_cast<const engine::MovieClip*>(look(*p, c.name));
            ASSERT_TRUE(clip) << c.name;
            EXPECT_FLOAT_EQ(clip->fps(), c.fps) << c.name;
            EXPECT_EQ(clip->loop(), c.loop) << c.name;
            EXPECT_EQ(static_cast<std::size_t>(clip->numFrames()), c.frames) << c.name;
        }
    }
}

// "rotation-swoop": a shot with 0.5, doubled 0.3 s later with 0.5; "boost-right": 0.2; any
// other look none. Every showing draws, the same look twice in a row included.
TEST_F(NeptunePhoenixWarriors, FireOnStateChances) {
    platform::Random::game().seed(5);
    struct Case {
        const char* state;
        int firstLo, firstHi; ///< of 400
    };
    for (const Kind& k : kinds()) {
        auto p = inPlay(k, 500, 300);
        for (const Case& c : {Case{"rotation-swoop", 170, 230}, Case{"boost-right", 55, 105},
                              Case{"boost-up", 0, 0}, Case{"fly-left", 0, 0}}) {
            SCOPED_TRACE(std::string(k.name) + " " + c.state);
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
        p->fire();
        EXPECT_EQ(takeShots(), 0) << "a parked warrior fires nothing";
    }
}

// A shot leaves from the top centre of the look shown; the kill plays its explosion with
// "enemy-destroy", and the explosion's end parks the warrior.
TEST_F(NeptunePhoenixWarriors, ShotsAndTheKill) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto p = inPlay(k, 400, 500);
        p->fire();
        ASSERT_EQ(level->bulletSpawner->collection.size(), 1u);
        auto shot = level->bulletSpawner->collection.back();
        const engine::Point top = level->globalToLocal(p->localToGlobal({p->view->width() / 2.f, 0.f}));
        EXPECT_NEAR(shot->x(), top.x, 0.5f);
        EXPECT_NEAR(shot->y(), top.y, 0.5f);
        takeShots();

        const int booms = plays("enemy-destroy");
        p->destroy();
        EXPECT_EQ(p->state, "explosion");
        EXPECT_EQ(plays("enemy-destroy"), booms + 1);
        h().seconds(3.0);
        EXPECT_TRUE(p->isFreeze) << "the explosion's end parks it";
    }
}

// Path 1 flown by each class: its long moves (9 widths down, 2 widths left) follow the class's
// WIDTH; its short moves (76 units left, all in all) are the same for both.
TEST_F(NeptunePhoenixWarriors, LongMovesFollowTheClassWidth) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto p = inPlay(k, 800, 100);
        const engine::Point from = p->localToGlobal({0.f, 0.f});
        p->attack1_start();
        int frames = 0;
        while (p->parent() != level->squadron_1_container.get() && frames < 900) {
            h().frames(1);
            ++frames;
        }
        ASSERT_EQ(p->state, "boost-up") << "path 1 turns home in boost-up";
        const engine::Point to = p->localToGlobal({0.f, 0.f});
        EXPECT_NEAR(to.y - from.y, units(9 * k.width), 1.5f);
        EXPECT_NEAR(to.x - from.x, units(-76 - 2 * k.width), 1.5f);
        p->freeze();
    }
}

// Paths 2 and 6 turn home in "rotation-swoop", which makes its fire draw at that moment; path 7
// turns home in "fly-left". Each path ends in the stage's return to the formation.
TEST_F(NeptunePhoenixWarriors, PathsEndInTheirLookAndTheReturn) {
    struct Case {
        int path;
        const char* last;
    };
    for (const Case& c :
         {Case{2, "rotation-swoop"}, Case{3, "boost-up"}, Case{6, "rotation-swoop"}, Case{7, "fly-left"}}) {
        auto p = inPlay(kinds()[1], 800, 100);
        SCOPED_TRACE(c.path);
        switch (c.path) {
        case 2:
            p->attack2_start();
            break;
        case 3:
            p->attack3_start();
            break;
        case 6:
            p->attack6_start();
            break;
        default:
            p->attack7_start();
        }
        int frames = 0;
        while (p->parent() != level->squadron_1_container.get() && frames < 1200) {
            h().frames(1);
            ++frames;
        }
        EXPECT_EQ(p->state, c.last);
        h().seconds(5.0);
        EXPECT_TRUE(p->inSquadron);
        EXPECT_NEAR(p->x(), units(800), 0.5f);
        EXPECT_NEAR(p->y(), units(100), 0.5f);
        p->freeze();
        takeShots();
    }
}
