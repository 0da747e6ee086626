// The stream level engine on rows of its own, flown with Saturn's rocks (kind 0) and warriors
// (kind 1, shown "boost-down" and flying nothing, so they stay where they came in): the phase
// table by the second (at the tick and one delayed batch), the follow-up's pick and aim, the clock
// over a lost ship (spawning then or not), the rampage by the kill count at its second, and the
// completion that waits while a pickup is on screen; one shot over two enemies hits both.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include "game/model/AssetModel.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/StreamLevel.h"

#include "engine/display/MovieClip.h"

#include <algorithm>

using namespace saturn_test;

namespace {

int rocks = 0, warriors = 0;

/// The row the next `TestStream` is made with (each test sets it).
StreamSettings& nextRow() {
    static StreamSettings s;
    return s;
}

StreamSettings baseRow() {
    StreamSettings s;
    s.levelId = "Test Stream";
    s.pools = {{"Meteorite", {{"Meteorite", 40}}}, {"Warrior_1", {{"Warrior_1", 40}}}};
    s.isPoolBuilt = &AssetModel_Saturn::isBuilt;
    s.buildPool = &AssetModel_Saturn::build;
    StreamKind rock{"Meteorite",
                    [] {
                        ++rocks;
                        return std::static_pointer_cast<AEnemy>(AssetModel_Saturn::get_Meteorite());
                    },
                    "patrol", StreamKind::Path::None, 1};
    StreamKind warrior{"Warrior_1",
                       [] {
                           ++warriors;
                           return std::static_pointer_cast<AEnemy>(AssetModel_Saturn::get_Warrior_1());
                       },
                       "boost-down", StreamKind::Path::None, 1};
    s.kinds = {rock, warrior};
    s.followUp.choices = {1};
    s.routing.kind = LevelRouting::Kind::BonusGame;
    s.routing.next = "STAGE_2";
    s.routing.planetState = ModelLocator::APP_STATE_SATURN;
    s.routing.bonusState = ModelLocator::APP_STATE_SHOOTER;
    return s;
}

StreamPhase phase(int from, int to, std::vector<StreamEntry> atTick, std::vector<StreamEntry> later = {}) {
    StreamPhase p;
    p.from = from;
    p.to = to;
    p.atTick = std::move(atTick);
    p.later = std::move(later);
    return p;
}

class TestStream : public StreamLevel {
public:
    TestStream() : StreamLevel(nextRow()) {}
};

class StreamEngine : public SaturnTest {
protected:
    void SetUp() override {
        SaturnTest::SetUp();
        rocks = warriors = 0;
        nextRow() = baseRow();
    }
    /// Steps frames until the clock shows `second`, then `after` seconds more, with the ship
    /// kept under its shield, off every rock's way, while it is in play.
    void runTo(AStage& level, int second, double after = 0.0) {
        for (int i = 0; i < 60 * 60 && level.seconds < second; ++i)
            frameAside(level);
        ASSERT_EQ(level.seconds, second);
        for (int i = 0; i < static_cast<int>(after * 60.0 + 0.5); ++i)
            frameAside(level);
    }
    void frameAside(AStage& level) {
        if (level.doCollisions) {
            level.ship->setX(units(100));
            level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        }
        h().frames(1);
    }
    /// The ship is lost now (a life taken); returns when its explosion has ended.
    void loseShip(AStage& level) {
        level.cancelStageComplete();
        level.ship->isCollision = true;
        --ModelLocator::lives;
        level.onShipHit();
        for (int i = 0; i < 600 && !level.repeat; ++i)
            h().frames(1);
        ASSERT_TRUE(level.repeat) << "no restart after the explosion";
    }
};

} // namespace

// Ticks 1 and 2 send a rock each with a follow-up warrior 1 to 2 s later; tick 3 has no phase;
// ticks 4 and 5 send two rocks at once and one warrior in a batch 1 to 2 s later; from 6 on no
// phase holds.
TEST_F(StreamEngine, PhaseTableSendsByTheSecondAtTheTickAndInOneDelayedBatch) {
    nextRow().phases = {phase(1, 2, {{0, -1.0, true}}), phase(4, 5, {{0}, {0}}, {{1}})};
    auto level = makeLevel<TestStream>();
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->squadron_1_container) << "the stream has its container over the layers";
    EXPECT_EQ(level->getChildIndex(level->squadron_1_container.get()), level->numChildren() - 1);
    runTo(*level, 0, 0.95);
    EXPECT_EQ(rocks + warriors, 0) << "nothing before the first tick";
    struct Mark {
        int second;
        int rocks;
    };
    for (const Mark& m : {Mark{1, 1}, Mark{2, 2}, Mark{3, 2}, Mark{4, 4}, Mark{5, 6}, Mark{6, 6}}) {
        runTo(*level, m.second, 0.05);
        EXPECT_EQ(rocks, m.rocks) << "rocks just after tick " << m.second;
    }
    runTo(*level, 8, 0.0);
    EXPECT_EQ(rocks, 6);
    EXPECT_EQ(warriors, 4) << "two follow-ups and two delayed batches";
    EXPECT_EQ(level->spawned(), 10);
    EXPECT_EQ(level->phaseAt(3), nullptr);
    ASSERT_NE(level->phaseAt(5), nullptr);
    EXPECT_EQ(level->phaseAt(5)->from, 4);
    for (const auto& e : level->enemiesCollection_squadron_1)
        EXPECT_EQ(e->parent(), level->squadron_1_container.get());
}

