// The Mars levels on the squadron-level engine: how each stacks its containers, the bezier entry
// (seeded curve draws, the order and timing of the flights, the return points), the column
// squadrons' passes and rebuild, the per-squadron scores, and the two mends: a lost ship cancels
// the calls the level scheduled for that life (entry calls, first passes), and a member sent out
// on its entry curve leaves it.
#include "game/view/game/stage/mars/MarsFixture.h"

#include "game/view/game/BonusScore.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/BezierEntry.h"
#include "game/view/game/stage/mars/Level1.h"
#include "game/view/game/stage/mars/Level2.h"
#include "game/view/game/stage/mars/Level3.h"
#include "game/view/game/stage/mars/Level4.h"
#include "game/view/game/stage/mars/Level5.h"
#include "game/view/game/stage/mars/Level6.h"
#include "game/view/game/stage/mars/MarsLevelRows.h"

#include "engine/animation/Tween.h"
#include "engine/tweening/TweenEngine.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace mars_test;
using mars::MarsLevelRows;

namespace {

class MarsLevels : public MarsTest {
protected:
    /// The ship below every path (the columns dive at its x) and under its shield: the tests
    /// are about the squadrons.
    void shipAside() {
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        stage->isShieldActive = true;
    }

    /// A new level of kind L, built and not started.
    template <class L> std::shared_ptr<AStage> made() { return makeLevel<L>(false); }

    /// The ship is lost now; returns once its explosion has ended (the restart pending).
    void loseShip(AStage& level) { ASSERT_TRUE(h().loseShip(level)) << "no restart after the explosion"; }

    /// A player bullet in the middle of `target`'s look.
    void shootAt(const PoolObject& target) {
        auto stage = PlayFieldLinks::stage();
        const engine::Point p = target.localToGlobal({target.objectWidth / 2.f, target.objectHeight / 2.f});
        stage->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
        auto bullet = stage->bulletSpawner->collection.back();
        bullet->setX(p.x);
        bullet->setY(p.y);
    }

    static bool onCurve(const engine::DisplayObject& object) {
        return engine::Engine::current()->tweens().isTweening(&object);
    }

    static bool atSlot(const AEnemy& e) {
        return std::fabs(e.x() - e.startPos.x) < 0.5f && std::fabs(e.y() - e.startPos.y) < 0.5f;
    }
};

const SquadronSpec& squadronOf(const SquadronLevelSettings& s, int index) {
    return s.squadrons[static_cast<std::size_t>(index - 1)];
}

} // namespace

TEST(MarsBezierEntry, ControlPointsAreDrawnAroundTheSlotBySeed) {
    ModelLocator::calculateScaleRatio(540, 960);
    const float u = static_cast<float>(ModelLocator::scaleValue(1.0));
    struct Case {
        const BezierEntryRow* row;
        const char* name;
        float c1x0, c1x1, c1y0, c1y1, c2x0, c2x1, c2y0, c2y1; ///< offsets' ranges, units
    };
    const Case cases[] = {
        {&*squadronOf(MarsLevelRows::level2(), 1).bezier, "level 2 squadron 1", -249, 0, 0, 499, 0, 499, -299,
         0},
        {&*squadronOf(MarsLevelRows::level2(), 2).bezier, "level 2 squadron 2", -249, 0, 0, 199, -499, 0, -99,
         0},
        {&*squadronOf(MarsLevelRows::level6(), 1).bezier, "level 6 squadron 1", -249, 0, 0, 499, 0, 499, -299,
         0},
    };
    const engine::Point slot{100.f, 50.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Random::game().seed(5);
        std::vector<std::pair<engine::Point, engine::Point>> first;
        float lo[4] = {1e9f, 1e9f, 1e9f, 1e9f}, hi[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
        for (int i = 0; i < 400; ++i) {
            const auto [c1, c2] = BezierEntry::drawControls(*c.row, slot);
            first.emplace_back(c1, c2);
            const float d[4] = {(c1.x - slot.x) / u, (c1.y - slot.y) / u, (c2.x - slot.x) / u,
                                (c2.y - slot.y) / u};
            for (int k = 0; k < 4; ++k) {
                lo[k] = std::min(lo[k], d[k]);
                hi[k] = std::max(hi[k], d[k]);
            }
        }
        const float want[4][2] = {{c.c1x0, c.c1x1}, {c.c1y0, c.c1y1}, {c.c2x0, c.c2x1}, {c.c2y0, c.c2y1}};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GE(lo[k], want[k][0] - 0.01f);
            EXPECT_LE(hi[k], want[k][1] + 0.01f);
            // 400 draws reach close to both ends of the range.
            EXPECT_LT(lo[k], want[k][0] + 0.05f * (want[k][1] - want[k][0]) + 0.01f);
            EXPECT_GT(hi[k], want[k][1] - 0.05f * (want[k][1] - want[k][0]) - 0.01f);
        }
        // The same seed draws the same curves.
        platform::Random::game().seed(5);
        for (const auto& [c1, c2] : first) {
            const auto again = BezierEntry::drawControls(*c.row, slot);
            EXPECT_EQ(again.first.x, c1.x);
            EXPECT_EQ(again.second.y, c2.y);
        }
    }
}

