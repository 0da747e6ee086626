// Uranus's three divers: each kind's sizes, looks, narrow hit box and explosion; the first
// diver's dive, bank and one shot; the second's asymmetric drift that never fires; the third's
// dive, three shots and plunge, and its two-hit rule with the hit flash.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "engine/display/Quad.h"

#include <cmath>
#include <functional>

using namespace uranus_test;

namespace {

class UranusDivers : public UranusLevelTest {
protected:
    /// Steps frame by frame until `done` holds (at most `limit` s); answers the seconds taken.
    double until(const std::function<bool()>& done, double limit) {
        // The cap is the limit in frames at 60 a second, so 2.0 allows 120 steps. The condition is
        // tested before each step, so one that already holds answers 0. Running out of time raises
        // no failure here; the callers' upper bounds catch it, so a limit must stay above the
        // bound tested afterwards.
        int n = 0;
        while (!done() && n < static_cast<int>(limit * 60.0)) {
            h().frames(1);
            ++n;
        }
        return n / 60.0;
    }
};

/// How far a Uranus bullet falls in one frame (two screen heights in 4.8 s).
float bulletFrameFall() {
    // Two screen heights over 4.8 × 60 = 288 frames is 1/144 of the screen height a frame.
    return 2.f * static_cast<float>(ModelLocator::landscapeHeight) / 4.8f / 60.f;
}

// One row of expectations for each kind. The one width figure also gives the height and, divided
// by boxDivisor, the hit box: 250 / 1.9 is about 131.6 units.
struct Shape {
    const char* name;
    std::function<std::shared_ptr<uranus::Diver>()> make;
    float width;      // WIDTH, also objectHeight (units)
    float boxDivisor; // the hit box is WIDTH / this wide
    float explosion;  // its height (units)
    std::vector<const char*> looks;
};

// Building the table touches no pool. Each factory sets up a pool of one and takes its diver only
// when it is called, inside the test.
std::vector<Shape> shapes() {
    return {
        {"Warrior_1",
         [] {
             A::initialize_Warrior_1_Pool(1);
             return A::get_Warrior_1();
         },
         250,
         1.9f,
         178,
         {"straight", "right", "left", "explosion"}},
        {"Warrior_2",
         [] {
             A::initialize_Warrior_2_Pool(1);
             return A::get_Warrior_2();
         },
         180,
         1.3f,
         148,
         {"straight", "explosion"}},
        {"Warrior_3",
         [] {
             A::initialize_Warrior_3_Pool(1);
             return A::get_Warrior_3();
         },
         300,
         1.9f,
         190,
         {"patrol", "explosion"}},
    };
}

} // namespace

TEST_F(UranusDivers, EachKindHasItsSizeLooksNarrowHitBoxAndExplosion) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        auto d = s.make();
        EXPECT_NEAR(d->objectWidth, units(s.width), 0.5f);
        EXPECT_NEAR(d->objectHeight, units(s.width), 0.5f) << "as tall as its nominal width";
        EXPECT_DOUBLE_EQ(d->dropRate, 0.1);
        // The equal count together with the look-ups by name rules out a look that is not in the
        // list.
        ASSERT_EQ(d->views.size(), s.looks.size());
        for (const char* look : s.looks)
            EXPECT_TRUE(lookOf(*d, look)) << look;
        // The explosion is left out because it has its own height, checked below: 178 units on a
        // diver of 250, for example.
        for (const auto& v : d->views)
            if (v->name() != "explosion") {
                EXPECT_NEAR(v->height(), units(s.width), 0.5f) << v->name();
            }
        ASSERT_TRUE(d->quadBounds);
        EXPECT_NEAR(d->quadBounds->width(), units(s.width / s.boxDivisor), 0.5f);
        EXPECT_NEAR(d->quadBounds->height(), d->objectHeight, 0.5f);
        // Comparing the two centres shows that the narrow box sits in the middle, with the same
        // gap on its left and right.
        EXPECT_NEAR(d->quadBounds->x() + d->quadBounds->width() / 2.f, d->objectWidth / 2.f, 0.5f);
        EXPECT_FLOAT_EQ(d->quadBounds->y(), 0.f);
        auto explosion = lookOf(*d, "explosion");
        EXPECT_NEAR(explosion->height(), units(s.explosion), 0.5f);
        EXPECT_NEAR(explosion->x() + explosion->width() / 2.f, d->objectWidth / 2.f, 0.5f);
        EXPECT_FLOAT_EQ(explosion->y(), 0.f);
    }
}

