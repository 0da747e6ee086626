// The Jupiter levels on their engines: each level's fire interval, the bird cycle's moves, the
// layouts of levels 3 and 5 and level 5's entry sweeps by slot, the phoenix formations' borders
// and respawn, the boss route with its floor and its twenty hits, and the mends: a lost ship
// cancels the calls of its life (the cycle's step 0), the off-screen straggler counts once, and
// the boss can always be reached.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "game/view/game/stage/LevelHits.h"

#include "game/view/game/enemy/EggBornBird.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/jupiter/JupiterLevelRows.h"
#include "game/view/game/stage/jupiter/Level1.h"
#include "game/view/game/stage/jupiter/Level2.h"
#include "game/view/game/stage/jupiter/Level3.h"
#include "game/view/game/stage/jupiter/Level4.h"
#include "game/view/game/stage/jupiter/Level5.h"
#include "game/view/game/stage/jupiter/Level6.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace jupiter_test;

namespace {

// Plays the Jupiter levels frame by frame on the play-field harness and compares positions, states
// and counters with the course each level should take. The ship is kept out of the way, so what
// happens comes from the enemies' own timers or from what a test does to them. The tests poll
// between frames, hence the tolerances of a few frames or units. Tests about a lost ship first
// raise the kill counts, then lose the ship, then play just over two seconds to reach the new
// layout. The stage, the score and the call records are shared state that the levels also use.
class JupiterLevels : public JupiterTest {
protected:
    /// The ship far below every path, under its shield: the tests are about the enemies.
    void shipAside() {
        // Position and shield are set together, and the helpers that step the frames repeat this
        // every 20 frames, so a long run does not depend on either lasting by itself.
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        stage->isShieldActive = true;
    }

    /// The ship is lost now; returns once its explosion has ended (the restart pending).
    void loseShip(AStage& level) { ASSERT_TRUE(h().loseShip(level)) << "no restart after the explosion"; }

    /// Plays until the bird cycle starts step `n`; answers the seconds it took.
    double untilStep(const BirdCycleLevel& level, int n, double most = 12.0) {
        // The count starts at the call, so the answer is the time left until step `n`, or 0 if
        // that step is already running. With the default limit the loop gives up after 12 * 60 =
        // 720 frames; the expectation below then records a failure and the test carries on.
        int f = 0;
        for (; f < static_cast<int>(most * 60) && level.cycleStep() != n; ++f) {
            h().frames(1);
            if (f % 20 == 0)
                shipAside();
        }
        EXPECT_EQ(level.cycleStep(), n);
        return f / 60.0;
    }

    /// Runs `seconds` of play, keeping the ship aside.
    void play(double seconds) {
        // Rounding gives the nearest whole frame: 0.45 s is 27 frames, 0.1 s is 6, and 2.0 + 1/60
        // s is 121. Cutting off instead could lose a frame to floating-point error.
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60)); ++f) {
            h().frames(1);
            // A frozen ship is skipped, so a run that spans the wait after `loseShip` does not
            // move the lost ship or raise its shield. `untilStep` has no such check and is called
            // here while the ship is alive.
            if (f % 20 == 0 && !PlayFieldLinks::stage()->ship->isFreeze)
                shipAside();
        }
    }
};

} // namespace

TEST_F(JupiterLevels, EachLevelSetsTheShipsFireIntervalLevelTwoTheShortest) {
    const std::pair<const char*, double> intervals[] = {{"STAGE_1", 0.5}, {"STAGE_2", 0.3}, {"STAGE_3", 0.5},
                                                        {"STAGE_4", 0.5}, {"STAGE_5", 0.5}, {"STAGE_6", 0.5}};
    const PlanetDescriptor& jupiter = *Planets::of(ModelLocator::APP_STATE_JUPITER);
    // The table must have as many rows as the planet has stages, so a stage added later fails here
    // until its interval is listed.
    ASSERT_EQ(jupiter.stages.size(), std::size(intervals));
    for (const auto& [id, interval] : intervals) {
        SCOPED_TRACE(id);
        const PlanetStage* stage = jupiter.stage(id);
        ASSERT_TRUE(stage);
        // The level before is ended and the pools are parked before the next stage is created,
        // because six levels are made in turn within one test.
        h().endLevel();
        parkPools();
        ModelLocator::currentBulletPropagation = 1.0; // none of the levels' values
        auto level = stage->create();
        ASSERT_TRUE(level);
        EXPECT_DOUBLE_EQ(ModelLocator::currentBulletPropagation, interval);
    }
}

