// How many volleys each leg queues, as the levels are designed: the Jupiter boss fires none
// while it enters, three in the first 2 s of its crossing, four in each sweep across the screen
// and none while it steps down, every volley seven bullets; a patrol leg of Saturn's squadron
// levels and of Earth level 5's winged squadron queues one shot per member with the level's
// chance (none on Saturn's first leg), each within its delay.
#include "game/view/game/stage/RegistryFixture.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Timer.h"

#include <cmath>
#include <set>

using namespace registry_test;
using ML = ModelLocator;

namespace {

class PlanetVolleys : public RegistryLevels {};

/// The bullets a spawner launched since the last look: those in its collection that were not.
class NewBullets {
public:
    int take(const BulletSpawner& spawner) {
        int fresh = 0;
        _now.clear();
        for (const auto& b : spawner.collection) {
            _now.insert(b.get());
            fresh += _before.count(b.get()) ? 0 : 1;
        }
        _before.swap(_now);
        return fresh;
    }

private:
    std::set<const PoolObject*> _before, _now;
};

enum class Step { Entry, Crossing, Leg, Down };

const char* nameOf(Step s) {
    switch (s) {
    case Step::Entry:
        return "entry";
    case Step::Crossing:
        return "crossing";
    case Step::Leg:
        return "leg";
    case Step::Down:
        return "step down";
    }
    return "";
}

} // namespace

TEST_F(PlanetVolleys, TheJupiterBossQueuesItsVolleysStepByStep) {
    const PlanetDescriptor* jupiter = Planets::of(ML::APP_STATE_JUPITER);
    ASSERT_TRUE(jupiter);
    const PlanetStage* stage = jupiter->stage("STAGE_6");
    ASSERT_TRUE(stage);
    for (std::uint64_t play = 0; play < 2; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        h().freshRun(31 + play * 17, true); // one play enters from each side
        auto level = enter(*jupiter, *stage);
        ASSERT_TRUE(level);
        // The escort leaves, uncounted: every enemy bullet is then the boss's.
        const auto escort = level->enemiesCollection_squadron_2;
        for (const auto& e : escort) {
            e->freeze();
            level->removeEnemy(e.get());
        }
        ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 1u) << "the boss";
        auto& c = level->squadron_1_container;
        struct Seen {
            Step step;
            int start;
            float x0, y0;
            int volleys = 0;
            std::vector<int> at; ///< the frames of its volleys, counted from its start
        };
        std::vector<Seen> steps;
        const void* tween = nullptr;
        NewBullets launched;
        for (int f = 0; f < 60 * 30; ++f) {
            if (f % 20 == 0)
                shipAside(*level);
            h().frames(1);
            // A new step: a new container tween.
            if (level->tween_squadron_1.get() != tween) {
                tween = level->tween_squadron_1.get();
                steps.push_back({Step::Entry, f, c->x(), c->y(), 0, {}});
            }
            const int fresh = launched.take(*level->bulletSpawner);
            if (fresh > 0) {
                ASSERT_FALSE(steps.empty()) << "a volley before the entry";
                ASSERT_EQ(fresh % 7, 0) << "a volley is seven bullets";
                // A volley in the frame a step begins was queued by the step before.
                Seen& s =
                    steps.size() > 1 && steps.back().start == f ? steps[steps.size() - 2] : steps.back();
                s.volleys += fresh / 7;
                for (int v = 0; v < fresh / 7; ++v)
                    s.at.push_back(f - s.start);
            }
        }
        ASSERT_GE(steps.size(), 6u) << "entry, crossing and four more steps";
        // What each step was, from where it took the container.
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            const float dx = steps[i + 1].x0 - steps[i].x0, dy = steps[i + 1].y0 - steps[i].y0;
            steps[i].step = i == 0                          ? Step::Entry
                            : i == 1                        ? Step::Crossing
                            : std::fabs(dx) > std::fabs(dy) ? Step::Leg
                                                            : Step::Down;
        }
        steps.pop_back(); // still under way
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Seen& s = steps[i];
            SCOPED_TRACE(std::string(nameOf(s.step)) + " " + std::to_string(i));
            switch (s.step) {
            case Step::Entry:
            case Step::Down:
                EXPECT_EQ(s.volleys, 0);
                break;
            case Step::Crossing:
                EXPECT_EQ(s.volleys, 3);
                for (int at : s.at)
                    EXPECT_LE(at, 2 * 60 + 1) << "in the crossing's first 2 s";
                break;
            case Step::Leg:
                EXPECT_EQ(s.volleys, 4);
                break;
            }
        }
        EXPECT_EQ(steps[0].step, Step::Entry);
        EXPECT_EQ(steps[1].step, Step::Crossing);
        h().endLevel();
    }
}