// The follow-up: a coin between two kinds, a pick that may bring nothing, one kind always; and
// its x: at the ship with chance 1, drawn with chance 0.
TEST_F(StreamEngine, FollowUpPicksWhatComesAndWhere) {
    struct Case {
        std::vector<int> choices;
        double aimed;
        bool rocksComeBack, warriorsCome, someNothing;
    };
    for (const Case& c : {Case{{0, 1}, 0.0, true, true, false}, Case{{1, -1}, 1.0, false, true, true},
                          Case{{1}, 1.0, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.choices.size() << " choices, aimed " << c.aimed);
        rocks = warriors = 0;
        nextRow() = baseRow();
        nextRow().phases = {phase(1, 20, {{0, -1.0, true}})};
        nextRow().followUp.choices = c.choices;
        nextRow().followUp.aimedChance = c.aimed;
        auto level = makeLevel<TestStream>();
        ASSERT_TRUE(level);
        int atShip = 0, apart = 0;
        for (int s = 1; s <= 22; ++s) {
            runTo(*level, s, 0.0);
            for (const auto& e : level->enemiesCollection_squadron_1)
                if (dynamic_cast<saturn::Warrior_1*>(e.get()))
                    (std::abs(e->unfreezePoint.x - level->ship->x()) < 0.5f ? atShip : apart)++;
        }
        EXPECT_EQ(rocks > 20, c.rocksComeBack) << rocks << " rocks for 20 primaries";
        EXPECT_EQ(warriors > 0, c.warriorsCome);
        EXPECT_EQ(rocks - 20 + warriors < 20, c.someNothing) << "follow-ups that came";
        if (c.aimed >= 1.0)
            EXPECT_EQ(apart, 0) << "every follow-up above the ship";
        else
            EXPECT_EQ(atShip, 0) << "no follow-up aimed";
        h().endLevel();
    }
}

// A ship lost at second 5: the ticks of its explosion count on the level's own clock; the
// restart brings that count back as `seconds`, and the stream goes on from it. The campaign's
// streams send nothing while the ship is down, the endless one goes on sending.
TEST_F(StreamEngine, ClockGoesOnOverALostShip) {
    for (const bool whileDown : {false, true}) {
        SCOPED_TRACE(whileDown ? "spawning while down" : "silent while down");
        rocks = warriors = 0;
        nextRow() = baseRow();
        nextRow().phases = {phase(1, 25, {{0}})};
        nextRow().spawnsWhileShipDown = whileDown;
        auto level = makeLevel<TestStream>();
        ASSERT_TRUE(level);
        runTo(*level, 5, 0.5);
        ASSERT_EQ(rocks, 5);
        loseShip(*level);
        const int during = level->customSeconds() - 5;
        EXPECT_GE(during, 1) << "the explosion lasts over a tick";
        EXPECT_EQ(level->seconds, 0) << "the base zeroes its count at the explosion's end";
        EXPECT_EQ(rocks, whileDown ? 5 + during : 5);
        EXPECT_TRUE(level->enemiesCollection_squadron_1.empty()) << "the screen is cleared";
        for (int i = 0; i < 60 * 3 && !level->doCollisions; ++i)
            h().frames(1);
        ASSERT_TRUE(level->doCollisions) << "no restart";
        EXPECT_EQ(level->seconds, level->customSeconds()) << "the restart adds no tick";
        const int back = level->seconds;
        const int before = rocks;
        runTo(*level, back + 1, 0.05);
        EXPECT_EQ(rocks, before + 1) << "the stream goes on with the next tick";
        h().endLevel();
    }
}

// The rampage at its second goes by the kill count alone, and not while the ship is exploding.
TEST_F(StreamEngine, RampageAtItsSecondByTheKillCount) {
    struct Case {
        int kills;
        bool shipDownAtTheSecond;
        bool granted;
    };
    for (const Case& c : {Case{27, false, false}, Case{28, false, true}, Case{40, true, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.kills << " kills" << (c.shipDownAtTheSecond ? ", ship down" : ""));
        ModelLocator::lives = 3;
        PlayFieldLinks::calls() = {};
        nextRow() = baseRow();
        auto level = makeLevel<TestStream>();
        ASSERT_TRUE(level);
        level->killedEnemiesCount_squadron_1 = c.kills;
        runTo(*level, 27, 0.7);
        if (c.shipDownAtTheSecond) {
            level->cancelStageComplete();
            level->ship->isCollision = true;
            level->onShipHit();
        }
        const int score = ModelLocator::score;
        h().seconds(0.5);
        EXPECT_EQ(PlayFieldLinks::calls().rampage, c.granted ? 1 : 0);
        EXPECT_EQ(ModelLocator::score - score, c.granted ? 500 : 0);
        h().endLevel();
    }
}

// The completion second: a crystal on screen holds the end, with a retry every second; once it
// is gone the next retry completes and routes.
TEST_F(StreamEngine, CompletionWaitsWhileAPickupIsOnScreen) {
    nextRow().completionSecond = 29;
    auto level = makeLevel<TestStream>();
    ASSERT_TRUE(level);
    level->isAutofire = true;
    runTo(*level, 28, 0.5);
    level->crystalSpawner->spawn({units(800), units(200)});
    ASSERT_FALSE(level->crystalSpawner->collection.empty());
    runTo(*level, 29, 0.5);
    EXPECT_FALSE(level->isAutofire) << "autofire goes off at the completion second";
    EXPECT_FALSE(level->isStageComplete);
    EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty()) << "ended with a crystal on screen";
    level->crystalSpawner->collection.front()->freeze();
    for (int i = 0; i < 90 && PlayFieldLinks::calls().lastState.empty(); ++i)
        h().frames(1);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_SHOOTER);
    EXPECT_EQ(ModelLocator::currentLevel, "STAGE_2");
}

