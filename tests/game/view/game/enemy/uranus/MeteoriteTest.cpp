// Uranus's two falling rocks: each one's width, hit box, explosion placement and fall time; the
// centre band of the bonus kill (both ends included); and the fall that parks the rock uncounted
// and takes it out of the level's collection.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "engine/display/Quad.h"

#include <functional>

using namespace uranus_test;

namespace {

class UranusMeteorites : public UranusLevelTest {};

// The fall times are in seconds and the width in units. The factory is called several times by the
// fall test, so it must be repeatable.
struct Rock {
    const char* name;
    std::function<std::shared_ptr<PlanetMeteorite>()> make;
    float width;
    double fallMin, fallMax;
    bool explosionOnBottom; // centred, standing on the rock's bottom edge (else at the corner)
};

// The pool flags keep a repeated call from setting a pool up again; a pool is made at the first
// call and later calls only take a rock from it.
std::vector<Rock> rocks() {
    return {
        {"Meteorite",
         [] {
             if (!A::IS_Meteorite)
                 A::initialize_Meteorite_Pool(5);
             return A::get_Meteorite();
         },
         160, 5.0, 6.0, true},
        {"MeteoriteBlue",
         [] {
             if (!A::IS_MeteoriteBlue)
                 A::initialize_MeteoriteBlue_Pool(5);
             return A::get_MeteoriteBlue();
         },
         120, 3.0, 4.0, false},
    };
}

} // namespace

TEST_F(UranusMeteorites, EachRockHasItsWidthWholeHitBoxAndExplosion) {
    for (const Rock& r : rocks()) {
        SCOPED_TRACE(r.name);
        auto m = r.make();
        EXPECT_NEAR(m->objectWidth, units(r.width), 0.5f);
        EXPECT_DOUBLE_EQ(m->dropRate, 0.15);
        ASSERT_TRUE(m->quadBounds);
        EXPECT_NEAR(m->quadBounds->width(), m->objectWidth, 0.5f);
        EXPECT_NEAR(m->quadBounds->height(), m->objectHeight, 0.5f);
        auto explosion = lookOf(*m, "explosion");
        ASSERT_TRUE(explosion);
        EXPECT_NEAR(explosion->height(), units(130), 0.5f);
        if (r.explosionOnBottom) {
            // Here the explosion shares the rock's vertical centre line and its lower edge; the
            // other rock's explosion starts at the rock's top left corner.
            EXPECT_NEAR(explosion->x() + explosion->width() / 2.f, m->objectWidth / 2.f, 0.5f);
            EXPECT_NEAR(explosion->y() + explosion->height(), m->objectHeight, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(explosion->x(), 0.f);
            EXPECT_FLOAT_EQ(explosion->y(), 0.f);
        }
    }
}

TEST_F(UranusMeteorites, ACentreHitWithin20UnitsIsABonusBothEndsIncluded) {
    const int sounds = played("bonus-hit-bird");
    for (const Rock& r : rocks()) {
        SCOPED_TRACE(r.name);
        auto m = r.make();
        launch(m, units(400), units(100));
        m->showState("patrol");
        const float c = m->objectWidth / 2.f;
        // dx is measured from the rock's left edge, so the centre is half the width. For the rock
        // 160 units wide that is 80: shots at 60, 80 and 100 are bonuses, those at 59 and 101 are
        // not.
        struct Shot {
            float dx;
            bool bonus;
        };
        for (const Shot& s : {Shot{c - units(20), true}, Shot{c + units(20), true}, Shot{c, true},
                              Shot{c - units(21), false}, Shot{c + units(21), false}, Shot{1.f, false}}) {
            // One rock takes all six shots, so the log keeps growing and each shot is judged by
            // the single entry it adds.
            const std::size_t before = level->kills.size();
            auto bullet = shootAt(*m, s.dx);
            m->checkHit(*bullet);
            ASSERT_EQ(level->kills.size(), before + 1);
            EXPECT_EQ(level->kills.back().enemy.get(), m.get());
            EXPECT_EQ(level->kills.back().bonus, s.bonus) << s.dx;
        }
        level->freezeAllBullets();
        m->freeze();
    }
    // Three of the six shots fall in the band, on each of two rocks. The starting count is
    // subtracted because the sounds add up.
    EXPECT_EQ(played("bonus-hit-bird") - sounds, 6) << "one per centre hit";
}

TEST_F(UranusMeteorites, AnUnhitRockFallsOffTheBottomInItsTimeAndIsParkedUncounted) {
    for (const Rock& r : rocks()) {
        SCOPED_TRACE(r.name);
        for (int i = 0; i < 5; ++i) {
            auto m = r.make();
            launch(m, units(200 + 200 * i), -m->objectHeight);
            m->showState("patrol");
            int frames = 0;
            float lastY = m->y();
            // The cap of 420 frames is 7 s, above the longest fall of 6 s, so a rock that is never
            // parked fails the upper bound instead of looping on.
            while (!m->isFreeze && frames < 420) {
                lastY = m->y();
                h().frames(1);
                ++frames;
            }
            EXPECT_GE(frames / 60.0, r.fallMin - 1e-9);
            EXPECT_LE(frames / 60.0, r.fallMax + 1.0 / 60.0);
            // lastY is read before the step that parks the rock, so it lies up to one frame's fall
            // short of the end; the 10 units allow for that.
            EXPECT_GT(lastY, static_cast<float>(ModelLocator::landscapeHeight) - units(10))
                << "off the bottom";
            EXPECT_FALSE(inCollection(m.get()));
        }
    }
    // Checked after ten falls, five of each rock, so a miscount by either kind would show.
    EXPECT_TRUE(level->kills.empty());
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0);
    EXPECT_EQ(ModelLocator::killedEnemiesCount, 0);
}