TEST_F(JupiterLevels, BirdCycleMovesTheGroupThroughItsSteps) {
    auto level = makeLevel<jupiter::Level3>();
    shipAside();
    auto& c = level->squadron_1_container;
    // The container's place follows from the row's width: eight birds 120 units apart, each 402
    // wide, span 7 * 120 + 402 = 1242 units. With 238 units left on both sides that fills a screen
    // 1718 units wide.
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 8u);
    EXPECT_NEAR(c->x(), units(238), 0.5f) << "eight birds on the diagonal, centred";
    EXPECT_NEAR(c->y(), units(100), 0.5f);
    // Each bird stands 120 units right of and 150 below the one before: bird 0 at (0, 140), bird 7
    // at (840, 1190). The birth delay is random, so its range is tested, with 6 s itself excluded.
    for (int i = 0; i < 8; ++i) {
        const auto& bird = level->enemiesCollection_squadron_1[static_cast<std::size_t>(i)];
        EXPECT_NEAR(bird->startPos.x, units(120 * i), 0.01f);
        EXPECT_NEAR(bird->startPos.y, units(140 * (i + 1) + 10 * i), 0.01f);
        auto* egg = dynamic_cast<EggBornBird*>(bird.get());
        ASSERT_TRUE(egg);
        EXPECT_GE(egg->timeToBorn, 3.0);
        EXPECT_LT(egg->timeToBorn, 6.0);
    }
    // 27 frames fall short of the 0.5 s delay and 6 more pass it, so the two polls enclose the
    // moment of step 0. Step 0 leads straight on to step 1, which is why the second poll expects
    // 1.
    play(0.45);
    EXPECT_EQ(level->cycleStep(), -1) << "step 0 comes 0.5 s after the layout";
    play(0.1);
    EXPECT_EQ(level->cycleStep(), 1);
    // Each step starts where the one before ended: bob up, down, up (2 s each) to -200; dive
    // 1.5 s to 700; back to 100 in 1 s; the bounce's legs of 400 end at 100 or 500 by parity.
    const float frame = units(20); // more than one frame of the fastest move
    double t = untilStep(*level, 2);
    EXPECT_NEAR(t, 6.0, 0.1); // counted from a poll just after step 1 began
    EXPECT_NEAR(c->y(), units(-200), frame);
    t = untilStep(*level, 3);
    EXPECT_NEAR(t, 1.5, 0.05);
    EXPECT_NEAR(c->y(), units(700), frame);
    t = untilStep(*level, 4);
    EXPECT_NEAR(t, 1.0, 0.05);
    EXPECT_NEAR(c->y(), units(100), frame);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The number of legs is read while step 4 is running, since both its length and its end
        // follow from it. With 3 legs the group goes 100, 500, 100, 500 in 3 s; with 4 it is back
        // at 100 after 4 s.
        const int legs = level->cycleLegs();
        EXPECT_GE(legs, 2);
        EXPECT_LE(legs, 6);
        t = untilStep(*level, 5);
        EXPECT_NEAR(t, legs * 1.0, 0.05);
        EXPECT_NEAR(c->y(), units(legs % 2 ? 500 : 100), frame);
        // The sweep: one screen height down in 2.5 s, linearly, from where the bounce ended.
        const float from = c->y();
        // Half of the 2.5 s sweep covers half the screen height only because the motion is linear;
        // an eased sweep could pass the check at its end and still fail here.
        play(1.25);
        EXPECT_NEAR(c->y(), from + static_cast<float>(ModelLocator::landscapeHeight) / 2.f, 2.f * frame);
        t = untilStep(*level, 6);
        EXPECT_NEAR(t, 1.25, 0.05);
        EXPECT_LT(c->y(), 0.f) << "the re-entry starts above the screen";
        EXPECT_NEAR(c->y(), -c->height(), frame);
        // The re-entry leads back to step 4, not to step 1, so the bobbing and the dive belong to
        // the opening and the loop repeats steps 4, 5 and 6.
        t = untilStep(*level, 4);
        EXPECT_NEAR(t, 2.0, 0.05);
        EXPECT_NEAR(c->y(), units(100), frame);
    }
}

