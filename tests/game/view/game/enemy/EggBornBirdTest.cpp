// The egg-born birds of Jupiter (pink and blue): their looks and boxes, the egg-born life, the
// hit zones, wing masks and regrowth, the early-kill points, glancing hits, parking that makes a
// new bird (the unborn box back, the birth cancelled) and the chase leg's targets on the screen
// wherever the group stands.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"

#include "engine/animation/Tween.h"

#include <cmath>
#include <functional>

using namespace jupiter_test;

namespace {

using planet_test::KillLog;

class Birds : public JupiterTest {
protected:
    void SetUp() override {
        JupiterTest::SetUp();
        parkPools();
        h().endLevel();
        log = AStage::create<KillLog>();
        ASSERT_TRUE(log);
        PlayFieldLinks::setStage(log);
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
        log->start();
        log->isShieldActive = true;
        AssetModel_Jupiter::initialize_Warrior_3_Pool(2);
        AssetModel_Jupiter::initialize_Warrior_4_Pool(2);
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
        group = std::make_shared<engine::Sprite>();
        log->wrapperMiddle->addChild(group);
    }

    struct Kind {
        const char* name;
        std::function<std::shared_ptr<EggBornBird>()> get;
    };
    static std::vector<Kind> kinds() {
        return {{"PinkBird",
                 [] { return std::static_pointer_cast<EggBornBird>(AssetModel_Jupiter::get_Warrior_4()); }},
                {"BlueBird",
                 [] { return std::static_pointer_cast<EggBornBird>(AssetModel_Jupiter::get_Warrior_3()); }}};
    }

    /// A bird of the kind laid out in the group at (x, y) units, showing `look`.
    std::shared_ptr<EggBornBird> laid(const Kind& k, float x, float y, const std::string& look) {
        auto b = k.get();
        b->freeze();
        b->unfreezePoint = {units(x), units(y)};
        b->unfreeze();
        group->addChild(b);
        b->showState(look);
        return b;
    }
    /// A hatched bird with its body box.
    std::shared_ptr<EggBornBird> hatched(const Kind& k) {
        auto b = laid(k, 300, 300, "patrol-normal");
        b->changeHitArea();
        return b;
    }

