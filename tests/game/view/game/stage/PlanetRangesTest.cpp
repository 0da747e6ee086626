// The drawn ranges of the planets' dives, falls, drops and bounces, at both ends, as designed:
// played many times over seeds, every whole number of the range turns up and none outside it,
// and a drawn distance stays inside its interval and comes near both of its ends.
#include "game/view/game/stage/RegistryFixture.h"

#include "game/view/game/stage/BirdCycleLevel.h"
#include "game/view/game/stage/SquadronLevel.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Timer.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace registry_test;
using ML = ModelLocator;

namespace {

std::set<int> wholeRange(int lo, int hi) {
    std::set<int> r;
    for (int i = lo; i <= hi; ++i)
        r.insert(i);
    return r;
}

class PlanetRanges : public RegistryLevels {
protected:
    std::shared_ptr<AStage> enterLevel(const std::string& planet, const std::string& stage) {
        const PlanetDescriptor* p = Planets::of(planet);
        EXPECT_TRUE(p) << planet;
        const PlanetStage* s = p ? p->stage(stage) : nullptr;
        EXPECT_TRUE(s) << planet << " " << stage;
        return s ? enter(*p, *s) : nullptr;
    }
    /// The ship far left of and below everything, under its force field: no dive, fall or blast
    /// comes near it.
    static void shipFar(AStage& level) {
        level.ship->setX(-units(3000));
        level.ship->setY(static_cast<float>(ML::landscapeHeight) + units(3000));
        level.isShieldActive = true;
    }
};

/// A formation member's dive: the member is sent out as a separation sends it, and its dive step
/// (the look `dive`) lasts `secondsPer` s per body height it covers, `lo` to `hi` heights.
struct DiveRow {
    std::string planet, stage;
    std::string kind;
    std::string dive; ///< the look of the dive step
    int lo, hi;       ///< the heights the dive covers
    double secondsPer;
};

} // namespace

TEST_F(PlanetRanges, FormationDivesCoverEveryDepthOfTheirRange) {
    const std::vector<DiveRow> rows = {
        {ML::APP_STATE_EARTH, "EARTH_STAGE_1", "earth::Warrior_1", "boost-down", 8, 12, 0.15},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_2", "earth::Warrior_2", "boost-down", 8, 12, 0.15},
        {ML::APP_STATE_MARS, "STAGE_1", "mars::Warrior_1", "boost-down", 8, 12, 0.15},
        {ML::APP_STATE_SATURN, "STAGE_1", "saturn::Warrior_1", "boost-down", 10, 15, 0.15},
        {ML::APP_STATE_SATURN, "STAGE_2", "saturn::Warrior_2", "boost-down", 8, 12, 0.15},
        {ML::APP_STATE_SATURN, "STAGE_3", "saturn::Warrior_3", "boost-down", 8, 12, 0.15},
    };
    for (const DiveRow& row : rows) {
        SCOPED_TRACE(row.kind + " in " + row.planet + " " + row.stage);
        auto level = enterLevel(row.planet, row.stage);
        ASSERT_TRUE(level);
        shipFar(*level);
        level->_gameTimer->stop(); // no wave script: only the dives sent here
        h().frames(1);
        auto& list = level->enemiesCollection_squadron_1;
        ASSERT_FALSE(list.empty());
        std::set<int> depths;
        for (int sample = 0; sample < 120; ++sample) {
            const auto member = list[static_cast<std::size_t>(sample) % list.size()];
            for (int f = 0; f < 600 && !member->inSquadron; ++f)
                h().frames(1);
            ASSERT_TRUE(member->inSquadron) << "back in formation";
            platform::Random::game().seed(1000 + static_cast<std::uint64_t>(sample));
            const engine::Point at = member->localToGlobal({0.f, 0.f});
            member->removeFromParent();
            member->inSquadron = false;
            member->setX(at.x);
            member->setY(at.y);
            level->squadron_1_separate_container->addChild(member);
            member->attack1_start();
            int f = 0, start = -1, end = -1;
            float y0 = 0.f, y1 = 0.f;
            for (; f < 600 && end < 0; ++f) {
                const bool diving = member->state == row.dive;
                // Screen heights: the return moves the member into its formation's container.
                const float y = member->localToGlobal({0.f, 0.f}).y;
                if (diving && start < 0) {
                    start = f;
                    y0 = y;
                } else if (!diving && start >= 0) {
                    end = f;
                    y1 = y;
                    break;
                }
                h().frames(1);
                if (f % 20 == 0)
                    shipFar(*level);
            }
            ASSERT_GE(start, 0) << "no dive look";
            ASSERT_GE(end, 0) << "the dive did not end";
            // The frame the dive look left, the tween had ended: its whole move is in.
            const int heights = static_cast<int>(std::lround((y1 - y0) / member->objectHeight));
            const double seconds = (end - start) / 60.0;
            EXPECT_NEAR(seconds, heights * row.secondsPer, 2.0 / 60.0) << heights << " heights";
            depths.insert(heights);
        }
        EXPECT_EQ(depths, wholeRange(row.lo, row.hi)) << "the depths drawn";
    }
}