TEST_F(JupiterLevels, ALostShipLaysOutTheBirdsOwedAndRunsOneCycle) {
    auto level = makeLevel<jupiter::Level3>();
    shipAside();
    play(0.2); // step 0 is still pending
    // Three kills are counted while step 0 is still waiting, so the restart owes 8 - 3 = 5 birds
    // and there is a pending call that the loss has to cancel.
    for (int k = 0; k < 3; ++k)
        level->enemyKilled(level->enemiesCollection_squadron_1.back(), false);
    ASSERT_EQ(level->killedEnemiesCount_squadron_1, 3);
    loseShip(*level);
    // One frame more than the two seconds of the restart: the new birds are laid out, but hardly
    // any of their own 0.5 s before step 0 has gone by.
    play(2.0 + 1.0 / 60.0);
    shipAside();
    // The survivors are centred anew for their number: 4 * 120 + 402 = 882 units, which leaves 418
    // on both sides of the 1718.
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 5u);
    EXPECT_NEAR(level->squadron_1_container->x(), units(418), 0.5f) << "five birds, 882 units wide";
    for (const auto& bird : level->enemiesCollection_squadron_1)
        EXPECT_LT(dynamic_cast<EggBornBird&>(*bird).timeToBorn, 1.0) << "the short birth delay after a loss";
    // One cycle from the restart: a stale step 0 of the lost life would run ahead of it.
    EXPECT_EQ(level->cycleStep(), -1);
    play(0.45);
    EXPECT_EQ(level->cycleStep(), -1);
    play(0.1);
    EXPECT_EQ(level->cycleStep(), 1);
    // This stops about 0.05 s before the end of the bobbing, and the next run stops as much before
    // the end of the dive. The tolerance of 25 units takes in those few frames; a second cycle
    // running ahead would be far outside it.
    play(6.0 - 0.1);
    EXPECT_NEAR(level->squadron_1_container->y(), units(-200), units(25));
    play(1.5);
    EXPECT_NEAR(level->squadron_1_container->y(), units(700), units(25));
}