TEST_F(MarsLevels, EachLevelStacksItsContainersInTheMiddleLayerInItsOwnOrder) {
    // Level 2 draws each squadron's attackers right above their own formation, so squadron 2's
    // formation covers squadron 1's attackers; levels 5 and 6 draw the column above the
    // formation and squadron 1's attackers above both.
    const auto order = [](AStage& level) {
        const std::pair<const char*, engine::DisplayObject*> all[] = {
            {"formation 1", level.squadron_1_container.get()},
            {"attackers 1", level.squadron_1_separate_container.get()},
            {"formation 2", level.squadron_2_container.get()},
            {"attackers 2", level.squadron_2_separate_container.get()}};
        std::vector<std::string> seen;
        for (int i = 0; i < level.wrapperMiddle->numChildren(); ++i)
            for (const auto& [which, node] : all)
                if (node && level.wrapperMiddle->getChildAt(i).get() == node)
                    seen.push_back(which);
        return seen;
    };
    struct Case {
        const char* level;
        std::shared_ptr<AStage> (MarsLevels::*make)();
        std::vector<std::string> bottomToTop;
    };
    const Case cases[] = {
        {"level 1", &MarsLevels::made<mars::Level1>, {"formation 1", "attackers 1"}},
        {"level 2",
         &MarsLevels::made<mars::Level2>,
         {"formation 1", "attackers 1", "formation 2", "attackers 2"}},
        {"level 4", &MarsLevels::made<mars::Level4>, {"formation 1", "formation 2"}},
        {"level 5", &MarsLevels::made<mars::Level5>, {"formation 1", "formation 2", "attackers 1"}},
        {"level 6", &MarsLevels::made<mars::Level6>, {"formation 1", "formation 2", "attackers 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto level = (this->*c.make)();
        ASSERT_TRUE(level);
        EXPECT_EQ(order(*level), c.bottomToTop);
    }
}

TEST_F(MarsLevels, LevelTwoFliesBothSquadronsInMemberByMember) {
    auto level = makeLevel<mars::Level2>();
    shipAside();
    auto& above = level->enemiesCollection_squadron_1;
    auto& left = level->enemiesCollection_squadron_2;
    ASSERT_EQ(above.size(), 11u);
    ASSERT_EQ(left.size(), 9u);
    // Built off their slots: 900 units above, 1500 units to the left, and not shown.
    for (const auto& e : above) {
        EXPECT_NEAR(e->x(), e->startPos.x, 0.01f);
        EXPECT_NEAR(e->y(), e->startPos.y - units(900), 0.01f);
    }
    for (const auto& e : left)
        EXPECT_NEAR(e->x(), e->startPos.x - units(1500), 0.01f);
    EXPECT_FLOAT_EQ(above[1]->startPos.x, 10.f * above[1]->objectWidth / 2.f) << "slots half a width apart";
    EXPECT_FLOAT_EQ(left[1]->startPos.x, 4 * left[1]->objectWidth) << "the X: row 0, columns 0 and 4";
    // Seconds since the start, frame by frame.
    int frame = 0;
    auto at = [&](double t) {
        for (; frame < static_cast<int>(std::lround(t * 60.0)); ++frame)
            h().frames(1);
    };
    // The entry call 0.1 s after the start: every member shows "spawn"; member 0 sets off at
    // once, member 1 half a second later.
    at(0.1 + 2.0 / 60.0);
    for (const auto& e : above) {
        EXPECT_EQ(e->state, "spawn");
        EXPECT_TRUE(onCurve(*e));
    }
    const engine::Point start1{above[1]->x(), above[1]->y()};
    at(0.5);
    EXPECT_GT(above[0]->y(), above[0]->startPos.y - units(900) + 1.f) << "the first member moves first";
    EXPECT_EQ(above[1]->x(), start1.x);
    EXPECT_EQ(above[1]->y(), start1.y);
    // The leftward patrol 6 s after the entry call, the last members still flying in.
    at(6.05);
    EXPECT_EQ(level->current_squadron_1_state, "");
    at(6.15);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-left");
    EXPECT_TRUE(onCurve(*above.back())) << "the last member of 11 lands 9.1 s after the start";
    // Landed: each member on its slot (or out on an attack since second 9); the return points of
    // squadron 1 lie 200 units above the slots.
    at(9.2);
    for (const auto& e : above) {
        EXPECT_FALSE(onCurve(*e));
        if (e->inSquadron) {
            EXPECT_TRUE(atSlot(*e)) << e->x() << "," << e->y();
        }
        EXPECT_NEAR(e->unfreezePoint.x, e->startPos.x, 0.01f);
        EXPECT_NEAR(e->unfreezePoint.y, e->startPos.y - units(200), 0.01f);
    }
    // Squadron 2: entry at 6 s, patrol to the right at 12 s, the last of 9 home at 17.4 s;
    // its return points are its slots.
    at(11.95);
    EXPECT_EQ(level->current_squadron_2_state, "");
    at(12.05);
    EXPECT_EQ(level->current_squadron_2_state, "patrol-right");
    at(17.5);
    for (const auto& e : left) {
        EXPECT_FALSE(onCurve(*e));
        if (e->inSquadron) {
            EXPECT_TRUE(atSlot(*e));
        }
        EXPECT_NEAR(e->unfreezePoint.x, e->startPos.x, 0.01f);
        EXPECT_NEAR(e->unfreezePoint.y, e->startPos.y, 0.01f);
    }
}

TEST_F(MarsLevels, AMemberSentOutOnItsEntryCurveLeavesTheCurve) {
    auto level = makeLevel<mars::Level2>();
    shipAside();
    ModelLocator::repeatCount = 0; // one attacker per call
    h().seconds(2.0);
    auto& above = level->enemiesCollection_squadron_1;
    for (const auto& e : above)
        ASSERT_TRUE(onCurve(*e)) << "every member is still entering at 2 s";
    level->separateFromSquadron(1);
    std::shared_ptr<AEnemy> attacker;
    for (const auto& e : above)
        if (!e->inSquadron)
            attacker = e;
    ASSERT_TRUE(attacker);
    EXPECT_EQ(attacker->parent(), level->squadron_1_separate_container.get());
    EXPECT_FALSE(onCurve(*attacker)) << "the curve would drag the attacker off its attack path";
    for (const auto& e : above)
        if (e != attacker) {
            EXPECT_TRUE(onCurve(*e));
        }
    // The attack path alone moves it: no jump between two frames.
    engine::Point last = attacker->localToGlobal({0.f, 0.f});
    for (int f = 0; f < 120 && attacker->parent() == level->squadron_1_separate_container.get(); ++f) {
        h().frames(1);
        const engine::Point now = attacker->localToGlobal({0.f, 0.f});
        EXPECT_LT(std::hypot(now.x - last.x, now.y - last.y), units(200)) << "frame " << f;
        last = now;
    }
}

TEST_F(MarsLevels, ALostShipCancelsTheEntryCallStillPending) {
    auto level = makeLevel<mars::Level2>();
    shipAside();
    h().seconds(1.0); // squadron 2's entry call is due at 6 s
    loseShip(*level);
    h().seconds(2.0 + 2.0 / 60.0); // the restart rebuilds both squadrons
    ASSERT_EQ(level->enemiesCollection_squadron_2.size(), 9u);
    shipAside();
    // The start's call would fall due now, before the restart's own call at 4 s.
    h().seconds(4.1);
    for (const auto& e : level->enemiesCollection_squadron_2) {
        EXPECT_EQ(e->state, "spawn");
        EXPECT_NEAR(e->unfreezePoint.x, e->startPos.x, 0.01f) << "the return shift was added twice";
    }
    h().seconds(4.0);
    for (const auto& e : level->enemiesCollection_squadron_2)
        EXPECT_NEAR(e->unfreezePoint.x, e->startPos.x, 0.01f);
}

TEST_F(MarsLevels, LevelTwoScoresEachSquadronByItsOwnTable) {
    struct Case {
        int squadron;
        const char* state;
        int points;
        bool bonus;
    };
    for (const Case& c : {Case{1, "spawn", 300, true}, Case{1, "patrol-left", 60, false},
                          Case{2, "spawn", 250, true}, Case{2, "rotation-swoop", 100, false}}) {
        SCOPED_TRACE(std::to_string(c.squadron) + " " + c.state);
        auto level = makeLevel<mars::Level2>();
        shipAside();
        h().seconds(18.0); // both squadrons home
        shipAside();
        auto& list = level->squadronList(c.squadron);
        std::shared_ptr<AEnemy> enemy;
        for (const auto& e : list)
            if (e->inSquadron)
                enemy = e;
        ASSERT_TRUE(enemy);
        enemy->showState(c.state);
        const int before = ModelLocator::score;
        const int bonusBefore = ModelLocator::bonusScoreCount;
        shootAt(*enemy);
        h().frames(1);
        EXPECT_EQ(ModelLocator::score - before, c.points);
        EXPECT_EQ(level->squadronKills(c.squadron), 1);
        EXPECT_EQ(ModelLocator::bonusScoreCount - bonusBefore, c.bonus ? 1 : 0);
        EXPECT_EQ(enemy->isFreeze, c.bonus) << "a bonus kill parks at once, no explosion";
        if (c.bonus) {
            bool popup = false;
            for (int i = 0; i < level->wrapperTop->numChildren(); ++i)
                if (auto* p = dynamic_cast<BonusScore*>(level->wrapperTop->getChildAt(i).get()))
                    popup = popup || !p->isFreeze;
            EXPECT_TRUE(popup) << "the bonus popup shows";
        }
    }
}

namespace {

/// The passes a column makes: each start (its tween) with its time, look and place.
struct PassLog {
    struct Start {
        double t;
        std::string look;
        float x, y;
    };
    std::vector<Start> starts;
    const engine::Tween* last = nullptr;
    void poll(AStage& level, int squadron, double t) {
        auto& tween = squadron == 1 ? level.tween_squadron_1 : level.tween_squadron_2;
        if (tween.get() == last)
            return;
        last = tween.get();
        auto& c = squadron == 1 ? level.squadron_1_container : level.squadron_2_container;
        starts.push_back({t, squadron == 1 ? level.current_squadron_1_state : level.current_squadron_2_state,
                          c->x(), c->y()});
    }
};

} // namespace

TEST_F(MarsLevels, LevelFourColumnsAlternateUpPassesAndDivesWithoutOverlap) {
    auto level = makeLevel<mars::Level4>();
    shipAside();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    auto& c1 = level->squadron_1_container;
    auto& c2 = level->squadron_2_container;
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 10u);
    ASSERT_EQ(level->enemiesCollection_squadron_2.size(), 10u);
    const float w2 = level->enemiesCollection_squadron_1[0]->objectWidth;
    // Built below the screen; the zig-zag starts on the left in column 1, on the right in 2.
    EXPECT_FLOAT_EQ(c1->y(), H);
    EXPECT_FLOAT_EQ(c2->y(), H);
    EXPECT_NEAR(c1->x(), W / 4 - 2 * w2, 0.01f);
    EXPECT_NEAR(c2->x(), W - W / 4, 0.01f);
    const auto& m1 = level->enemiesCollection_squadron_1;
    EXPECT_FLOAT_EQ(m1[0]->startPos.x, 0.f);
    EXPECT_FLOAT_EQ(m1[1]->startPos.x, w2 / 2);
    EXPECT_FLOAT_EQ(m1[1]->startPos.y, 2 * m1[1]->objectHeight / 2);
    EXPECT_FLOAT_EQ(level->enemiesCollection_squadron_2[0]->startPos.x,
                    level->enemiesCollection_squadron_2[0]->objectWidth / 2);
    for (const auto& e : m1)
        EXPECT_EQ(e->state, "spawn");
    PassLog log1, log2;
    log1.last = level->tween_squadron_1.get();
    log2.last = level->tween_squadron_2.get();
    const double T = 45.0;
    float topAfterUp = 0.f;
    for (int f = 1; f <= static_cast<int>(T * 60); ++f) {
        h().frames(1);
        if (f % 30 == 0)
            shipAside();
        const double t = f / 60.0;
        const std::size_t before = log1.starts.size();
        log1.poll(*level, 1, t);
        log2.poll(*level, 2, t);
        if (log1.starts.size() == 2 && before == 1) {
            const auto b = c1->getBounds(c1.get());
            topAfterUp = c1->y() + b.y + b.height; // just above the top edge
        }
    }
    for (auto* log : {&log1, &log2}) {
        const bool left = log == &log1;
        SCOPED_TRACE(left ? "squadron 1" : "squadron 2");
        ASSERT_GE(log->starts.size(), 6u);
        EXPECT_LT(log->starts[0].t, left ? 2.0 + 0.02 : 4.0 + 0.02);
        for (std::size_t i = 0; i < log->starts.size(); ++i) {
            EXPECT_EQ(log->starts[i].look, i % 2 == 0 ? "boost-up" : "boost-down") << i;
            if (i % 2 == 0) {
                EXPECT_NEAR(log->starts[i].x, left ? W / 4 - w2 : W - W / 4, 0.5f)
                    << i << " t=" << log->starts[i].t << " members "
                    << level->squadronList(left ? 1 : 2).size();
            }
            if (i > 0) {
                const double gap = log->starts[i].t - log->starts[i - 1].t;
                EXPECT_GE(gap, (left ? 4.0 : 5.0) - 0.02) << i;
                EXPECT_LT(gap, (left ? 7.0 : 8.0) + 0.02) << i;
            }
        }
    }
    EXPECT_NEAR(topAfterUp, 0.f, 1.f) << "an up pass ends with the column just above the top";
}

TEST_F(MarsLevels, ColumnKillsScoreNothingAndTheRebuildLeavesTheTopSlotsEmpty) {
    auto level = makeLevel<mars::Level4>();
    shipAside();
    h().seconds(3.0); // the first up pass crosses the screen
    shipAside();
    auto& list = level->enemiesCollection_squadron_1;
    std::vector<engine::Point> slots;
    for (const auto& e : list)
        slots.push_back(e->startPos);
    // Three kills lower down the column, none of the top three.
    const int before = ModelLocator::score;
    const int kills = ModelLocator::killedEnemiesCount;
    for (std::size_t i : {9u, 7u, 5u}) {
        auto e = list[i];
        shootAt(*e);
        h().frames(1);
        EXPECT_EQ(e->state, "explosion");
    }
    EXPECT_EQ(ModelLocator::score, before) << "a column kill adds no points";
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 3);
    EXPECT_EQ(ModelLocator::killedEnemiesCount - kills, 3);
    EXPECT_EQ(ModelLocator::bonusScoreCount, 0);
    loseShip(*level);
    h().seconds(2.0 + 2.0 / 60.0);
    ASSERT_EQ(list.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(list[i]->startPos.x, slots[i + 3].x);
        EXPECT_FLOAT_EQ(list[i]->startPos.y, slots[i + 3].y);
    }
    EXPECT_FLOAT_EQ(level->squadron_1_container->y(), static_cast<float>(ModelLocator::landscapeHeight));
}

