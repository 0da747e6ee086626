// Neptune's wide egg-born bird: its looks and boxes, the egg-born life with its 4 s egg, the hit
// zones of its narrow centre band, the wing masks and boxes, the sixth wing hit that kills (one
// kill, no flash), the glancing hits, the dive and its shot, and parking that makes a new bird.
#include "game/view/game/stage/neptune/NeptuneFixture.h"
#include "support/SoundCount.h"
#include "support/playfield/KillLog.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Random.h"

#include <cmath>

using namespace neptune_test;

namespace {

using playfield::KillLog;

const engine::DisplayObject* look(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

/// Seeds the game's generator so that its next draw of chance 0.95 comes out as `placed`.
void nextHitPlaced(bool placed) {
    for (unsigned s = 1;; ++s) {
        platform::Random::game().seed(s);
        if (platform::Random::game().boolean(0.95) == placed) {
            platform::Random::game().seed(s);
            return;
        }
    }
}

class NeptuneBird : public NeptuneTest {
protected:
    void SetUp() override {
        NeptuneTest::SetUp();
        log = killLog();
        ASSERT_TRUE(log);
        A::initialize_Warrior_1_Pool(3);
        A::initialize_Bullet_Warrior_Pool(30);
    }

    /// A bird in squadron 1's formation at (x, y) units, showing `shown`.
    std::shared_ptr<neptune::Warrior_1> laid(float x, float y, const std::string& shown) {
        auto b = A::get_Warrior_1();
        b->freeze();
        b->unfreezePoint = {units(x), units(y)};
        b->unfreeze();
        log->squadron_1_container->addChild(b);
        log->enemiesCollection_squadron_1.push_back(b);
        b->showState(shown);
        return b;
    }
    /// A hatched bird with its body box.
    std::shared_ptr<neptune::Warrior_1> hatched() {
        auto b = laid(300, 300, "patrol-normal");
        b->changeHitArea();
        return b;
    }
    /// A player bullet whose left edge stands `fromLeft` units from the bird's left edge; the
    /// level's part: both marked, `checkHit`. `placed` picks the 0.95 draw (else it glances).
    void hit(neptune::Warrior_1& b, float fromLeft, bool placed = true) {
        nextHitPlaced(placed);
        PoolObject probe;
        auto shared = std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {});
        log->wrapperMiddle->addChild(shared);
        const engine::Point at = b.localToGlobal({units(fromLeft), 0.f});
        probe.setX(at.x);
        probe.setY(at.y);
        b.isCollision = true;
        b.checkHit(probe);
        probe.removeFromParent();
    }
    /// The hit box along x in units of the bird's frame: left edge and width.
    static std::pair<float, float> boxX(const neptune::Warrior_1& b) {
        return {b.quadBounds->x() / units(1), b.quadBounds->width() / units(1)};
    }
    /// How often `sound` has played, and at which volume last.
    std::pair<int, float> plays(const std::string& sound) {
        auto& audio = dynamic_cast<engine::NullAudioBackend&>(*h().engine().audioBackend());
        std::pair<int, float> n{0, 0.f};
        for (const support::PlayedSound& p : support::soundsPlayed(audio))
            if (p.name == sound)
                n = {n.first + 1, p.volume};
        return n;
    }
    static bool flashing(const neptune::Warrior_1& b) {
        return b.view->getChildByName("custom-explosion") != nullptr;
    }

    std::shared_ptr<KillLog> log;
};

} // namespace