TEST_F(JupiterLevels, LevelFiveStandsInTwoColumnsJuttingPastBothEdges) {
    auto level = makeLevel<jupiter::Level5>();
    shipAside();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& birds = level->enemiesCollection_squadron_1;
    ASSERT_EQ(birds.size(), 8u);
    // The container starts 101 units left of the screen, so the left column juts out by 101. The
    // right column stands at W - 200 - 101 = W - 301 and, 402 wide, ends at W + 101.
    EXPECT_NEAR(level->squadron_1_container->x(), units(-101), 0.5f);
    for (int i = 0; i < 8; ++i) {
        auto& bird = dynamic_cast<EggBornBird&>(*birds[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(bird.startPos.x, i % 2 == 0 ? 0.f : W - units(200), 0.01f);
        EXPECT_EQ(bird.headsRight(), i % 2 == 0) << i;
    }
    for (int k = 0; k < 7; ++k)
        level->enemyKilled(birds.back(), false);
    loseShip(*level);
    play(2.0 + 1.0 / 60.0);
    ASSERT_EQ(birds.size(), 1u);
    EXPECT_NEAR(level->squadron_1_container->x(), (W - units(402)) / 2.f, 0.5f) << "one bird, centred";
    // Level 3's survivors hatch within a second after a loss, whereas the bird left in level 5
    // draws from the full range of 3 to 6 s again.
    const double birth = dynamic_cast<EggBornBird&>(*birds[0]).timeToBorn;
    EXPECT_GE(birth, 3.0);
    EXPECT_LT(birth, 6.0);
}

TEST_F(JupiterLevels, LevelFivesEntrySweepGoesByTheBirdsSlotWhateverWasKilledBefore) {
    auto level = makeLevel<jupiter::Level5>();
    shipAside();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& birds = level->enemiesCollection_squadron_1;
    ASSERT_EQ(birds.size(), 8u);
    // The birds are held by their slot before one is killed, as the level's own list closes up:
    // slot 1's bird becomes the first entry there. A sweep chosen by list index would send it the
    // wrong way.
    std::vector<std::shared_ptr<EggBornBird>> bySlot;
    for (const auto& b : birds)
        bySlot.push_back(std::dynamic_pointer_cast<EggBornBird>(b));
    play(0.2);
    level->enemyKilled(birds.front(), false); // slot 0's bird, before the sweeps begin
    ASSERT_EQ(birds.size(), 7u);
    untilStep(*level, 1);
    // Places are taken in global coordinates, so a move of the container counts as well as a move
    // of the bird within it.
    std::vector<float> from;
    for (const auto& b : bySlot)
        from.push_back(b->localToGlobal({0.f, 0.f}).x);
    // Halfway through the first run of 1.7 s each bird is halfway to its sweep's far end: the
    // right edge for `move` (even slots), the left edge for `continueMove` (odd slots).
    play(0.85);
    // The far end is worked out from the midpoint. An even bird starting at -101 and bound for W -
    // 402 = 1316 is at 607.5 halfway, and 2 * 607.5 + 101 = 1316. The loop starts at 1 because
    // slot 0's bird was killed.
    for (std::size_t slot = 1; slot < bySlot.size(); ++slot) {
        SCOPED_TRACE(slot);
        const float halfway = bySlot[slot]->localToGlobal({0.f, 0.f}).x;
        const float farEnd = 2.f * halfway - from[slot];
        EXPECT_NEAR(farEnd, slot % 2 == 0 ? W - units(402) : 0.f, units(40));
    }
}

TEST_F(JupiterLevels, PhoenixFormationsPatrolBetweenBordersTakenFromThem) {
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        std::shared_ptr<SquadronLevel> level;
        if (which == 1)
            level = makeLevel<jupiter::Level1>();
        else
            level = makeLevel<jupiter::Level2>();
        shipAside();
        auto& c = level->squadron_1_container;
        const float W = static_cast<float>(ModelLocator::landscapeWidth);
        EXPECT_NEAR(c->x(), W / 2.f - c->width() / 2.f, 0.5f);
        EXPECT_NEAR(level->border_right_squadron_1, c->x() + c->width() + units(296), 0.5f);
        EXPECT_NEAR(level->border_left_squadron_1, units(-222), 0.5f);
        EXPECT_DOUBLE_EQ(level->legDuration(1, true), 4.3);
        EXPECT_DOUBLE_EQ(level->legDuration(1, false), 4.3);
        // The first leg 0.1 s after the start: 2 s to the right border less the width.
        play(0.1 + 2.0 + 0.05);
        // Now 0.05 s into the left leg. The 4.2 s played next bring it to 4.25 s of its 4.3, close
        // enough to the border for the 10 units allowed.
        EXPECT_EQ(level->current_squadron_1_state, "patrol-left");
        play(4.3 - 0.1);
        EXPECT_NEAR(c->x(), units(-222), units(10)) << "the left leg ends on the left border";
    }
}

TEST_F(JupiterLevels, LevelOneRespawnKeepsTheSurvivorsWhereTheFullFormationHadThem) {
    auto level = makeLevel<jupiter::Level1>();
    shipAside();
    auto& list = level->enemiesCollection_squadron_1;
    // The points are copied, because the respawn assigns the places again and the old ones are
    // needed for the comparison.
    std::vector<engine::Point> slots;
    for (const auto& e : list)
        slots.push_back(e->startPos);
    const float startX = level->squadron_1_container->x();
    // The first five are removed by hand, and the kill count is raised along with each removal,
    // since the respawn goes by that count: 12 - 5 = 7. The pointer in `e` keeps the phoenix alive
    // while it leaves the list.
    for (int k = 0; k < 5; ++k) {
        auto e = list.front();
        e->isCollision = true;
        e->destroy();
        level->removeEnemy(e.get());
        ++level->killedEnemiesCount_squadron_1;
    }
    loseShip(*level);
    play(2.0 + 1.0 / 60.0);
    ASSERT_EQ(list.size(), 7u);
    // The seven take slots 5 to 11 of the full formation instead of closing up to the left, which
    // is also why the container returns to its first x.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(list[i]->startPos.x, slots[i + 5].x);
    EXPECT_NEAR(level->squadron_1_container->x(), startX, 0.5f) << "placed on the full formation";
    const auto& c = level->squadron_1_container;
    EXPECT_NEAR(level->border_right_squadron_1, c->x() + c->width() + units(296), 0.5f);
    const float placed = c->x();
    play(0.45);
    EXPECT_FLOAT_EQ(c->x(), placed) << "the first leg 0.5 s after a respawn";
    play(0.1);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-right");
    EXPECT_GT(c->x(), placed);
}

TEST_F(JupiterLevels, AnOffscreenStragglerIsCountedOnce) {
    auto level = makeLevel<jupiter::Level2>();
    shipAside();
    auto& list = level->enemiesCollection_squadron_1;
    // Fifteen of the sixteen are taken out and counted by hand, which leaves one phoenix for the
    // level itself to count.
    while (list.size() > 1) {
        auto e = list.front();
        e->freeze();
        level->removeEnemy(e.get());
        ++level->killedEnemiesCount_squadron_1;
    }
    ASSERT_EQ(level->squadron_1_container->numChildren(), 1);
    auto last = list.front();
    const int kills = ModelLocator::killedEnemiesCount;
    level->squadron_1_container->setX(static_cast<float>(ModelLocator::landscapeWidth) + units(400) -
                                      last->x());
    // The container is shifted before each tick so that the phoenix is 400 units past the right
    // edge all three times. No frame is played in between, so its explosion is still running at
    // the later ticks; counting it at each would give 15 + 3 = 18 instead of 16.
    for (int tick = 0; tick < 3; ++tick) {
        level->squadron_1_container->setX(static_cast<float>(ModelLocator::landscapeWidth) + units(400) -
                                          last->x());
        level->onGameTimerTick(nullptr);
    }
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 16) << "its long explosion counted it again";
    EXPECT_EQ(ModelLocator::killedEnemiesCount - kills, 1);
    EXPECT_TRUE(level->checkForStageComplete());
    // A count that overshoots still completes.
    ++level->killedEnemiesCount_squadron_1;
    EXPECT_TRUE(level->checkForStageComplete());
}