    /// Hits the bird with a bullet whose left edge stands `fromLeft` units from the bird's left
    /// edge; with `noGlance` the draw that could make it glance is forced to place it.
    void hit(EggBornBird& b, float fromLeft, bool noGlance = true) {
        if (noGlance) {
            // A seed whose first draw places the hit (chance 0.95).
            for (unsigned s = 1;; ++s) {
                platform::Random::game().seed(s);
                if (platform::Random::game().boolean(0.95)) {
                    platform::Random::game().seed(s);
                    break;
                }
            }
        }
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
    /// The bird's hit box along x, in units of the bird's frame.
    static std::pair<float, float> boxX(const EggBornBird& b) {
        const float s = units(1);
        return {b.quadBounds->x() / s, b.quadBounds->width() / s};
    }

    std::shared_ptr<KillLog> log;
    std::shared_ptr<engine::Sprite> group;
};

const engine::DisplayObject* look(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

} // namespace

TEST_F(Birds, LooksSizesAndTheUnbornBox) {
    struct Case {
        Kind kind;
        double dropRate;
        const char* prefix;
    };
    for (const Case& c : {Case{kinds()[0], 0.4, "pb"}, Case{kinds()[1], 0.3, "bb"}}) {
        SCOPED_TRACE(c.kind.name);
        auto b = c.kind.get();
        std::vector<std::string> names;
        for (const auto& v : b->views)
            names.push_back(v->name());
        EXPECT_EQ(names, (std::vector<std::string>{"spawn", "egg", "born", "patrol-normal", "explosion"}));
        EXPECT_DOUBLE_EQ(b->dropRate, c.dropRate);
        EXPECT_FLOAT_EQ(b->objectWidth, units(402));
        EXPECT_FLOAT_EQ(b->objectHeight, units(140));
        for (const char* n : {"spawn", "egg", "born", "patrol-normal"}) {
            EXPECT_NEAR(look(*b, n)->width(), units(402), 0.01f) << n;
            EXPECT_NEAR(look(*b, n)->height(), units(140), units(2)) << n << ": the art is the bird's box";
        }
        struct Clip {
            const char* name;
            float fps;
            bool loop;
            std::string prefix;
        };
        const std::string p = c.prefix;
        for (const Clip& k : {Clip{"spawn", 12, false, p + "-spawn"}, Clip{"egg", 4, true, p + "-egg-"},
                              Clip{"born", 8, false, p + "-born-"}}) {
            const auto* clip = dynamic_cast<const engine::MovieClip*>(look(*b, k.name));
            ASSERT_TRUE(clip) << k.name;
            EXPECT_FLOAT_EQ(clip->fps(), k.fps) << k.name;
            EXPECT_EQ(clip->loop(), k.loop) << k.name;
            EXPECT_EQ(static_cast<std::size_t>(clip->numFrames()),
                      AssetModel_Jupiter::AM->getTextures(k.prefix).size());
        }
        const auto* boom = look(*b, "explosion");
        EXPECT_NEAR(boom->height(), units(130), 0.01f);
        EXPECT_NEAR(boom->x() + boom->width() / 2.f, units(201), 0.01f);
        EXPECT_NEAR(boom->y() + boom->height() / 2.f, units(70), 0.01f);
        // The unborn box: 60 x 60 units at (171, 40).
        EXPECT_NEAR(b->quadBounds->x(), units(171), 0.01f);
        EXPECT_NEAR(b->quadBounds->y(), units(40), 0.01f);
        EXPECT_NEAR(b->quadBounds->width(), units(60), 0.01f);
        EXPECT_NEAR(b->quadBounds->height(), units(60), 0.01f);
        EXPECT_DOUBLE_EQ(b->timeToBorn, 3.0);
    }
}

// Spawn clip, egg for timeToBorn, birth clip, then the patrol look with the body box
// (402 - 150 by 140 - 50 units, centred).
TEST_F(Birds, TheEggBornLife) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto b = laid(k, 200, 300, "spawn");
        b->timeToBorn = 2.0;
        const double spawn =
            AssetModel_Jupiter::AM->getTextures(std::string(k.name[0] == 'P' ? "pb" : "bb") + "-spawn")
                .size() /
            12.0;
        h().seconds(spawn + 0.05);
        EXPECT_EQ(b->state, "egg");
        h().seconds(1.9);
        EXPECT_EQ(b->state, "egg");
        h().seconds(0.15);
        EXPECT_EQ(b->state, "born");
        EXPECT_NEAR(b->quadBounds->width(), units(60), 0.01f) << "unborn until the clip ends";
        h().seconds(1.0);
        EXPECT_EQ(b->state, "patrol-normal");
        EXPECT_NEAR(b->quadBounds->width(), units(252), 0.05f);
        EXPECT_NEAR(b->quadBounds->height(), units(90), units(2));
        EXPECT_NEAR(b->quadBounds->x(), units(75), 0.05f);
        b->freeze();
    }
}

// Where a bullet lands across a hatched bird (its left edge, units from the bird's left edge).
TEST_F(Birds, HitZones) {
    enum Result { LeftWing, RightWing, Kill, Bonus };
    struct Case {
        float x;
        Result r;
    };
    const Case cases[] = {{0, LeftWing}, {141, LeftWing}, {142, Kill},      {160, Kill},
                          {161, Bonus},  {201, Bonus},    {221, Bonus},     {222, Kill},
                          {241, Kill},   {260, Kill},     {261, RightWing}, {400, RightWing}};
    for (const Kind& k : kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(c.x));
            auto b = hatched(k);
            log->kills.clear();
            const int score = ModelLocator::score;
            hit(*b, c.x);
            switch (c.r) {
            case LeftWing:
            case RightWing:
                EXPECT_TRUE(log->kills.empty());
                EXPECT_FALSE(b->isCollision) << "a wing hit leaves the bird hittable";
                EXPECT_EQ(b->isLeftWing(), c.r != LeftWing);
                EXPECT_EQ(b->isRightWing(), c.r != RightWing);
                EXPECT_EQ(ModelLocator::score, score + 20);
                break;
            case Kill:
            case Bonus:
                ASSERT_EQ(log->kills.size(), 1u);
                EXPECT_EQ(log->kills[0], c.r == Bonus);
                break;
            }
            b->freeze();
        }
    }
}

