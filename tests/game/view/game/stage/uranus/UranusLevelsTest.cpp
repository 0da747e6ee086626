// Uranus's six stream levels played on the harness: the stream's counts by second 27 (25
// primaries, 50 on level 6, each with its follow-up; level 5 never a rock and some follow-ups
// bringing nothing), nothing before the first tick; the hit rules of each level's kind (the
// uncounted diver, the banking bonus, the two-hit diver, the bomb's centre, the state score);
// the rock's centre hit worth the level's bonus; the end at second 30 on level 1 and 29 on the
// others, with the routing of each (the chest of level 6 once); the rampage at 28 and the clock
// over a lost life; a completion second lost under an explosion ending after 35. A picture of
// each level checks that every enemy on the screen is drawn at its bounds.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/game/stage/AStagesController.h"
#include "game/view/game/stage/uranus/Level1.h"
#include "game/view/game/stage/uranus/Level2.h"
#include "game/view/game/stage/uranus/Level3.h"
#include "game/view/game/stage/uranus/Level4.h"
#include "game/view/game/stage/uranus/Level5.h"
#include "game/view/game/stage/uranus/Level6.h"
#include "game/view/game/stage/uranus/UranusLevelRows.h"

#include "engine/animation/Juggler.h"

#include <functional>

using namespace uranus_test;
using uranus::UranusLevelRows;

