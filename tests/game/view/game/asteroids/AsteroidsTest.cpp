// The asteroids bonus game: the row generator (scripted draws, a table of parameters), the
// consumption of a batch, moves and crashes, the move countdown, rewards, routing and release.
#include "support/GameWorld.h"
#include "support/Pictures.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shooter/Shooter.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/GamesService.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "game/view/game/asteroids/RowGenerator.h"

#include "engine/display/Image.h"

#include <deque>
#include <utility>

using World = support::GameWorld;
using support::gearRunning;
using ML = ModelLocator;
using asteroids::RowGenerator;

namespace {

/// Answers the draws it was given, in order, and checks the ranges asked for.
struct ScriptedRandom {
    // Answers for the integer draws, whatever each is for: start and partner draws share this one
    // queue, so a script lists them in exactly the order the generator asks.
    std::deque<int> ints;
    std::deque<bool> coins;
    // Every range asked for is kept, so a test can check the bounds after the run as well as the
    // values.
    std::vector<std::pair<int, int>> ranges;
    int intRange(int a, int b) {
        ranges.emplace_back(a, b);
        // An extra draw throws instead of calling front() on an empty deque, which would be
        // undefined, so a generator that draws too often fails with a clear message.
        if (ints.empty())
            throw std::logic_error("ScriptedRandom: out of integers");
        const int v = ints.front();
        ints.pop_front();
        // Catches a script that is itself impossible: an answer of 2 to a request for 0..1 fails
        // here rather than producing rows no real generator could give.
        EXPECT_TRUE(v >= a && v <= b) << v << " outside " << a << ".." << b;
        return v;
    }
    bool boolean(double chance) {
        // Sides are drawn with even odds; true puts the start on the left (kind 1) and false on
        // the right (kind 2).
        EXPECT_DOUBLE_EQ(chance, 0.5);
        if (coins.empty())
            throw std::logic_error("ScriptedRandom: out of coins");
        const bool v = coins.front();
        coins.pop_front();
        return v;
    }
};

// One scripted run: the parameters, the draws to feed in and the kind expected for each row. The
// cases fill it by position, so the order of the fields matters.
struct GeneratorCase {
    const char* what;
    int g, p, k, count;
    std::deque<int> ints;
    std::deque<bool> coins;
    std::vector<int> kinds;
};

} // namespace

TEST(AsteroidsRowGenerator, FollowsItsRuleForScriptedDrawsAndParameters) {
    // In the case with g = 3, the draw of 1 at index 0 sets the start at index 1; there the draw
    // of 2 sets the partner at 1 + 2 = 3, and the coin true gives left, so rows 1 and 3 become 1
    // and 2. The last two zeros are the start draws at indices 2 and 4. With p = 1 the seven
    // integers are five start draws and two partner draws.
    const GeneratorCase cases[] = {
        // i0: partner row (e = 0) -> kind 1, s = 1; i1 starts a pair, e = 2, left; i2 its partner;
        // i2: s = 2 (already passed); i4: s = 5; i5 starts a pair with offset 0: no partner.
        {"game's parameters", 2, 2, 2, 6, {1, 1, 0, 1, 0}, {true, false}, {1, 1, 2, 0, 0, 2}},
        {"an offset of 0 at the start draw leaves every row empty",
         2,
         2,
         2,
         5,
         {0, 0, 0},
         {},
         {1, 0, 0, 0, 0}},
        {"k = 1: every start lies on the index that drew it", 3, 2, 1, 6, {0, 0, 0}, {}, {1, 0, 0, 0, 0, 0}},
        {"p = 1: a start drawn at every index",
         2,
         1,
         2,
         5,
         {1, 0, 0, 1, 1, 0, 0},
         {false, true},
         {1, 2, 0, 1, 2}},
        {"g = 3: the partner two rows on", 3, 2, 2, 5, {1, 2, 0, 0}, {true}, {1, 1, 0, 2, 0}},
        {"the last index has no room for its partner", 2, 2, 2, 2, {1, 1}, {false}, {1, 2}},
    };
    for (const GeneratorCase& c : cases) {
        // The script is copied from the case, because the draws are popped as they are used.
        ScriptedRandom random{c.ints, c.coins, {}};
        EXPECT_EQ(RowGenerator::kinds(random, c.count, c.g, c.p, c.k), c.kinds) << c.what;
        // Leftovers matter as much as shortages: the right kinds with an unused draw would mean
        // the generator skipped a draw the rule calls for.
        EXPECT_TRUE(random.ints.empty()) << c.what << ": draws left over";
        EXPECT_TRUE(random.coins.empty()) << c.what << ": coins left over";
        // The lower bound is 0 in every draw and the upper one is g - 1 or k - 1, so the bounds
        // are inclusive and k = 1 still draws, from 0..0.
        for (auto [a, b] : random.ranges)
            EXPECT_TRUE(a == 0 && (b == c.g - 1 || b == c.k - 1)) << c.what;
    }
    // With nothing scripted, a first draw would throw a plain std::logic_error, which this
    // expectation does not accept. So g = 0 must be refused before anything is drawn.
    ScriptedRandom none;
    EXPECT_THROW(RowGenerator::kinds(none, 10, 0, 2, 2), std::invalid_argument);
}