// A left wing, then the right one within 3 s, the regrowth 3 s after the last, and the third
// wing hit of the life kills even after a regrowth.
TEST_F(Birds, WingMasksBoxesAndRegrowth) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto b = hatched(k);
        const float s = units(1);
        hit(*b, 50);
        EXPECT_NEAR(boxX(*b).first, 153, 0.05f);
        EXPECT_NEAR(boxX(*b).second, 201, 0.05f);
        EXPECT_NEAR(b->view->clipRect().x / s, 153, 0.05f);
        EXPECT_NEAR(b->view->clipRect().width / s, 201, 0.05f);
        h().seconds(2.0);
        hit(*b, 380);
        EXPECT_NEAR(boxX(*b).first, 153, 0.05f) << "the body strip alone";
        EXPECT_NEAR(boxX(*b).second, 96, 0.05f);
        EXPECT_NEAR(b->view->clipRect().width / s, 96, 0.05f);
        EXPECT_FALSE(b->isLeftWing());
        EXPECT_TRUE(b->isRightWing()) << "the flag of a wing hit with the other lost stays";
        h().seconds(2.9);
        EXPECT_NEAR(boxX(*b).second, 96, 0.05f) << "the second hit restarted the 3 s";
        h().seconds(0.2);
        EXPECT_NEAR(boxX(*b).first, 75, 0.05f) << "regrown: the body box";
        EXPECT_NEAR(boxX(*b).second, 252, 0.05f);
        EXPECT_TRUE(b->view->clipRect().width <= 0.f) << "no mask";
        EXPECT_TRUE(b->isLeftWing() && b->isRightWing());
        h().seconds(3.2);
        const int score = ModelLocator::score;
        hit(*b, 10);
        ASSERT_EQ(log->kills.size(), 1u) << "the third wing hit kills";
        EXPECT_FALSE(log->kills[0]);
        EXPECT_EQ(ModelLocator::score, score + 20) << "and earns its 20 points";
        b->freeze();

        // A right wing on a whole bird: it shows 0 to 249, its box spans 48 to 249.
        auto r = hatched(k);
        log->kills.clear();
        hit(*r, 300);
        EXPECT_TRUE(log->kills.empty());
        EXPECT_NEAR(r->view->clipRect().x / s, 0, 0.05f);
        EXPECT_NEAR(r->view->clipRect().width / s, 249, 0.05f);
        EXPECT_NEAR(boxX(*r).first, 48, 0.05f);
        EXPECT_NEAR(boxX(*r).second, 201, 0.05f);
        r->freeze();
    }
}

TEST_F(Birds, AHitBeforeTheBirthKillsAndTheBlueBirdPaysMore) {
    struct Case {
        int kind;
        const char* look;
        int extra;
    };
    for (const Case& c : {Case{0, "spawn", 0}, Case{0, "egg", 0}, Case{0, "born", 0}, Case{1, "spawn", 200},
                          Case{1, "egg", 100}, Case{1, "born", 50}}) {
        SCOPED_TRACE(std::string(kinds()[c.kind].name) + " " + c.look);
        auto b = laid(kinds()[c.kind], 300, 300, c.look);
        log->kills.clear();
        const int score = ModelLocator::score;
        hit(*b, 10, false);
        ASSERT_EQ(log->kills.size(), 1u);
        EXPECT_FALSE(log->kills[0]) << "a normal kill, wherever it lands";
        EXPECT_EQ(ModelLocator::score, score + c.extra);
        b->freeze();
    }
}

// One hit in twenty glances off: the first earns 20 points and leaves the bird alive, the second
// kills it.
TEST_F(Birds, TheSecondGlancingHitKills) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto b = hatched(k);
        auto glance = [&] {
            for (unsigned s = 1;; ++s) {
                platform::Random::game().seed(s);
                if (!platform::Random::game().boolean(0.95)) {
                    platform::Random::game().seed(s);
                    return;
                }
            }
        };
        log->kills.clear();
        const int score = ModelLocator::score;
        glance();
        hit(*b, 201, false);
        EXPECT_TRUE(log->kills.empty());
        EXPECT_EQ(b->glancingHits(), 1);
        EXPECT_EQ(ModelLocator::score, score + 20);
        EXPECT_FALSE(b->isCollision);
        glance();
        hit(*b, 201, false);
        ASSERT_EQ(log->kills.size(), 1u);
        EXPECT_FALSE(log->kills[0]);
        b->freeze();
    }
}