namespace {

class UranusLevels : public UranusTest {
protected:
    void TearDown() override {
        Game::STAGES_CONTROLLER.reset(); // the recorders of the routing tests
        UranusTest::TearDown();
    }
    /// The ship far below every enemy, under its shield: the tests are about the stream.
    void keepAside(AStage& level) {
        level.ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        level.isShieldActive = true;
    }
    /// Steps frames until the clock shows `second` (or the level has routed), then `after` s more.
    void runTo(AStage& level, int second, double after = 0.0) {
        for (int i = 0; i < 60 * 60 && level.seconds < second && PlayFieldLinks::calls().lastState.empty();
             ++i)
            frame(level);
        for (int i = 0; i < static_cast<int>(after * 60.0 + 0.5) && PlayFieldLinks::calls().lastState.empty();
             ++i)
            frame(level);
    }
    void frame(AStage& level) {
        if (level.doCollisions)
            keepAside(level);
        h().frames(1);
    }
    /// A level's own enemy sent in now, stood mid-screen showing `look` (when given).
    std::shared_ptr<AEnemy> ownEnemy(StreamLevel& level, const char* look = nullptr) {
        level.spawnEnemy({UranusLevelRows::OWN});
        auto e = level.enemiesCollection_squadron_1.back();
        if (look)
            e->showState(look);
        AStage::ENEMIES_JUGGLER->removeTweens(e.get()); // it stands still where it is put
        e->setX(units(700));
        e->setY(units(900));
        return e;
    }
    bool inStream(const AStage& level, const AEnemy* e) const {
        for (const auto& x : level.enemiesCollection_squadron_1)
            if (x.get() == e)
                return true;
        return false;
    }
    /// Plays level L to second 28 with the ship aside and checks its stream's counts.
    template <class L> void streamCounts(int primaries, bool everyFollowUpComes) {
        PlayFieldLinks::calls() = {};
        auto level = makeLevel<L>();
        ASSERT_TRUE(level);
        const unsigned int rocksLeft = AssetModel_Uranus::Meteorite_Pool.counter;
        runTo(*level, 0, 0.95);
        EXPECT_EQ(level->spawned(), 0) << "nothing before the first tick";
        runTo(*level, 1, 0.05);
        EXPECT_EQ(level->spawned(), primaries / 25) << "the first tick's primaries";
        runTo(*level, 27, 0.0);
        const int in = level->spawned();
        if (everyFollowUpComes) {
            EXPECT_EQ(in, 2 * primaries) << "each primary and its follow-up";
        } else {
            EXPECT_GT(in, primaries);
            EXPECT_LT(in, 2 * primaries) << "half the follow-ups bring nothing";
            EXPECT_EQ(AssetModel_Uranus::Meteorite_Pool.counter, rocksLeft) << "no rock is ever taken";
        }
        runTo(*level, 28, 0.9);
        EXPECT_EQ(level->spawned(), in) << "nothing after second 25 and its follow-ups";
        EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty()) << "no end before second 29";
        h().endLevel();
    }
    /// Plays level L to its end with `crystals` in the run and answers where it went: the state
    /// entered, or "setStage <id>" for the next level of the planet. `endSecond` is checked: no
    /// end at the second before it, the end within it.
    template <class L> std::string endOf(int endSecond, int crystals) {
        struct Recorder : AStagesController {
            std::string asked;
            void setStage(const std::string& id) override { asked = id; }
        };
        auto recorder = std::make_shared<Recorder>();
        Game::STAGES_CONTROLLER = recorder;
        PlayFieldLinks::calls() = {};
        ModelLocator::crystals = crystals;
        auto level = makeLevel<L>();
        EXPECT_TRUE(level);
        if (!level)
            return {};
        runTo(*level, endSecond - 1, 0.9);
        EXPECT_FALSE(level->isStageComplete) << "ended before second " << endSecond;
        EXPECT_TRUE(recorder->asked.empty() && PlayFieldLinks::calls().lastState.empty());
        runTo(*level, endSecond, 0.1);
        std::string went =
            recorder->asked.empty() ? PlayFieldLinks::calls().lastState : "setStage " + recorder->asked;
        EXPECT_EQ(PlayFieldLinks::calls().states + (recorder->asked.empty() ? 0 : 1), 1) << "routed once";
        Game::STAGES_CONTROLLER.reset();
        h().endLevel();
        return went;
    }
    struct Hit {
        const char* what;
        bool rock;        ///< a rock of the level, else its own kind
        const char* look; ///< shown before the shot (nullptr: as launched)
        bool centre;      ///< shot on the centre line (else 50 units aside)
        int shots;        ///< the shots it takes
        int points;       ///< added by the last
        int counted;      ///< kills counted
        bool exploding;   ///< it explodes (else it is parked at once)
    };
    /// Level L, one enemy shot `shots` times as the case says, and what the kill gave.
    template <class L> void hitCase(const Hit& c) {
        SCOPED_TRACE(c.what);
        auto level = makeLevel<L>();
        ASSERT_TRUE(level);
        keepAside(*level);
        std::shared_ptr<AEnemy> e;
        if (c.rock) {
            level->spawnEnemy({UranusLevelRows::ROCK});
            e = level->enemiesCollection_squadron_1.back();
            e->setX(units(700));
            e->setY(units(900));
        } else {
            e = ownEnemy(*level, c.look);
        }
        const int kills = level->killedEnemiesCount_squadron_1;
        int score = ModelLocator::score;
        for (int shot = 1; shot <= c.shots; ++shot) {
            score = ModelLocator::score;
            shootAt(*e, c.centre ? e->width() / 2.f : e->width() / 2.f - units(50));
            h().frames(1);
            keepAside(*level);
            if (shot < c.shots) {
                EXPECT_TRUE(inStream(*level, e.get())) << "still flying after shot " << shot;
                EXPECT_EQ(ModelLocator::score, score);
            }
        }
        EXPECT_FALSE(inStream(*level, e.get())) << "out of the stream";
        EXPECT_EQ(ModelLocator::score - score, c.points);
        EXPECT_EQ(level->killedEnemiesCount_squadron_1 - kills, c.counted);
        if (c.exploding)
            EXPECT_EQ(e->state, "explosion");
        else
            EXPECT_TRUE(e->isFreeze) << "parked at once";
        h().endLevel();
    }
};

} // namespace