TEST_F(UranusDivers, TheFirstDivesBanksOffTheBottomAndFiresOnceAsItBanks) {
    A::initialize_Warrior_1_Pool(40);
    A::initialize_Bullet_Warrior_Pool(20);
    const float x0 = units(700);
    const float top = units(200);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    int lefts = 0, rights = 0;
    // The side of the bank differs from launch to launch, so the dive is repeated until both sides
    // can be expected; the two counts at the end need at least one of each.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        auto w = A::get_Warrior_1();
        launch(w, x0, -w->objectHeight);
        w->showState("straight");
        w->attack1_start();
        EXPECT_EQ(w->state, "straight");
        // Leaving "straight" marks the end of the dive, and the limit of 2 s lies well above the
        // longest dive allowed below.
        const double dive = until([&] { return w->state != "straight"; }, 2.0);
        EXPECT_GE(dive, 0.8 - 1e-9);
        // The change is seen only on whole frames, so a dive of 1.2 s may be noticed up to one
        // frame late.
        EXPECT_LE(dive, 1.2 + 1.0 / 60.0);
        EXPECT_GE(w->y(), top - 1.f);
        EXPECT_LT(w->y(), H / 2.f + top + 1.f);
        EXPECT_FLOAT_EQ(w->x(), x0) << "the dive keeps x";
        // The count covers all live bullets of this kind, so it holds at 1 in later passes only
        // because each pass ends by clearing the bullets.
        EXPECT_EQ(bulletsOf(ModelLocator::BULLET_WARRIOR_URANUS), 1) << "one shot as it banks";
        auto bullet = level->bulletSpawner->collection.back();
        // The muzzle is the middle of the diver's bottom edge. It is read after the frame that
        // fired, when the bullet has already moved once, hence the extra fall expected in y.
        const engine::Point muzzle = w->localToGlobal({w->objectWidth / 2.f, w->objectHeight});
        EXPECT_NEAR(bullet->x(), muzzle.x, 1.f);
        EXPECT_NEAR(bullet->y(), muzzle.y + bulletFrameFall(), 1.5f) << "one frame into its flight";
        const bool left = w->state == "left";
        (left ? lefts : rights)++;
        EXPECT_TRUE(left || w->state == "right") << w->state;
        const float bankX = w->x(), bankY = w->y();
        // This stops at frame 119 of the 120 in the bank, while the diver is still flying and its
        // position can be compared.
        h().seconds(2.0 - 1.0 / 60.0);
        // Ease-in (cubic): one frame before its end the bank has come 97.5 % of its way.
        const float done = std::pow(119.f / 120.f, 3.f);
        // (119/120)³ is about 0.975, so the diver should be 97.5 % of half a screen width to its
        // side and of a full screen height down.
        EXPECT_NEAR(w->x() - bankX, (left ? -W : W) / 2.f * done, 2.f);
        EXPECT_NEAR(w->y() - bankY, H * done, 2.f);
        EXPECT_FALSE(w->isFreeze);
        h().frames(2);
        EXPECT_TRUE(w->isFreeze) << "parked below the screen at the bank's end";
        EXPECT_FALSE(inCollection(w.get()));
        // Without this, the next pass would count this pass's bullet as well as its own.
        level->freezeAllBullets();
    }
    EXPECT_GT(lefts, 0);
    EXPECT_GT(rights, 0);
}