TEST(AsteroidsRowGenerator, SeededBatchesHaveTheGameShape) {
    // g = p = k = 2: index 0 is kind 1; odd rows carry a meteorite half the time; an even row is
    // only ever the partner, on the other side, of the odd row before it, half the time.
    int odd = 0, oddMeteorites = 0, partners = 0;
    // 400 batches with 25 odd rows each give 10,000 samples, so the tolerances below are several
    // standard deviations wide.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        platform::Random random(seed);
        const auto kinds = RowGenerator::kinds(random);
        ASSERT_EQ(kinds.size(), 50u);
        ASSERT_EQ(kinds[0], 1);
        for (int i = 1; i < 50; ++i) {
            if (i % 2 == 1) {
                ++odd;
                // The comparison adds 1 for a meteorite on either side and 0 for an empty row.
                oddMeteorites += kinds[i] != 0;
            } else if (kinds[i] != 0) {
                ASSERT_NE(kinds[i - 1], 0) << "seed " << seed << " index " << i;
                ASSERT_NE(kinds[i - 1], kinds[i]) << "a partner lies on the other side";
                ++partners;
            }
        }
    }
    EXPECT_NEAR(double(oddMeteorites) / odd, 0.5, 0.03);
    // Half of the starts draw a partner, but of the 25 odd indices only 1 to 47 have a next row
    // inside the batch, hence 0.5 * 24 / 25 = 0.48.
    EXPECT_NEAR(double(partners) / oddMeteorites, 0.5 * 24.0 / 25.0, 0.04) << "index 49 has no partner";
}

namespace {

// Holds one world and one game. Tests that need the intro itself add the game by hand; the others
// call enter() and begin at the first playable moment.
class AsteroidsTest : public ::testing::Test {
protected:
    explicit AsteroidsTest(World::Options o = World::Options::bonusGame()) : world(std::move(o)) {}
    // Steps through the whole intro, because taps are ignored until it is over.
    void enter() {
        game = world.add<Asteroids>();
        world.step(ABonusGame::INTRO_SECONDS);
    }
    /// The side that survives the next move: away from the meteorite of the row about to reach the ship.
    bool safeLeft() const {
        // Row 2 lies just above the ship's row 3. A missing or empty row counts as safe on the
        // left, so only a kind-1 row sends the ship right.
        auto next = game->rowAt(2);
        return !(next && next->id == 1);
    }
    void safeMove() { safeLeft() ? game->moveLeft() : game->moveRight(); }