TEST_F(MarsLevels, ALostShipLeavesEachColumnOneCycleOfPasses) {
    auto level = makeLevel<mars::Level4>();
    shipAside();
    h().frames(1);
    // Lost before either column's first pass came due.
    ASSERT_NO_FATAL_FAILURE(loseShip(*level));
    PassLog log1, log2;
    log1.last = level->tween_squadron_1.get();
    log2.last = level->tween_squadron_2.get();
    // From the explosion's end: a stale first pass would start a second cycle on the emptied or
    // rebuilt columns. The restart's first passes come within 2 and 4 s, their dives 4 and 5 s
    // after those at the soonest.
    for (int f = 1; f <= static_cast<int>((2.0 + 3.9) * 60); ++f) {
        h().frames(1);
        if (f % 30 == 0 && !level->ship->isFreeze)
            shipAside();
        log1.poll(*level, 1, f / 60.0);
        log2.poll(*level, 2, f / 60.0);
    }
    ASSERT_EQ(log1.starts.size(), 1u) << "squadron 1 flies two cycles";
    EXPECT_GE(log1.starts[0].t, 2.0 - 0.02) << "its pass started before the rebuild";
    for (const auto& s : log2.starts)
        EXPECT_GE(s.t, 2.0 - 0.02) << "squadron 2 passed before the rebuild";
    EXPECT_LE(log2.starts.size(), 1u);
}