TEST_F(UranusDivers, ADiverShotDownInItsDiveNeverFires) {
    A::initialize_Warrior_1_Pool(2);
    A::initialize_Warrior_3_Pool(2);
    A::initialize_Bullet_Warrior_Pool(20);
    A::initialize_Bullet_Warrior_2_Pool(20);
    // Holding both kinds by their common base lets the same steps run on each. The first fires at
    // the end of its dive, the third likewise, but after different times.
    std::shared_ptr<uranus::Diver> divers[] = {A::get_Warrior_1(), A::get_Warrior_3()};
    for (auto& d : divers) {
        launch(d, units(600), -d->objectHeight);
        d->attack1_start();
    }
    // Half a second is before either shot is due: the first diver dives for at least 0.8 s and the
    // third for at least 1.8 s.
    h().seconds(0.5);
    for (auto& d : divers)
        d->destroy();
    EXPECT_EQ(divers[0]->state, "explosion");
    // The wait runs to 4.5 s after launch, past the latest moment either dive could have ended
    // (2.4 s), so a shot left pending after the kill would have come due.
    h().seconds(4.0);
    EXPECT_EQ(level->bulletSpawner->collection.size(), 0u);
    for (auto& d : divers) {
        EXPECT_TRUE(d->isFreeze) << "parked at the explosion's end";
        EXPECT_FALSE(inCollection(d.get()));
    }
    EXPECT_GE(played("enemy-destroy"), 2);
}

TEST_F(UranusDivers, TheSecondDriftsOffTheBottomFurtherRightThanLeftAndNeverFires) {
    A::initialize_Warrior_2_Pool(40);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    int lefts = 0, rights = 0;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        auto w = A::get_Warrior_2();
        const float x0 = units(800);
        launch(w, x0, -w->objectHeight);
        w->showState("straight");
        w->attack1_start();
        float lastX = x0, lastY = w->y();
        // The condition also records the position. It runs before each frame, so lastX and lastY
        // keep the last place seen in flight and are not overwritten once the diver is parked.
        const double time = until(
            [&] {
                if (!w->isFreeze) {
                    lastX = w->x();
                    lastY = w->y();
                }
                return w->isFreeze;
            },
            6.0);
        EXPECT_GE(time, 3.0 - 1e-9);
        EXPECT_LE(time, 5.0 + 2.0 / 60.0);
        // The last place seen is one step short of the end, which the tolerance of 40 units allows
        // for.
        EXPECT_NEAR(lastY, 1.5f * H, units(40)) << "the drift ends one and a half screens down";
        const float dx = lastX - x0;
        // The two sides have different ranges: half a screen to a full screen to the right, but at
        // most half a screen to the left. A dx of 0 counts as right and then fails the lower bound
        // there.
        if (dx >= 0.f) {
            ++rights;
            EXPECT_GE(dx, W / 2.f - units(30));
            EXPECT_LE(dx, W + 1.f);
        } else {
            ++lefts;
            EXPECT_LE(-dx, W / 2.f + 1.f);
        }
        EXPECT_FALSE(inCollection(w.get()));
    }
    EXPECT_GT(lefts, 0);
    EXPECT_GT(rights, 0);
    EXPECT_EQ(level->bulletSpawner->collection.size(), 0u) << "the second diver never fires";
}