TEST_F(JupiterLevels, TheBossEntersCrossesSweepsAndStopsAtItsFloor) {
    auto level = makeLevel<jupiter::Level6>();
    shipAside();
    auto boss = level->boss();
    ASSERT_TRUE(boss);
    auto& c = level->squadron_1_container;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // The boss may enter on either side, so the side is read from its first place and the later
    // expectations are mirrored to match.
    const bool fromRight = c->x() > W / 2.f;
    EXPECT_NEAR(c->x(), fromRight ? W - boss->objectWidth - units(100) : units(100), 0.5f);
    EXPECT_LT(c->y() + c->height(), 1.f) << "just above the screen";
    EXPECT_EQ(level->enemiesCollection_squadron_2.size(), 7u);
    EXPECT_EQ(level->wrapperMiddle->getChildIndex(c.get()), 0) << "the escort flies over the boss";
    play(0.1 + 2.0 + 0.05);
    EXPECT_NEAR(c->y(), units(400), 1.f);
    play(3.0);
    EXPECT_NEAR(c->x(), fromRight ? units(100) : W - c->width() - units(100), units(40));
    // Long enough for many steps down: the boss never goes below its floor.
    float lowest = c->y();
    for (int s = 0; s < 150; ++s) {
        play(1.0);
        lowest = std::max(lowest, c->y());
        if (level->boss() == nullptr)
            break;
    }
    ASSERT_TRUE(level->boss()) << "the boss was counted";
    // The first check is the limit, the second shows that the boss gets there; with the limit
    // alone, a boss that never stepped down would pass too.
    EXPECT_LE(lowest, boss->descentFloor() + 0.5f);
    EXPECT_NEAR(lowest, boss->descentFloor(), 0.5f) << "it does step down to the floor";
    EXPECT_LT(lowest + boss->objectHeight, level->shipSpawnPoint.y) << "its bottom stays above the ship";
}