// One shot over two enemies in the same frame hits both (the walk keeps the bounds it took).
TEST_F(StreamEngine, OneShotOverTwoEnemiesHitsBoth) {
    nextRow().hit = StreamHit::Destroy;
    auto level = makeLevel<TestStream>();
    ASSERT_TRUE(level);
    shipAside();
    level->spawnEnemy({1});
    level->spawnEnemy({1});
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 2u);
    for (const auto& e : level->enemiesCollection_squadron_1) {
        e->setX(units(700));
        e->setY(units(900));
    }
    auto first = level->enemiesCollection_squadron_1.front();
    auto bullet = shootAt(*first, first->objectWidth / 2.f);
    h().frames(1);
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty()) << "both out of the stream";
    EXPECT_TRUE(bullet->isFreeze) << "the shot is parked";
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0) << "Destroy counts no kill";
}

// After its second the fallback asks for the completion on every tick, the ship's explosion
// included. A ship lost with a life left: the tick that falls in its explosion ends the level at
// once. The last life lost: nothing completes, and the explosion's end brings the game over.
TEST_F(StreamEngine, FallbackDuringTheExplosionEndsAtOnceUnlessNoLifeIsLeft) {
    struct Case {
        int lives;
        const std::string* state; ///< where the run goes
        bool midExplosion;        ///< still exploding when it goes there
    };
    for (const Case& c : {Case{2, &ModelLocator::APP_STATE_SHOOTER, true},
                          Case{1, &ModelLocator::APP_STATE_GAME_OVER, false}}) {
        SCOPED_TRACE(::testing::Message() << c.lives << " lives before the loss");
        ModelLocator::lives = c.lives;
        ModelLocator::isGameOver = false;
        PlayFieldLinks::calls() = {};
        nextRow() = baseRow();
        nextRow().completionSecond = 0;
        nextRow().fallbackAfter = 10;
        auto level = makeLevel<TestStream>();
        ASSERT_TRUE(level);
        runTo(*level, 10, 0.9);
        EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty()) << "no completion up to the fallback";
        level->cancelStageComplete();
        level->ship->isCollision = true;
        --ModelLocator::lives;
        if (ModelLocator::lives <= 0)
            level->isGameOver = true;
        level->onShipHit();
        ASSERT_TRUE(level->_shipExplosion->visible());
        for (int i = 0; i < 60 * 5 && PlayFieldLinks::calls().lastState.empty(); ++i)
            h().frames(1);
        EXPECT_EQ(PlayFieldLinks::calls().lastState, *c.state);
        EXPECT_EQ(level->_shipExplosion->visible(), c.midExplosion);
        EXPECT_FALSE(level->repeat) << "no restart";
        if (c.midExplosion) {
            EXPECT_EQ(level->customSeconds(), 11) << "the first tick in the explosion ends it";
            EXPECT_TRUE(level->isStageComplete);
            EXPECT_EQ(ModelLocator::currentLevel, "STAGE_2");
        } else {
            EXPECT_FALSE(level->isStageComplete) << "a run with no life left does not complete";
        }
        h().endLevel();
    }
    ModelLocator::isGameOver = false;
}