TEST_F(UranusDivers, TheThirdDivesFiresThreeAndPlungesWithEmptyLooksUntilItsAttack) {
    A::initialize_Warrior_3_Pool(2);
    A::initialize_Bullet_Warrior_2_Pool(20);
    auto w = A::get_Warrior_3();
    launch(w, units(600), -w->objectHeight);
    // A state without a look of that name is still taken on; the view is just left empty. The look
    // appears when the attack switches to "patrol".
    w->showState("straight");
    EXPECT_EQ(w->state, "straight");
    EXPECT_EQ(w->view->numChildren(), 0) << "it has no look named straight";
    w->attack1_start();
    EXPECT_EQ(w->state, "patrol");
    EXPECT_EQ(w->view->numChildren(), 1);
    // The state stays "patrol" through dive and plunge, so the first bullet, not a state change,
    // marks the end of the dive.
    const double dive = until([&] { return bulletsOf(ModelLocator::BULLET_WARRIOR_2_URANUS) > 0; }, 3.0);
    EXPECT_GE(dive, 1.8 - 1e-9);
    EXPECT_LE(dive, 2.4 + 1.0 / 60.0);
    ASSERT_EQ(bulletsOf(ModelLocator::BULLET_WARRIOR_2_URANUS), 3);
    const auto& c = level->bulletSpawner->collection;
    const float in = units(40), bottom = w->objectHeight - in;
    // The order matters, since bullets are compared by index: centre, right, left. For a diver 300
    // units wide the muzzles lie at 150, 260 and 40 units across, all 40 above the bottom edge.
    const engine::Point expected[] = {w->localToGlobal({w->objectWidth / 2.f, bottom}),
                                      w->localToGlobal({w->objectWidth - in, bottom}),
                                      w->localToGlobal({in, bottom})};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c[i]->x(), expected[i].x, 1.5f);
        EXPECT_NEAR(c[i]->y(), expected[i].y + bulletFrameFall(), 1.5f);
    }
    const float x = w->x(), y = w->y();
    h().seconds(1.0);
    EXPECT_FLOAT_EQ(w->x(), x) << "the plunge is straight down";
    EXPECT_GT(w->y(), y);
    EXPECT_EQ(w->state, "patrol");
    // With the second already stepped, this makes 2 s and two frames since the shots, by which
    // time the plunge must have ended and parked the diver.
    h().seconds(1.0 + 2.0 / 60.0);
    EXPECT_TRUE(w->isFreeze);
    EXPECT_FALSE(inCollection(w.get()));
}

TEST_F(UranusDivers, TheThirdTakesTwoHitsFlashingAtTheFirstAndStartsAgainAtZero) {
    A::initialize_Warrior_3_Pool(1);
    auto w = A::get_Warrior_3();
    launch(w, units(600), -w->objectHeight);
    w->attack1_start();
    h().seconds(0.5);
    const float y = w->y();
    // The test raises the flag itself and then calls onHit directly, so that the check below can
    // show the first hit lowering it again.
    w->isCollision = true;
    w->onHit();
    EXPECT_EQ(w->hitCount, 1);
    EXPECT_FALSE(w->isCollision) << "a later bullet can hit it at once";
    EXPECT_TRUE(level->kills.empty());
    // Child 0 is the diver's look and child 1 the flash laid over it, so the look stays visible
    // during the flash.
    ASSERT_EQ(w->view->numChildren(), 2);
    EXPECT_EQ(w->view->getChildAt(1)->name(), "custom-explosion");
    h().seconds(0.3);
    EXPECT_GT(w->y(), y) << "the flight goes on";
    h().seconds(2.0);
    EXPECT_EQ(w->view->numChildren(), 1) << "the flash takes itself off at its end";
    w->isCollision = true;
    w->onHit();
    ASSERT_EQ(level->kills.size(), 1u);
    EXPECT_EQ(level->kills[0].enemy.get(), w.get());
    EXPECT_FALSE(level->kills[0].bonus) << "a normal kill, never a bonus";
    // Parked and handed out again, it needs two new hits.
    w->freeze();
    auto again = A::get_Warrior_3();
    // The pool holds one diver, so the same object comes back, and its two old hits must have been
    // cleared on the way.
    ASSERT_EQ(again, w);
    EXPECT_EQ(again->hitCount, 0);
    launch(again, units(600), -again->objectHeight);
    again->attack1_start();
    again->onHit();
    // The log still holds only the earlier kill, which shows that this hit counted as the first of
    // two.
    EXPECT_EQ(level->kills.size(), 1u);
    // Handed out again while still flying after one hit: it starts at zero hits, unflashed.
    launch(again, units(300), -again->objectHeight);
    // The diver was not parked this time, so its one hit and its flash must be cleared by the
    // relaunch itself. Had the hit been kept, the next onHit would be the second and log another
    // kill.
    again->attack1_start();
    EXPECT_EQ(again->hitCount, 0);
    EXPECT_EQ(again->view->numChildren(), 1);
    again->onHit();
    EXPECT_EQ(level->kills.size(), 1u);
}