TEST_F(JupiterLevels, TwentyHitsKillTheBossForAThousandAndEndTheLevel) {
    auto level = makeLevel<jupiter::Level6>();
    shipAside();
    play(0.1 + 2.0 + 0.1);
    auto boss = level->boss();
    ASSERT_TRUE(boss);
    const int before = ModelLocator::score;
    for (int hit = 1; hit <= 20; ++hit) {
        // The hit box is taken anew for each bullet because the boss keeps moving between hits.
        const engine::Rect box = LevelHits::hitBox(*boss);
        level->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET,
                                          {box.x + box.width / 2.f, box.y + box.height / 2.f});
        auto bullet = level->bulletSpawner->collection.back();
        bullet->setX(box.x + box.width / 2.f);
        bullet->setY(box.y + box.height / 2.f);
        h().frames(1);
        // The twentieth hit is left out here, since it kills the boss and the checks after the
        // loop cover that.
        if (hit < 20) {
            EXPECT_EQ(boss->hitCount, hit);
            EXPECT_FALSE(boss->isCollision) << "hittable again at once";
        }
    }
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    // The kill comes at about 2.2 s + 20 frames = 2.5 s, well within the limit, so the score holds
    // the boss's 1000 and the rampage's 300.
    EXPECT_EQ(PlayFieldLinks::calls().rampage, 1) << "within 18 s and no ship lost";
    EXPECT_EQ(ModelLocator::score - before, 1000 + 300);
    EXPECT_FALSE(boss->hasQueuedVolleys());
    EXPECT_EQ(level->enemiesCollection_squadron_2.size(), 7u) << "the escort is still there";
    const int states = PlayFieldLinks::calls().states;
    level->freezeAllItems(); // the completion waits for the boss's crystals and coins
    play(2.0 + 0.2);
    EXPECT_GT(PlayFieldLinks::calls().states, states) << "the planet end";
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
}

TEST_F(JupiterLevels, Screenshots) {
    // Each Jupiter level in play: every enemy and bullet on the screen is drawn at its bounds.
    auto shoot = [&](const std::string& name, double seconds) {
        shipAside();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            h().frames(1);
            // The order matters: `shipAside` renews the shield but puts the ship below the screen,
            // and `setY` then brings it back into the picture.
            if (f % 30 == 0) {
                shipAside();
                PlayFieldLinks::stage()->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) -
                                                    units(500));
            }
        }
        expectDrawn(name);
    };
    makeLevel<jupiter::Level1>();
    shoot("jupiter-1-formation", 1.0);
    // The times add up within a level: this picture is taken 1.0 + 24.4 = 25.4 s after the start.
    shoot("jupiter-1-chain-a", 24.4);
    makeLevel<jupiter::Level2>();
    shoot("jupiter-2-formation", 1.0);
    shoot("jupiter-2-attack", 6.5);
    makeLevel<jupiter::Level3>();
    shoot("jupiter-3-eggs", 1.0);
    shoot("jupiter-3-birds", 9.0);
    makeLevel<jupiter::Level4>();
    shoot("jupiter-4-shower", 5.0);
    makeLevel<jupiter::Level5>();
    shoot("jupiter-5-eggs", 1.0);
    shoot("jupiter-5-birds", 9.0);
    makeLevel<jupiter::Level6>();
    shoot("jupiter-6-boss-entry", 2.5);
    shoot("jupiter-6-boss-sweep", 8.0);
}