    World world;
    // Null until a test adds the game. It is declared after the world, so this reference is
    // dropped before the world is destroyed.
    std::shared_ptr<Asteroids> game;
};

class SignedInAsteroidsTest : public AsteroidsTest {
protected:
    SignedInAsteroidsTest() : AsteroidsTest(World::Options::bonusGame().withSignIn()) {}
};

/// The same world drawn through SDL's software renderer, so that its frames can be looked at.
class DrawnAsteroidsTest : public AsteroidsTest {
protected:
    DrawnAsteroidsTest() : AsteroidsTest(World::Options::bonusGame().withDrawing()) {}
};

} // namespace

TEST_F(AsteroidsTest, TheIntroShowsTheFieldButTheHalvesWaitForPlay) {
    game = world.add<Asteroids>();
    world.frame();
    const int SH = Asteroids::SLOT_HEIGHT;
    EXPECT_EQ(SH, 960 / 5);
    // From the top down: the ship stands in row 3, so the three empty rows cover the start and the
    // meteorites arrive with the second and third moves.
    const int kinds[] = {1, 2, 0, 0, 0};
    for (int row = 0; row < 5; ++row) {
        auto slot = game->rowAt(row);
        ASSERT_TRUE(slot) << row;
        EXPECT_EQ(slot->id, kinds[row]) << row;
    }
    EXPECT_EQ(game->ship()->y(), 3.f * SH);
    EXPECT_NEAR(game->gaugeWidth(), game->gaugeFullWidth() / 2, 0.5);
    EXPECT_FALSE(game->getChildByName("leftQuad")->touchable());
    // The same tap is repeated after the intro, where it does move the ship left; that shows the
    // point hits the left half and that only the intro held it back.
    world.tap(100, 500);
    EXPECT_TRUE(game->isFirstPress()) << "no move during the intro";
    world.step(ABonusGame::INTRO_SECONDS);
    EXPECT_FALSE(game->getChildByName("introText"));
    world.tap(100, 500);
    EXPECT_EQ(game->currentSide(), "left");
    EXPECT_EQ(game->score(), 1);
}

TEST(AsteroidsField, TheInitialFieldIsSafeThenLeftOnlyThenRightOnly) {
    struct Case {
        const char* moves; // L or R per move
        int crashAt;       // 0: no crash
    };
    // The first move brings in an empty row, the second a meteorite on the right and the third one
    // on the left. So LR crashes at move 2, LLL at move 3, and RLR passes all three.
    const Case cases[] = {{"L", 0}, {"R", 0}, {"LL", 0}, {"LR", 2}, {"RLR", 0}, {"LLL", 3}, {"RRR", 2}};
    for (const Case& c : cases) {
        // Each sequence gets its own world, because a crash ends the game and the moves consume
        // the starting field.
        World w{World::Options::bonusGame()};
        auto g = w.add<Asteroids>();
        w.step(ABonusGame::INTRO_SECONDS);
        int crashed = 0;
        for (int i = 0; c.moves[i]; ++i) {
            // The moves go on after a crash on purpose: in RRR the third one must neither score
            // nor shift the recorded crash, which is kept from the first time only.
            c.moves[i] == 'L' ? g->moveLeft() : g->moveRight();
            if (g->isGameOver() && !crashed)
                crashed = i + 1;
        }
        EXPECT_EQ(crashed, c.crashAt) << c.moves;
        // The crashing move earns nothing: RRR crashes at move 2 and ends with 1 point, while RLR
        // ends with 3.
        EXPECT_EQ(g->score(), crashed ? crashed - 1 : int(std::string(c.moves).size())) << c.moves;
        g->garbage();
    }
}