// Uranus level 2's diver dives for k x 0.1 s (k 8 to 12) to a height drawn in [200 units,
// H / 2 + 200 units); level 4's bomb falls for k x 0.4 s (k 8 to 12) to the ship's height at
// its launch. Each primary spawn of the stream is measured, over four plays of each level.
TEST_F(PlanetRanges, StreamDivesAndFallsCoverTheirRanges) {
    struct Row {
        const char* stage;
        const char* diving; ///< the look through the dive or fall
        double secondsPer;
        bool toShip; ///< the fall ends at the ship's height, else at a drawn height
    };
    const Row rows[] = {{"STAGE_2", "straight", 0.1, false}, {"STAGE_4", "attack", 0.4, true}};
    const float H = static_cast<float>(ML::landscapeHeight);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        std::set<int> ks;
        float lowest = 1e9f, highest = -1e9f;
        int samples = 0;
        for (std::uint64_t play = 0; play < 4; ++play) {
            auto level = enterLevel(ML::APP_STATE_URANUS, row.stage);
            ASSERT_TRUE(level);
            platform::Random::game().seed(500 + play);
            shipFar(*level);
            struct Flight {
                int start = -1;
                bool done = false;
            };
            std::map<const AEnemy*, Flight> flights;
            const float shipY = level->ship->y();
            for (int f = 0; f < 60 * 30; ++f) {
                for (const auto& e : level->enemiesCollection_squadron_1) {
                    Flight& fl = flights[e.get()];
                    if (fl.done)
                        continue;
                    if (e->state == row.diving && fl.start < 0)
                        fl.start = f;
                    else if (fl.start >= 0 && e->state != row.diving) {
                        fl.done = true;
                        const double seconds = (f - fl.start) / 60.0;
                        const int k = static_cast<int>(std::lround(seconds / row.secondsPer));
                        EXPECT_NEAR(seconds, k * row.secondsPer, 2.0 / 60.0);
                        ks.insert(k);
                        ++samples;
                        const float y = e->localToGlobal({0.f, 0.f}).y;
                        if (row.toShip) {
                            EXPECT_NEAR(y, shipY, 1.f) << "the fall ends at the ship's height";
                        } else {
                            lowest = std::min(lowest, y);
                            highest = std::max(highest, y);
                        }
                    }
                }
                h().frames(1);
                if (f % 20 == 0)
                    shipFar(*level);
            }
        }
        EXPECT_GE(samples, 60);
        EXPECT_EQ(ks, wholeRange(8, 12)) << "k drawn";
        if (!row.toShip) {
            const float lo = units(200), hi = H / 2.f + units(200);
            EXPECT_GE(lowest, lo - 0.5f);
            EXPECT_LT(highest, hi);
            EXPECT_LT(lowest, lo + (hi - lo) * 0.1f) << "near the top of the interval";
            EXPECT_GT(highest, hi - (hi - lo) * 0.1f) << "near its bottom";
        }
    }
}

// Neptune level 1's zigzag drops the formation by a distance drawn in [400, 800) units.
TEST_F(PlanetRanges, TheZigzagDropCoversItsInterval) {
    auto level = std::dynamic_pointer_cast<SquadronLevel>(enterLevel(ML::APP_STATE_NEPTUNE, "STAGE_1"));
    ASSERT_TRUE(level);
    shipFar(*level);
    level->_gameTimer->stop();
    h().seconds(6.0); // the entries and the opening leg under way
    float lowest = 1e9f, highest = -1e9f;
    auto& c = level->squadron_1_container;
    for (std::uint64_t sample = 0; sample < 60; ++sample) {
        // One down leg alone: the patrol's tween (and the leg its end would start) taken off.
        AStage::ENEMIES_JUGGLER->removeTweens(c.get());
        platform::Random::game().seed(900 + sample);
        c->setY(units(400));
        const float from = c->y();
        level->verticalLeg(1, true);
        h().seconds(0.55);
        const float drop = (c->y() - from) / units(1);
        lowest = std::min(lowest, drop);
        highest = std::max(highest, drop);
        shipFar(*level);
    }
    EXPECT_GE(lowest, 400.f - 0.5f);
    EXPECT_LT(highest, 800.f);
    EXPECT_LT(lowest, 440.f) << "near the short end";
    EXPECT_GT(highest, 760.f) << "near the long end";
}

// The bird cycle's bounce plays a drawn number of one-second legs: Jupiter level 3 two to six,
// Jupiter level 5 and Saturn level 5 two to five. Each bounce of a long play is timed.
TEST_F(PlanetRanges, TheBirdBounceDrawsEveryLegCountOfItsRange) {
    struct Row {
        const char* planet;
        const char* stage;
        int lo, hi;
    };
    const Row rows[] = {{ML::APP_STATE_JUPITER.c_str(), "STAGE_3", 2, 6},
                        {ML::APP_STATE_JUPITER.c_str(), "STAGE_5", 2, 5},
                        {ML::APP_STATE_SATURN.c_str(), "STAGE_5", 2, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.planet) + " " + row.stage);
        auto level = std::dynamic_pointer_cast<BirdCycleLevel>(enterLevel(row.planet, row.stage));
        ASSERT_TRUE(level);
        std::set<int> legs;
        int bounces = 0, start = -1;
        for (int f = 0; f < 60 * 500 && bounces < 45; ++f) {
            if (f % 20 == 0)
                shipFar(*level);
            const int step = level->cycleStep();
            if (step == 4 && start < 0) {
                start = f;
            } else if (step != 4 && start >= 0) {
                EXPECT_EQ(step, 5) << "the bounce ends in the sweep";
                const double seconds = (f - start) / 60.0;
                const int n = static_cast<int>(std::lround(seconds));
                EXPECT_NEAR(seconds, n * 1.0, 2.0 / 60.0) << "whole one-second legs";
                legs.insert(n);
                ++bounces;
                start = -1;
            }
            h().frames(1);
        }
        EXPECT_EQ(bounces, 45);
        EXPECT_EQ(legs, wholeRange(row.lo, row.hi));
    }
}