// Without a lost life: 25 primaries (50 on level 6), each with a follow-up, all in by second 27;
// level 5 sends no rock and some of its follow-ups bring nothing.
TEST_F(UranusLevels, StreamCountsBySecondTwentySeven) {
    {
        SCOPED_TRACE("level 1");
        streamCounts<uranus::Level1>(25, true);
    }
    {
        SCOPED_TRACE("level 2");
        streamCounts<uranus::Level2>(25, true);
    }
    {
        SCOPED_TRACE("level 3");
        streamCounts<uranus::Level3>(25, true);
    }
    {
        SCOPED_TRACE("level 4");
        streamCounts<uranus::Level4>(25, true);
    }
    {
        SCOPED_TRACE("level 5");
        streamCounts<uranus::Level5>(25, false);
    }
    {
        SCOPED_TRACE("level 6");
        streamCounts<uranus::Level6>(50, true);
    }
}

// What a shot does to each level's kind and to the rocks: table C, one row a look.
TEST_F(UranusLevels, HitRulesOfEachLevel) {
    hitCase<uranus::Level1>(
        {"level 1 diver: explodes, no points, not counted", false, nullptr, true, 1, 0, 0, true});
    hitCase<uranus::Level1>({"level 1 rock off its centre: 50", true, nullptr, false, 1, 50, 1, true});
    hitCase<uranus::Level2>({"level 2 diver banking: 400", false, "left", true, 1, 400, 1, false});
    hitCase<uranus::Level2>({"level 2 diver before it banks", false, "straight", true, 1, 0, 0, true});
    hitCase<uranus::Level2>(
        {"level 2 rock on its centre: the level's 400", true, nullptr, true, 1, 400, 1, false});
    hitCase<uranus::Level3>({"level 3 diver takes two shots", false, nullptr, true, 2, 50, 1, true});
    hitCase<uranus::Level4>({"level 4 bomb on its centre: 170", false, nullptr, true, 1, 170, 1, false});
    hitCase<uranus::Level4>({"level 4 bomb off its centre: 50", false, nullptr, false, 1, 50, 1, true});
    hitCase<uranus::Level5>({"level 5 warrior flying left: 200", false, "fly-left", true, 1, 200, 0, false});
    hitCase<uranus::Level5>({"level 5 warrior swooping: 80", false, "rotation-swoop", true, 1, 80, 0, true});
    hitCase<uranus::Level6>({"level 6 warrior boosting up: 40", false, "boost-up", true, 1, 40, 0, true});
    hitCase<uranus::Level6>({"level 6 warrior in another look: 20", false, "right-up", true, 1, 20, 0, true});
}

// The end by the clock (second 30 on level 1, 29 on the others) and table D's routing.
TEST_F(UranusLevels, EndsAtTheirSecondAndRouteByTableD) {
    using ML = ModelLocator;
    const int rich = 100000;
    EXPECT_EQ(endOf<uranus::Level1>(30, rich), "setStage STAGE_2");
    EXPECT_EQ(endOf<uranus::Level2>(29, rich), ML::APP_STATE_SHOP);
    EXPECT_EQ(ML::currentLevel, "STAGE_3");
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_URANUS);
    EXPECT_EQ(endOf<uranus::Level2>(29, 0), "setStage STAGE_3") << "the shop only when it is ready";
    EXPECT_EQ(endOf<uranus::Level3>(29, rich), "setStage STAGE_4");
    EXPECT_EQ(endOf<uranus::Level4>(29, 0), ML::APP_STATE_SHOOTER) << "always the shooter";
    EXPECT_EQ(ML::currentLevel, "STAGE_5");
    EXPECT_EQ(endOf<uranus::Level5>(29, rich), ML::APP_STATE_SHOP);
    EXPECT_EQ(ML::currentLevel, "STAGE_6");
    EXPECT_EQ(endOf<uranus::Level5>(29, 0), "setStage STAGE_6");
    SharedObjectModel::set_chest_awarded_from_complete_uranus(false);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto chests = SharedObjectModel::get_chests_collection().size();
        EXPECT_EQ(endOf<uranus::Level6>(29, 0), ML::APP_STATE_NEPTUNE);
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u)
            << "the Uranus chest once";
        EXPECT_TRUE(SharedObjectModel::is_Neptune_reveal());
    }
}