TEST_F(AsteroidsTest, ACrashHidesTheShipIgnoresTapsAndRoutesThreeSecondsLater) {
    enter();
    game->moveRight();
    game->moveRight(); // the kind-2 row reaches the ship
    ASSERT_TRUE(game->isGameOver());
    EXPECT_EQ(game->score(), 1) << "a crash earns no point";
    EXPECT_FALSE(game->rowAt(3)) << "the crashed row vanishes";
    EXPECT_FALSE(game->ship()->visible());
    EXPECT_EQ(world.played("ship-explosion"), 1);
    // Read after the crash, so the comparison after 2.9 seconds shows that the gauge no longer
    // drains.
    const float gauge = game->gaugeWidth();
    // Calls the touch handler directly, so the refusal is tested in the handler and does not
    // depend on the half being untouchable.
    game->onLeftQuadTouch();
    EXPECT_EQ(game->score(), 1);
    world.step(2.9);
    EXPECT_EQ(game->gaugeWidth(), gauge) << "the countdown stopped at the crash";
    EXPECT_TRUE(Game::state.empty());
    // 2.9 + 0.15 = 3.05 seconds, just past the three-second delay; the check before it shows that
    // no route was set early.
    world.step(0.15);
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH) << "no crystal: the planet return";
    EXPECT_TRUE(ML::fromShop);
}

TEST_F(AsteroidsTest, ABatchIsUsedFromItsEndAndNeverShowsItsFirstRow) {
    enter();
    EXPECT_EQ(game->rowsLeft(), 50u);
    // Each move takes one row, so 49 moves use indices 49 down to 1. The 50th finds a single row,
    // fetches 50 new ones and takes one of them, which leaves 49.
    for (int i = 0; i < 49; ++i)
        safeMove();
    ASSERT_FALSE(game->isGameOver());
    EXPECT_EQ(game->rowsLeft(), 1u) << "index 0 is left over";
    safeMove();
    EXPECT_EQ(game->rowsLeft(), 49u) << "a new batch replaced the one with a single row";
}

TEST_F(AsteroidsTest, TheCountdownStartsAtTheFirstMoveAndEachMoveFeedsIt) {
    enter();
    world.step(20.0);
    EXPECT_FALSE(game->isEnded()) << "no time limit before the first move";
    game->moveLeft();
    // No time has been stepped since the move, so the full first time is still there. The check
    // after one second puts it at about 4 seconds.
    EXPECT_NEAR(game->timeLeft(), Asteroids::FIRST_TIME, 1e-9);
    world.step(1.0);
    EXPECT_NEAR(game->timeLeft(), 3.0, 0.02);
    const float full = game->gaugeFullWidth();
    const float before = game->gaugeWidth();
    safeMove();
    // A move adds 0.2 seconds to the time and a twentieth of the full width to the gauge, whatever
    // is left.
    EXPECT_NEAR(game->timeLeft(), 3.2, 0.02);
    EXPECT_NEAR(game->gaugeWidth(), before + 0.05f * full, 0.5);
    // Many quick moves: the gauge stops at the full width, the time keeps growing.
    for (int i = 0; i < 30; ++i)
        safeMove();
    ASSERT_FALSE(game->isGameOver());
    // Thirty moves are worth 1.5 full widths, enough to reach the cap from any level. They take no
    // world time, so the time is simply 3.2 + 6 = 9.2 seconds.
    EXPECT_NEAR(game->gaugeWidth(), full, 0.5);
    EXPECT_NEAR(game->timeLeft(), 3.2 + 30 * 0.2, 0.05);
}

TEST_F(AsteroidsTest, SlowMovesDrainTheCountdownToATimeOut) {
    ML::crystals = 5;
    enter();
    game->moveLeft();
    // A move every half second loses 0.3 s a move.
    while (!game->isEnded() && world.engine.frameCount() < 100000) {
        // The step can end the game, so the state is asked again before moving. Starting from
        // about 4 seconds and losing 0.3 a round, it runs out after roughly 13 points; the frame
        // limit stops the loop if it never does.
        world.step(0.5);
        if (!game->isEnded())
            safeMove();
    }
    EXPECT_TRUE(game->isEnded());
    EXPECT_FALSE(game->isGameOver()) << "no crash";
    EXPECT_EQ(world.played("melodic_lose_01"), 1);
    // Nothing is stepped after the loop, so a time-out routes within the same half second, without
    // the wait that follows a crash.
    EXPECT_EQ(Game::state, game->score() >= 10 ? ML::APP_STATE_SHOP : ML::APP_STATE_EARTH);
}