TEST_F(JupiterLevels, LevelTwosCompletingBulletEndsTheWholePassLevelOnesOnlyItsOwnTest) {
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        std::shared_ptr<SquadronLevel> level;
        if (which == 1)
            level = makeLevel<jupiter::Level1>();
        else
            level = makeLevel<jupiter::Level2>();
        play(0.5);
        shipAside();
        auto& list = level->enemiesCollection_squadron_1;
        while (list.size() > 1) {
            auto e = list.front();
            e->freeze();
            level->removeEnemy(e.get());
            ++level->killedEnemiesCount_squadron_1;
        }
        auto last = list.front();
        // An enemy bullet on the ship (under its shield), then a player bullet on the last phoenix:
        // the pass walks the bullets from the end, so the kill comes first.
        const engine::Rect ship = level->ship->getBounds(nullptr);
        level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER,
                                          {ship.x + ship.width / 2.f, ship.y + ship.height / 2.f});
        auto enemyBullet = level->bulletSpawner->collection.back();
        enemyBullet->setX(ship.x + ship.width / 2.f - enemyBullet->width() / 2.f);
        enemyBullet->setY(ship.y + ship.height / 2.f);
        const engine::Rect box = LevelHits::hitBox(*last);
        level->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET,
                                          {box.x + box.width / 2.f, box.y + box.height / 2.f});
        auto bullet = level->bulletSpawner->collection.back();
        bullet->setX(box.x + box.width / 2.f);
        bullet->setY(box.y + box.height / 2.f);
        // The pass is called directly, so exactly one runs and neither bullet moves before it.
        level->checkCollisions();
        EXPECT_TRUE(level->checkForStageComplete());
        EXPECT_FALSE(bullet->isFreeze) << "the completing bullet flies on";
        EXPECT_EQ(enemyBullet->isFreeze, which == 1) << "level 2 tests no further bullet in that pass";
    }
}

TEST_F(JupiterLevels, ALostShipBringsTheBossBackUnhitAndTheEscortLessItsFirstKills) {
    auto level = makeLevel<jupiter::Level6>();
    shipAside();
    play(0.1 + 2.0 + 0.5); // crossing, volleys queued
    auto boss = level->boss();
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->hasQueuedVolleys());
    for (int i = 0; i < 3; ++i)
        boss->onHit();
    ASSERT_EQ(boss->hitCount, 3);
    auto& escort = level->enemiesCollection_squadron_2;
    std::vector<engine::Point> slots;
    for (const auto& e : escort)
        slots.push_back(e->startPos);
    // The kills are taken from the end of the list, yet the five that return stand in slots 2 to
    // 6: the number killed decides which slots stay empty, not which birds died.
    for (int k = 0; k < 2; ++k) { // two escorts counted, whichever
        level->removeEnemy(escort.back().get());
        ++level->killedEnemiesCount_squadron_2;
    }
    loseShip(*level);
    EXPECT_FALSE(boss->hasQueuedVolleys()) << "a parked boss keeps no volleys";
    play(2.0 + 1.0 / 60.0);
    ASSERT_EQ(level->boss(), boss) << "the same boss, back";
    EXPECT_EQ(boss->hitCount, 0);
    auto& c = level->squadron_1_container;
    EXPECT_LT(c->y() + c->height(), 1.f) << "above the screen again";
    ASSERT_EQ(escort.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(escort[i]->startPos.x, slots[i + 2].x);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    EXPECT_NEAR(level->squadron_2_container->x(), (W - level->squadron_2_container->width()) / 2.f, 0.5f);
    play(0.1 + 2.0 + 0.05);
    EXPECT_NEAR(c->y(), units(400), units(10)) << "the whole route starts over";
}