TEST_F(MarsLevels, LevelFiveColumnDivesFromTheTopAndComesUpAfterALostShip) {
    auto level = makeLevel<mars::Level5>();
    shipAside();
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    auto& c = level->squadron_2_container;
    ASSERT_EQ(level->enemiesCollection_squadron_2.size(), 10u);
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 11u);
    PassLog log;
    log.last = level->tween_squadron_2.get();
    for (int f = 1; f <= 3 * 60 + 2 && log.starts.empty(); ++f) {
        h().frames(1);
        log.poll(*level, 2, f / 60.0);
    }
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.starts[0].look, "boost-down");
    const auto b = c->getBounds(c.get());
    // Polled one frame into the dive (about 9 pixels down).
    EXPECT_LT(log.starts[0].y + b.y + b.height, 15.f) << "the dive starts just above the top edge";
    EXPECT_GT(log.starts[0].y + b.y + b.height, 0.f);
    // The formation stands, then its first leg goes right in 1 s.
    EXPECT_EQ(level->current_squadron_1_state, "patrol-right");
    h().seconds(1.0);
    shipAside();
    ASSERT_NO_FATAL_FAILURE(loseShip(*level));
    h().seconds(2.0 + 1.0 / 60.0);
    EXPECT_FLOAT_EQ(c->y(), H);
    PassLog after;
    after.last = level->tween_squadron_2.get();
    for (int f = 1; f <= 3 * 60 + 2 && after.starts.empty(); ++f) {
        h().frames(1);
        after.poll(*level, 2, f / 60.0);
    }
    ASSERT_EQ(after.starts.size(), 1u);
    EXPECT_EQ(after.starts[0].look, "boost-up") << "after a lost ship the column first comes up from below";
}