TEST_F(NeptuneBird, LooksSizesAndTheBuiltBox) {
    auto b = A::get_Warrior_1();
    std::vector<std::string> names;
    for (const auto& v : b->views)
        names.push_back(v->name());
    EXPECT_EQ(names, (std::vector<std::string>{"spawn", "egg", "born", "patrol-normal", "patrol-down",
                                               "patrol-up", "explosion"}));
    EXPECT_DOUBLE_EQ(b->dropRate, 0.4);
    EXPECT_DOUBLE_EQ(b->timeToBorn, 4.0);
    EXPECT_FLOAT_EQ(b->objectWidth, units(402));
    EXPECT_NEAR(b->objectHeight, look(*b, "spawn")->height(), 0.01f) << "H is the spawn look's height";
    for (const char* n : {"spawn", "egg", "born", "patrol-normal", "patrol-down", "patrol-up"})
        EXPECT_NEAR(look(*b, n)->width(), units(402), 0.01f) << n;
    struct Clip {
        const char* name;
        float fps;
        bool loop;
        const char* frames;
    };
    for (const Clip& k :
         {Clip{"spawn", 3, false, "warrior-1-egg"}, Clip{"egg", 3, true, "warrior-1-egg"},
          Clip{"born", 1, false, "warrior-1-born-"}, Clip{"explosion", 8, false, "phoenix2-explosion-"}}) {
        const auto* clip = dynamic_cast<const engine::MovieClip*>(look(*b, k.name));
        ASSERT_TRUE(clip) << k.name;
        EXPECT_FLOAT_EQ(clip->fps(), k.fps) << k.name;
        EXPECT_EQ(clip->loop(), k.loop) << k.name;
        EXPECT_EQ(static_cast<std::size_t>(clip->numFrames()), A::AM->getTextures(k.frames).size()) << k.name;
    }
    // The explosion: 130 units high, centred on the 402 x 140 box.
    const auto* boom = look(*b, "explosion");
    EXPECT_NEAR(boom->height(), units(130), 0.01f);
    EXPECT_NEAR(boom->x() + boom->width() / 2.f, units(201), 0.01f);
    EXPECT_NEAR(boom->y() + boom->height() / 2.f, units(70), 0.01f);
    // The built box: 40 x 60 units at (181, 40).
    EXPECT_NEAR(b->quadBounds->x(), units(181), 0.01f);
    EXPECT_NEAR(b->quadBounds->y(), units(40), 0.01f);
    EXPECT_NEAR(b->quadBounds->width(), units(40), 0.01f);
    EXPECT_NEAR(b->quadBounds->height(), units(60), 0.01f);
    EXPECT_TRUE(b->isFreeze) << "the pool parks it";
}

// Spawn (the egg frames once), egg held 4 s, birth, then "patrol-normal" with the body box: the
// look less 260 units across, less 50 down, centred.
TEST_F(NeptuneBird, TheEggBornLife) {
    auto b = laid(200, 300, "spawn");
    const double spawn = A::AM->getTextures("warrior-1-egg").size() / 3.0;
    const double born = A::AM->getTextures("warrior-1-born-").size() / 1.0;
    h().seconds(spawn + 0.05);
    EXPECT_EQ(b->state, "egg");
    h().seconds(3.9);
    EXPECT_EQ(b->state, "egg") << "the egg is held 4 s";
    h().seconds(0.15);
    EXPECT_EQ(b->state, "born");
    EXPECT_NEAR(b->quadBounds->width(), units(40), 0.01f) << "the built box until the birth ends";
    h().seconds(born + 0.05);
    ASSERT_EQ(b->state, "patrol-normal");
    const float lw = b->view->width(), lh = b->view->height();
    EXPECT_NEAR(b->quadBounds->x(), units(130), 0.05f);
    EXPECT_NEAR(b->quadBounds->width(), lw - units(260), 0.05f);
    EXPECT_NEAR(b->quadBounds->height(), lh - units(50), 0.05f);
    EXPECT_NEAR(b->quadBounds->y(), units(25), 0.05f);
}