// On a real level: the rampage at second 28 by the kill count, also after a lost life, whose
// explosion the clock counts; the restart resumes the stream from the level's own count.
TEST_F(UranusLevels, RampageAtTwentyEightAndTheClockOverALostLife) {
    auto level = makeLevel<uranus::Level3>();
    ASSERT_TRUE(level);
    runTo(*level, 10, 0.5);
    level->isShieldActive = false;
    level->cancelStageComplete();
    level->ship->isCollision = true;
    --ModelLocator::lives;
    level->onShipHit();
    for (int i = 0; i < 600 && !level->repeat; ++i)
        h().frames(1);
    ASSERT_TRUE(level->repeat);
    const int lost = level->customSeconds();
    EXPECT_GT(lost, 10) << "the explosion's ticks count";
    for (int i = 0; i < 60 * 3 && !level->doCollisions; ++i)
        h().frames(1);
    ASSERT_TRUE(level->doCollisions);
    EXPECT_EQ(level->seconds, lost) << "the restart adds no tick";
    const int before = level->spawned();
    runTo(*level, lost + 1, 0.05);
    EXPECT_EQ(level->spawned(), before + 1) << "the stream goes on";
    level->killedEnemiesCount_squadron_1 = 23;
    const int rampages = PlayFieldLinks::calls().rampage;
    runTo(*level, 27, 0.9);
    EXPECT_EQ(PlayFieldLinks::calls().rampage, rampages);
    const int score = ModelLocator::score;
    runTo(*level, 28, 0.1);
    EXPECT_EQ(PlayFieldLinks::calls().rampage, rampages + 1) << "23 kills on level 3, a life lost or not";
    EXPECT_EQ(ModelLocator::score - score, 500);
}

// Each Uranus level in play: every enemy and bullet on the screen is drawn at its bounds.
TEST_F(UranusLevels, Screenshots) {
    auto shoot = [&](AStage& level, const std::string& name, int second) {
        runTo(level, second, 0.5);
        level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) - units(400));
        h().frames(1);
        expectDrawn(name);
    };
    shoot(*makeLevel<uranus::Level1>(), "uranus-1-divers", 6);
    shoot(*makeLevel<uranus::Level2>(), "uranus-2-banking-divers", 6);
    shoot(*makeLevel<uranus::Level3>(), "uranus-3-two-hit-divers", 6);
    shoot(*makeLevel<uranus::Level4>(), "uranus-4-bombs", 6);
    shoot(*makeLevel<uranus::Level5>(), "uranus-5-wide-warriors", 6);
    shoot(*makeLevel<uranus::Level6>(), "uranus-6-warriors", 6);
}

// A ship lost just before the completion second: that tick falls under the explosion and ends
// nothing; after the restart the end comes with the first tick after second 35.
TEST_F(UranusLevels, CompletionSecondUnderAnExplosionEndsAfterThirtyFive) {
    struct Recorder : AStagesController {
        std::string asked;
        void setStage(const std::string& id) override { asked = id; }
    };
    auto recorder = std::make_shared<Recorder>();
    Game::STAGES_CONTROLLER = recorder;
    auto level = makeLevel<uranus::Level3>();
    ASSERT_TRUE(level);
    runTo(*level, 28, 0.8);
    level->isShieldActive = false;
    level->cancelStageComplete();
    level->ship->isCollision = true;
    --ModelLocator::lives;
    level->onShipHit();
    for (int i = 0; i < 60 * 4 && !level->doCollisions; ++i)
        h().frames(1);
    ASSERT_TRUE(level->doCollisions) << "no restart";
    EXPECT_GE(level->customSeconds(), 29) << "the completion second fell under the explosion";
    EXPECT_TRUE(recorder->asked.empty());
    runTo(*level, 35, 0.9);
    EXPECT_TRUE(recorder->asked.empty()) << "no end before the tick after 35";
    runTo(*level, 36, 0.1);
    EXPECT_EQ(recorder->asked, "STAGE_4");
    Game::STAGES_CONTROLLER.reset();
}