TEST_F(MarsLevels, LevelSixDiamondEntersAndTheColumnSweepsBothWays) {
    auto level = makeLevel<mars::Level6>();
    shipAside();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& diamond = level->enemiesCollection_squadron_1;
    ASSERT_EQ(diamond.size(), 20u);
    PassLog log;
    log.last = level->tween_squadron_2.get();
    for (int f = 1; f <= static_cast<int>(11.9 * 60); ++f) {
        h().frames(1);
        if (f % 30 == 0)
            shipAside();
        log.poll(*level, 2, f / 60.0);
        if (f == static_cast<int>(3.1 * 60) + 2) {
            EXPECT_EQ(level->current_squadron_1_state, "patrol-right") << "the first leg 3 s after the entry";
        }
    }
    // The last of 20 lands at 11.6 s, before the first separation at 12 s; every return point is
    // the slot.
    EXPECT_EQ(level->seconds, 11);
    for (const auto& e : diamond) {
        EXPECT_FALSE(onCurve(*e));
        EXPECT_TRUE(e->inSquadron);
        EXPECT_TRUE(atSlot(*e));
        EXPECT_NEAR(e->unfreezePoint.y, e->startPos.y, 0.01f);
    }
    ASSERT_GE(log.starts.size(), 3u);
    EXPECT_LT(log.starts[0].t, 3.0 + 0.02);
    for (std::size_t i = 0; i < log.starts.size(); ++i) {
        EXPECT_EQ(log.starts[i].look, i % 2 == 0 ? "right-down" : "left-down");
        // Polled one frame into the sweep (under 4 pixels along).
        const float from = i % 2 == 0 ? -level->squadron_2_container->width() : W;
        EXPECT_NEAR(log.starts[i].x, from, 4.f);
        if (i > 0) {
            EXPECT_NEAR(log.starts[i].t - log.starts[i - 1].t, 3.0, 0.05) << "each sweep starts the other";
        }
    }
}

TEST_F(MarsLevels, Screenshots) {
    // Each Mars level in play: every enemy and bullet on the screen is drawn at its bounds.
    auto shoot = [&](const std::string& name, double seconds) {
        shipAside();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            h().frames(1);
            if (f % 30 == 0) {
                shipAside();
                PlayFieldLinks::stage()->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) -
                                                    units(500));
            }
        }
        expectDrawn(name);
    };
    makeLevel<mars::Level1>();
    shoot("mars-1-formation", 1.0);
    shoot("mars-1-chain-a", 24.4);
    makeLevel<mars::Level2>();
    shoot("mars-2-entering", 3.0);
    shoot("mars-2-both", 10.0);
    makeLevel<mars::Level3>();
    shoot("mars-3-shower", 5.0);
    makeLevel<mars::Level4>();
    shoot("mars-4-columns", 3.5);
    shoot("mars-4-dives", 5.5);
    makeLevel<mars::Level5>();
    shoot("mars-5", 2.0);
    makeLevel<mars::Level6>();
    shoot("mars-6-diamond-entering", 3.0);
    shoot("mars-6-patrol", 10.0);
}