TEST_F(SignedInAsteroidsTest, PointsPayCrystalsScoreTheChestAndTheAchievement) {
    enter();
    struct Row {
        int points, crystals, score, chests;
        bool achievement;
    };
    // The rows are totals within one game, so the points must rise from row to row. Ten points pay
    // one crystal and 100 score, rounded down (49 points pay 4), and payment stops at 400 points:
    // 430 still gives 40.
    const Row rows[] = {{9, 0, 0, 0, false},   {10, 1, 100, 0, false},   {49, 4, 400, 0, false},
                        {50, 5, 500, 1, true}, {400, 40, 4000, 1, true}, {430, 40, 4000, 1, true}};
    for (const Row& row : rows) {
        // No world time passes between the moves, so the countdown cannot end this long run.
        while (game->score() < row.points)
            safeMove();
        ASSERT_FALSE(game->isGameOver());
        EXPECT_EQ(ML::crystals, row.crystals) << row.points;
        EXPECT_EQ(ML::score, row.score) << row.points;
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), std::size_t(row.chests)) << row.points;
        EXPECT_EQ(world.achievement("ACHIEVEMENT_ASTEROIDS"), row.achievement) << row.points;
    }
}

TEST_F(AsteroidsTest, ACrashAfterACrystalGoesToAReadyShop) {
    ML::crystals = 3;
    enter();
    // Ten points earn a crystal, which is what sends the later crash to the shop instead of the
    // planet.
    while (game->score() < 10)
        safeMove();
    // Crash: move onto the meteorite side of the next row, or wait for one.
    while (!game->isGameOver())
        safeLeft() ? game->moveRight() : game->moveLeft();
    // Outlasts the three-second delay between crash and route.
    world.step(3.1);
    EXPECT_EQ(Game::state, ML::APP_STATE_SHOP);
}

TEST_F(AsteroidsTest, ReleaseParksEveryPooledRowAndTheNextVisitReusesThem) {
    enter();
    // Twelve moves scroll the five starting rows out of the field, so the pools have also handed
    // out rows during play.
    for (int i = 0; i < 12; ++i)
        safeMove();
    game->garbage();
    for (auto* pool :
         {&AssetModel::pool_get_slot_0, &AssetModel::pool_get_slot_1, &AssetModel::pool_get_slot_2})
        for (const auto& row : pool->objects()) {
            // A pooled row must be frozen and detached but not disposed, since the pools are
            // static and the next game draws from them.
            EXPECT_TRUE(row->isFrozen);
            EXPECT_FALSE(row->parent());
            EXPECT_FALSE(row->isDisposed()) << "rows outlive the game in their pools";
        }
    // The game's own juggler has to leave the engine's, or its animations would keep advancing
    // after the release.
    EXPECT_FALSE(world.engine.juggler().contains(Asteroids::ASTEROIDS_JUGGLER.get()));

    // The second game is built from the parked rows; a full field and a scoring move show that
    // they wake up usable.
    auto again = world.add<Asteroids>();
    world.step(ABonusGame::INTRO_SECONDS);
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(again->rowAt(row)) << row;
    again->moveLeft();
    EXPECT_EQ(again->score(), 1);
}

TEST_F(AsteroidsTest, ReleaseDuringTheIntroIsSafe) {
    game = world.add<Asteroids>();
    world.step(1.0);
    game->garbage();
    // Keeps the world running after the release, so that a call still scheduled by the intro would
    // get its chance to fire.
    world.step(5.0);
    EXPECT_TRUE(Game::state.empty());
}

TEST_F(DrawnAsteroidsTest, Screenshot) {
    enter();
    for (int i = 0; i < 3; ++i)
        safeMove();
    EXPECT_TRUE(support::isPicture(world.shot("asteroids-play"), 540, 960));
    while (!game->isGameOver())
        safeLeft() ? game->moveRight() : game->moveLeft();
    // Long enough to draw the crash, and well before the route at three seconds replaces the
    // scene.
    world.step(0.3);
    EXPECT_TRUE(support::isPicture(world.shot("asteroids-crash"), 540, 960));
}