// Parked with a wing off and its body box, a bird comes back as a new one: both wings, no mask,
// the unborn box, a 3 s birth delay, zero counts; and a birth pending when it was parked (or
// destroyed) never comes.
TEST_F(Birds, ParkingMakesANewBirdAndCancelsThePendingBirth) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto b = hatched(k);
        hit(*b, 50);
        b->timeToBorn = 0.5;
        b->freeze();
        EXPECT_TRUE(b->isLeftWing() && b->isRightWing());
        EXPECT_EQ(b->wingHits(), 0);
        EXPECT_DOUBLE_EQ(b->timeToBorn, 3.0);
        EXPECT_TRUE(b->view->clipRect().width <= 0.f);
        EXPECT_NEAR(b->quadBounds->x(), units(171), 0.01f) << "the unborn box is back";
        EXPECT_NEAR(b->quadBounds->width(), units(60), 0.01f);
        h().seconds(3.5);
        EXPECT_NEAR(b->quadBounds->width(), units(60), 0.01f) << "no regrowth comes after parking";

        // An egg parked with its birth pending, laid out again as an egg: no birth from before.
        auto egg = laid(k, 300, 300, "spawn");
        egg->timeToBorn = 1.0;
        h().seconds(0.6);
        ASSERT_EQ(egg->state, "egg");
        egg->freeze();
        egg->unfreeze();
        group->addChild(egg);
        egg->showState("egg");
        h().seconds(1.5);
        EXPECT_EQ(egg->state, "egg") << "the old birth was cancelled with the parking";
        egg->freeze();

        auto dying = laid(k, 300, 300, "spawn");
        dying->timeToBorn = 0.5;
        h().seconds(0.6);
        ASSERT_EQ(dying->state, "egg");
        dying->destroy();
        h().seconds(0.7);
        EXPECT_NE(dying->state, "born") << "a killed egg never hatches";
        dying->freeze();
    }
}

// `changeWings` on an egg shows the patrol look at once; the pending birth still comes and ends
// in the patrol look with the body box.
TEST_F(Birds, ChangeWingsOnAnEgg) {
    auto b = laid(kinds()[0], 300, 300, "spawn");
    b->timeToBorn = 1.0;
    h().seconds(0.6);
    ASSERT_EQ(b->state, "egg");
    b->changeWings();
    EXPECT_EQ(b->state, "patrol-normal");
    EXPECT_NEAR(b->quadBounds->width(), units(60), 0.01f);
    h().seconds(1.0);
    EXPECT_EQ(b->state, "born");
    h().seconds(1.0);
    EXPECT_EQ(b->state, "patrol-normal");
    EXPECT_NEAR(b->quadBounds->width(), units(252), 0.05f);
}

// A chase leg aims on the screen: heading left, the bird's left edge ends W/4 + 201 units (plus
// up to 100) left of the ship's; heading right, W/4 (plus up to 100) right of it. The group's
// offset is taken off once, so where the group stands does not change the target.
TEST_F(Birds, TheChaseLegAimsOnTheScreenWhereverTheGroupStands) {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& ship = AssetModel::ship;
    ASSERT_TRUE(ship);
    for (const Kind& k : kinds()) {
        for (float groupX : {0.f, 238.f, -150.f}) {
            SCOPED_TRACE(std::string(k.name) + " group at " + std::to_string(groupX));
            group->setX(units(groupX));
            auto b = hatched(k);
            const float shipX = units(1100);
            ship->setX(shipX - (ship->parent() ? ship->parent()->localToGlobal({0.f, 0.f}).x : 0.f));
            const float s = ship->parent() ? ship->localToGlobal({0.f, 0.f}).x : ship->x();
            ASSERT_NEAR(s, shipX, 0.5f);
            const bool right = b->headsRight();
            b->patrol();
            EXPECT_NE(b->headsRight(), right) << "the legs alternate";
            ASSERT_TRUE(b->tween);
            EXPECT_DOUBLE_EQ(b->tween->totalTime(), 1.5);
            const float x = group->localToGlobal({b->tween->endValue(engine::TweenProperty::X), 0.f}).x;
            if (right) {
                EXPECT_GE(x, s + W / 4.f - 0.5f);
                EXPECT_LT(x, s + W / 4.f + units(100) + 0.5f);
            } else {
                EXPECT_LE(x, s - (W / 4.f + units(201)) + 0.5f);
                EXPECT_GT(x, s - (W / 4.f + units(201)) - units(100) - 0.5f);
            }
            h().seconds(1.5);
            EXPECT_NEAR(b->localToGlobal({0.f, 0.f}).x, x, 3.f) << "the leg ends there";
            b->freeze();
        }
    }
    group->setX(0.f);
}

