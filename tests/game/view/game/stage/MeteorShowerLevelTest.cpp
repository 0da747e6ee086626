// The meteor shower engine's spawn table: a row with two primary spawns a tick sends four rocks a
// second (each primary schedules its own follow-up), stops at its last spawning second, and a
// bonus-game row leads to its bonus game by time. Played on Jupiter's rocks with a row of its own.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "game/view/game/stage/MeteorShowerLevel.h"
#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

using namespace jupiter_test;

namespace {

/// Jupiter's shower with two primary spawns a tick until second 35, the rampage check at 38, the
/// completion at 39 and the memory game after it.
const MeteorShowerSettings& twoATick() {
    static const MeteorShowerSettings s = [] {
        MeteorShowerSettings r = jupiter::JupiterLevelRows::level4();
        r.levelId = "Two a tick";
        r.primarySpawnsPerTick = 2;
        r.lastSpawnSecond = 35;
        r.rampageSecond = 38;
        r.rampageKills = 60;
        r.rampagePoints = 400;
        r.completionSecond = 39;
        r.fallbackAfter = 45;
        r.routing.kind = LevelRouting::Kind::BonusGame;
        r.routing.next = "STAGE_5";
        r.routing.planetState = ModelLocator::APP_STATE_JUPITER;
        r.routing.bonusState = ModelLocator::APP_STATE_MEMORY;
        return r;
    }();
    return s;
}

class TwoATickShower : public MeteorShowerLevel {
public:
    TwoATickShower() : MeteorShowerLevel(twoATick()) {}
};

class MeteorShowerSpawnTable : public JupiterTest {
protected:
    void shipAside(AStage& level) {
        level.ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        level.isShieldActive = true;
    }
};

} // namespace

TEST_F(MeteorShowerSpawnTable, TwoPrimariesATickGiveSeventyAndSeventyFollowUpsThenTheMemoryGame) {
    auto level = makeLevel<TwoATickShower>();
    ASSERT_TRUE(level);
    shipAside(*level);
    auto playTo = [&](double t, double& now) {
        for (; now < t && PlayFieldLinks::calls().lastState.empty(); now += 1.0 / 60.0) {
            h().frames(1);
            shipAside(*level);
        }
    };
    double now = 0.0;
    playTo(1.0 + 1.0 / 60.0, now);
    EXPECT_EQ(level->spawned(), 2) << "two at once on the first tick, their follow-ups later";
    playTo(2.0 + 1.0 / 60.0, now);
    EXPECT_GE(level->spawned(), 4);
    EXPECT_LE(level->spawned(), 6);
    playTo(35.0 + 1.0 / 60.0, now);
    const int atLastTick = level->spawned();
    EXPECT_GE(atLastTick, 70 + 66) << "seventy primaries; only the follow-ups of the last two ticks may wait";
    EXPECT_LE(atLastTick, 70 + 68);
    playTo(37.0, now);
    EXPECT_EQ(level->spawned(), 140) << "the last follow-up arrives before second 37";
    playTo(38.5, now);
    EXPECT_EQ(level->spawned(), 140) << "nothing spawns after second 35";
    EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty()) << "not complete before second 39";
    playTo(41.0, now);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_MEMORY);
    EXPECT_EQ(ModelLocator::currentLevel, "STAGE_5");
    EXPECT_EQ(ModelLocator::currentPlanet, ModelLocator::APP_STATE_JUPITER);
}