namespace {

struct LegShotRow {
    std::string planet, stage;
    int squadron;
    double chance;      ///< each member, each later leg
    double firstChance; ///< each member, at once, on the first leg
    double delayMax;    ///< a later leg's shot comes within this many seconds of its start
    int legs;           ///< later legs counted (enough rolls to tell a chance off by 0.1)
};

} // namespace

TEST_F(PlanetVolleys, PatrolLegsQueueOneShotPerMemberByTheLevelsChance) {
    const std::vector<LegShotRow> rows = {
        {ML::APP_STATE_SATURN, "STAGE_1", 1, 0.3, 0.0, 4.3, 30},
        {ML::APP_STATE_SATURN, "STAGE_2", 1, 0.3, 0.0, 4.3, 30},
        {ML::APP_STATE_SATURN, "STAGE_3", 1, 0.2, 0.0, 4.3, 30},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_5", 2, 0.5, 0.5, 2.0, 200},
    };
    for (const LegShotRow& row : rows) {
        SCOPED_TRACE(row.planet + " " + row.stage);
        const PlanetDescriptor* planet = Planets::of(row.planet);
        ASSERT_TRUE(planet);
        auto level = enter(*planet, *planet->stage(row.stage));
        ASSERT_TRUE(level);
        level->_gameTimer->stop(); // no wave script: no dive, separation or chain shoots
        auto& tween = row.squadron == 2 ? level->tween_squadron_2 : level->tween_squadron_1;
        auto& container = row.squadron == 2 ? level->squadron_2_container : level->squadron_1_container;
        const int members = static_cast<int>(level->squadronList(row.squadron).size());
        std::vector<int> legStarts;
        const void* current = tween.get();
        NewBullets launched;
        int shots = 0, firstLegShots = 0, stray = 0;
        const int legsWanted = row.legs;
        // Earth level 5's squadron 2 descends first: its first leg is the second tween.
        const std::size_t firstLeg = row.squadron == 2 ? 1 : 0;
        const int delayFrames = static_cast<int>(row.delayMax * 60.0) + 1;
        bool patrolStopped = false;
        int after = 0; // frames played since the patrol stopped
        // After the last leg, a second and a half more than the delay: a late shot shows there.
        for (int f = 0; f < 60 * 1200 && after <= delayFrames + 90; ++f) {
            if (f % 20 == 0)
                shipAside(*level);
            h().frames(1);
            if (patrolStopped)
                ++after;
            else if (tween.get() != current) {
                current = tween.get();
                legStarts.push_back(f);
            }
            const int fresh = launched.take(*level->bulletSpawner);
            if (fresh > 0) {
                if (legStarts.size() <= firstLeg)
                    stray += fresh;
                else if (legStarts.size() == firstLeg + 1)
                    firstLegShots += fresh;
                else {
                    shots += fresh;
                    // Within its delay of the leg that queued it, so of the latest leg too.
                    EXPECT_LE(f - legStarts.back(), delayFrames) << "a shot late after its leg";
                }
            }
            if (!patrolStopped && legStarts.size() == static_cast<std::size_t>(legsWanted) + firstLeg + 1) {
                // The last leg counted has begun: the patrol stops there; the shots queued come.
                AStage::ENEMIES_JUGGLER->removeTweens(container.get());
                patrolStopped = true;
            }
        }
        ASSERT_TRUE(patrolStopped) << "legs seen: " << legStarts.size();
        EXPECT_EQ(stray, 0) << "shots before the first leg";
        if (row.firstChance == 0.0) {
            EXPECT_EQ(firstLegShots, 0) << "the first leg fires none";
        }
        // Each member rolls once a leg: the count lies within four standard deviations of its mean.
        auto expectNear = [](int seen, int trials, double p, const char* what) {
            const double mean = trials * p, sd = std::sqrt(trials * p * (1.0 - p));
            EXPECT_NEAR(seen, mean, 4.0 * sd) << what << ": " << seen << " shots of " << trials << " rolls";
        };
        if (row.firstChance > 0.0)
            expectNear(firstLegShots, members, row.firstChance, "the first leg");
        expectNear(shots, members * legsWanted, row.chance, "the later legs");
    }
}