// The parked heading: the pink bird's is cleared by parking, the blue bird's kept.
TEST_F(Birds, TheHeadingAfterParking) {
    auto pink = hatched(kinds()[0]);
    auto blue = hatched(kinds()[1]);
    ASSERT_FALSE(pink->headsRight());
    ASSERT_FALSE(blue->headsRight());
    pink->patrol();
    blue->patrol();
    EXPECT_TRUE(pink->headsRight());
    EXPECT_TRUE(blue->headsRight());
    pink->freeze();
    blue->freeze();
    EXPECT_FALSE(pink->headsRight());
    EXPECT_TRUE(blue->headsRight());
}

// The pink bird's entry: 1.7 s to the right edge and 1.7 s back, then its approach.
TEST_F(Birds, ThePinkBirdsEntrySweep) {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    group->setX(units(200));
    auto b = laid(kinds()[0], 100, 300, "patrol-normal");
    const float start = b->localToGlobal({0.f, 0.f}).x;
    b->move();
    h().seconds(1.7);
    EXPECT_NEAR(b->localToGlobal({0.f, 0.f}).x, W - units(402), 2.f);
    h().seconds(1.7);
    EXPECT_NEAR(b->localToGlobal({0.f, 0.f}).x, start, 2.f);
    // The approach to its own side (the left edge) in 1.5 s to 2.5 s.
    float nearest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        h().frames(1);
        nearest = std::min(nearest, std::abs(b->localToGlobal({0.f, 0.f}).x));
    }
    EXPECT_LT(nearest, 2.f);
    group->setX(0.f);
}

// The blue bird's entry: a slide to the right edge at 0.01 s a pixel of its offset on the
// diagonal (none for the last bird), then out to half beyond the left edge and back, each way
// 1.5 s and up to 1 s more, then straight into the chase.
TEST_F(Birds, TheBlueBirdsEntry) {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // Two birds on a diagonal 120 units apart, the group centred as the level lays it out.
    auto first = laid(kinds()[1], 0, 140, "patrol-normal");
    auto last = laid(kinds()[1], 120, 300, "patrol-normal");
    group->setX(W / 2.f - units(120 + 402) / 2.f);
    first->move();
    last->move();
    ASSERT_TRUE(first->tween && last->tween);
    EXPECT_NEAR(first->tween->totalTime(), 0.01 * units(120), 1e-3) << "0.01 s a pixel of 120 units";
    h().frames(1);
    EXPECT_NEAR(last->localToGlobal({0.f, 0.f}).x, W - units(402), 0.5f) << "the last bird needs no time";
    ASSERT_TRUE(last->tween);
    const double sweep = last->tween->totalTime();
    EXPECT_GE(sweep, 1.5);
    EXPECT_LT(sweep, 2.5);
    EXPECT_EQ(last->tween->repeatCount(), 2) << "out and back";
    h().seconds(sweep);
    EXPECT_NEAR(last->localToGlobal({0.f, 0.f}).x, -units(201), 3.f) << "half the bird beyond the left edge";
    h().seconds(sweep);
    EXPECT_NEAR(last->localToGlobal({0.f, 0.f}).x, W - units(402), 3.f);
    h().frames(2);
    EXPECT_DOUBLE_EQ(last->tween->totalTime(), 1.5) << "then the chase legs, no approach";
    group->setX(0.f);
}