// Where a bullet's left edge lands across a hatched bird, in units from its left edge (c = 201).
TEST_F(NeptuneBird, HitZonesOfTheNarrowBand) {
    enum Result { LeftWing, RightWing, Kill, Bonus };
    struct Case {
        float x;
        Result r;
    };
    const Case cases[] = {{0, LeftWing}, {180.5f, LeftWing},  {181, Bonus},
                          {201, Bonus},  {211, Bonus},        {211.5f, Kill},
                          {221, Kill},   {221.5f, RightWing}, {400, RightWing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto b = hatched();
        log->kills.clear();
        const int score = ModelLocator::score;
        const int bonusSounds = plays("bonus-hit-bird").first;
        hit(*b, c.x);
        EXPECT_EQ(plays("bonus-hit-bird").first, bonusSounds + (c.r == Bonus ? 1 : 0));
        if (c.r == Bonus) {
            EXPECT_FLOAT_EQ(plays("bonus-hit-bird").second, 0.7f);
        }
        switch (c.r) {
        case LeftWing:
        case RightWing:
            EXPECT_TRUE(log->kills.empty());
            EXPECT_FALSE(b->isCollision) << "a wing hit leaves the bird hittable";
            EXPECT_TRUE(flashing(*b));
            EXPECT_EQ(b->isLeftWing(), c.r != LeftWing);
            EXPECT_EQ(b->isRightWing(), c.r != RightWing);
            EXPECT_EQ(ModelLocator::score, score + 20);
            break;
        case Kill:
        case Bonus:
            ASSERT_EQ(log->kills.size(), 1u);
            EXPECT_EQ(log->kills[0].bonus, c.r == Bonus);
            EXPECT_EQ(ModelLocator::score, score) << "the level scores the kill";
            break;
        }
        b->freeze();
    }
}

TEST_F(NeptuneBird, AHitBeforeTheBirthIsANormalKillWherever) {
    for (const char* shown : {"spawn", "egg", "born"}) {
        for (float x : {10.f, 201.f, 390.f}) {
            SCOPED_TRACE(std::string(shown) + " at " + std::to_string(x));
            auto b = laid(300, 300, shown);
            log->kills.clear();
            const int score = ModelLocator::score;
            hit(*b, x, false);
            ASSERT_EQ(log->kills.size(), 1u);
            EXPECT_FALSE(log->kills[0].bonus);
            EXPECT_EQ(ModelLocator::score, score);
            b->destroy();
            h().seconds(10.0);
            EXPECT_NE(b->state, "patrol-normal") << "a killed egg never hatches";
            b->freeze();
        }
    }
}

// Wing states: one wing off masks from 20 units past the centre line and narrows the box to the
// other side (101 units wide); both off leave the 40-unit centre strip, which a further wing hit
// keeps; the regrowth comes 3 s after the last wing hit.
TEST_F(NeptuneBird, WingMasksBoxesAndRegrowth) {
    const float s = units(1);
    auto b = hatched();
    const float H = b->objectHeight / s;
    hit(*b, 50);
    EXPECT_NEAR(boxX(*b).first, 181, 0.05f);
    EXPECT_NEAR(boxX(*b).second, 101, 0.05f);
    EXPECT_NEAR(b->view->clipRect().x / s, 181, 0.05f);
    EXPECT_NEAR(b->view->clipRect().width / s, 402, 0.05f);
    EXPECT_NEAR(b->view->clipRect().height / s, H, 0.05f);
    h().seconds(2.0);
    hit(*b, 380);
    EXPECT_NEAR(boxX(*b).first, 181, 0.05f) << "the centre strip";
    EXPECT_NEAR(boxX(*b).second, 40, 0.05f);
    EXPECT_NEAR(b->view->clipRect().x / s, 181, 0.05f);
    EXPECT_NEAR(b->view->clipRect().width / s, 40, 0.05f);
    EXPECT_FALSE(b->isLeftWing());
    EXPECT_FALSE(b->isRightWing());
    h().seconds(1.0);
    hit(*b, 20);
    EXPECT_NEAR(boxX(*b).second, 40, 0.05f) << "the strip stays until the regrowth";
    EXPECT_NEAR(b->view->clipRect().width / s, 40, 0.05f);
    h().seconds(2.9);
    EXPECT_NEAR(boxX(*b).second, 40, 0.05f) << "each wing hit restarts the 3 s";
    h().seconds(0.2);
    EXPECT_NEAR(boxX(*b).first, 130, 0.05f) << "regrown: the body box";
    EXPECT_TRUE(b->view->clipRect().width <= 0.f) << "no mask";
    EXPECT_TRUE(b->isLeftWing() && b->isRightWing());
    b->freeze();

    // The right wing off a whole bird: it shows 0 to 221, its box spans 120 to 221.
    auto r = hatched();
    hit(*r, 300);
    EXPECT_NEAR(r->view->clipRect().x / s, 0, 0.05f);
    EXPECT_NEAR(r->view->clipRect().width / s, 221, 0.05f);
    EXPECT_NEAR(boxX(*r).first, 120, 0.05f);
    EXPECT_NEAR(boxX(*r).second, 101, 0.05f);
}

// Five wing hits never kill, even with regrowths between; the sixth of the life is one normal
// kill that still earns its 20 points, with no flash and the bird left marked.
TEST_F(NeptuneBird, TheSixthWingHitOfALifeKillsOnce) {
    auto b = hatched();
    const int score = ModelLocator::score;
    for (int i = 1; i <= 5; ++i) {
        hit(*b, i % 2 ? 30.f : 370.f);
        EXPECT_TRUE(log->kills.empty()) << i;
        EXPECT_EQ(b->wingHits(), i);
        h().seconds(3.5); // regrown
        ASSERT_TRUE(b->isLeftWing() && b->isRightWing());
    }
    EXPECT_EQ(ModelLocator::score, score + 100);
    hit(*b, 30);
    ASSERT_EQ(log->kills.size(), 1u);
    EXPECT_FALSE(log->kills[0].bonus);
    EXPECT_EQ(ModelLocator::score, score + 120);
    EXPECT_FALSE(flashing(*b)) << "no flash over a kill";
    EXPECT_TRUE(b->isCollision) << "a killed bird stays marked";
    EXPECT_TRUE(b->isLeftWing()) << "no mask after the killing hit";
    EXPECT_TRUE(b->view->clipRect().width <= 0.f);
}

// One hit in twenty glances off: the first earns 20 points and flashes, the second kills.
TEST_F(NeptuneBird, TheSecondGlancingHitKills) {
    auto b = hatched();
    const int score = ModelLocator::score;
    hit(*b, 201, false);
    EXPECT_TRUE(log->kills.empty());
    EXPECT_EQ(b->glancingHits(), 1);
    EXPECT_EQ(ModelLocator::score, score + 20);
    EXPECT_FALSE(b->isCollision);
    EXPECT_TRUE(flashing(*b));
    hit(*b, 201, false);
    ASSERT_EQ(log->kills.size(), 1u);
    EXPECT_FALSE(log->kills[0].bonus);
}

// A change of look ends a running hit flash, so a kill during the flash shows its explosion.
TEST_F(NeptuneBird, AChangeOfLookEndsTheFlash) {
    auto b = hatched();
    hit(*b, 30);
    ASSERT_TRUE(flashing(*b));
    b->destroy();
    EXPECT_EQ(b->state, "explosion");
    ASSERT_EQ(b->view->numChildren(), 1);
    EXPECT_EQ(b->view->getChildAt(0)->name(), "explosion");
}

// Killed within 3 s of a wing hit and parked, the bird comes back whole: both wings, no mask,
// the built box, counts 0 and a 4 s birth delay; its pending regrowth never runs.
TEST_F(NeptuneBird, ParkingMakesANewBird) {
    auto b = hatched();
    hit(*b, 50);
    hit(*b, 201, false);
    b->timeToBorn = 0.5;
    b->destroy();
    b->freeze();
    EXPECT_TRUE(b->isLeftWing() && b->isRightWing());
    EXPECT_EQ(b->wingHits(), 0);
    EXPECT_EQ(b->glancingHits(), 0);
    EXPECT_DOUBLE_EQ(b->timeToBorn, 4.0);
    EXPECT_TRUE(b->view->clipRect().width <= 0.f);
    EXPECT_NEAR(b->quadBounds->x(), units(181), 0.01f);
    EXPECT_NEAR(b->quadBounds->y(), units(40), 0.01f);
    EXPECT_NEAR(b->quadBounds->width(), units(40), 0.01f);
    h().seconds(3.5);
    EXPECT_NEAR(b->quadBounds->width(), units(40), 0.01f) << "no regrowth after parking";
}

// The dive: "patrol-down" straight down to the ship's y in 0.1 s per whole body height, then
// "patrol-up" back to the slot through the stage (0.15 s per whole bird width), and one shot
// within 2 s from the top centre of its look.
TEST_F(NeptuneBird, TheDiveAndItsShot) {
    auto b = laid(600, 200, "patrol-normal");
    const float H = b->objectHeight;
    shipAside(); // no ram at the bottom of the dive
    log->ship->setY(b->y() + 10.f * H);
    b->inSquadron = false;
    b->removeFromParent();
    log->squadron_1_separate_container->addChild(b);
    b->attack1_start();
    EXPECT_EQ(b->state, "patrol-down");
    h().seconds(0.95);
    EXPECT_EQ(b->state, "patrol-down");
    EXPECT_NEAR(b->y(), units(200) + 0.95f * 10.f * H, H * 0.2f) << "a linear drop";
    h().seconds(0.1);
    EXPECT_EQ(b->state, "patrol-up") << "ten body heights take 1 s";
    EXPECT_EQ(b->parent(), log->squadron_1_container.get()) << "back to the formation";
    h().seconds(2.0);
    EXPECT_TRUE(b->inSquadron);
    EXPECT_NEAR(b->y(), units(200), 0.5f);
    ASSERT_EQ(log->bulletSpawner->collection.size(), 1u) << "one shot after the dive";
    EXPECT_EQ(log->bulletSpawner->collection.back()->id, ModelLocator::BULLET_WARRIOR_NEPTUNE);
}

TEST_F(NeptuneBird, ADiveFromUnderHalfABodyIsInstantAndAParkedBirdFiresNothing) {
    auto b = laid(600, 200, "patrol-normal");
    shipAside();
    log->ship->setY(b->y() + 0.4f * b->objectHeight);
    b->inSquadron = false;
    b->removeFromParent();
    log->squadron_1_separate_container->addChild(b);
    b->attack1_start();
    h().frames(2);
    EXPECT_EQ(b->state, "patrol-up") << "0 s: the dive completes at once";
    b->freeze();
    h().seconds(2.5);
    EXPECT_TRUE(log->bulletSpawner->collection.empty()) << "the pending shot went with the parking";
    b->fire();
    EXPECT_TRUE(log->bulletSpawner->collection.empty());
}

// It fires in any look, from the top centre of the look shown.
TEST_F(NeptuneBird, AShotLeavesFromTheTopCentreOfItsLook) {
    for (const char* shown : {"egg", "patrol-normal"}) {
        SCOPED_TRACE(shown);
        auto b = laid(100, 300, shown);
        b->fire();
        ASSERT_FALSE(log->bulletSpawner->collection.empty());
        auto shot = log->bulletSpawner->collection.back();
        EXPECT_EQ(shot->id, ModelLocator::BULLET_WARRIOR_NEPTUNE);
        const engine::Point top = log->globalToLocal(b->localToGlobal({b->view->width() / 2.f, 0.f}));
        EXPECT_NEAR(shot->x(), top.x, 0.5f);
        EXPECT_NEAR(shot->y(), top.y, 0.5f);
        shot->freeze();
        b->freeze();
    }
}

// A dive shown on the egg leaves the birth pending: it still hatches into the body box. Shown on
// the spawn look, it stops the hatching there: the built box stays.
TEST_F(NeptuneBird, ALookShownDuringTheHatching) {
    auto egg = laid(300, 300, "spawn");
    h().seconds(A::AM->getTextures("warrior-1-egg").size() / 3.0 + 0.05);
    ASSERT_EQ(egg->state, "egg");
    egg->showState("patrol-down");
    h().seconds(4.0);
    EXPECT_EQ(egg->state, "born");
    h().seconds(A::AM->getTextures("warrior-1-born-").size() + 0.1);
    EXPECT_EQ(egg->state, "patrol-normal");
    EXPECT_NEAR(egg->quadBounds->x(), units(130), 0.05f);
    egg->freeze();

    auto early = laid(300, 300, "spawn");
    h().seconds(0.1);
    early->showState("patrol-down");
    h().seconds(10.0);
    EXPECT_EQ(early->state, "patrol-down");
    EXPECT_NEAR(early->quadBounds->width(), units(40), 0.01f);
}
