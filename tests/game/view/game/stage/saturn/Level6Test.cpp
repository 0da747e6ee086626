// Saturn level 6 up close: the two leg pieces the boss throws off at its damage steps (where they
// leave from, how they fly, that they lie unseen where they land, survive a lost ship and go with
// the level's release), the dive or bursts each patrol leg brings, the eleven shots of a burst,
// and the two kills: the fortieth hit, which scores and cancels the bursts still waiting, and a
// bomb's blast, which does neither; after the kill the emptied container patrols on at its pace.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/enemy/saturn/BossDamage.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/saturn/Level6.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace saturn_test;
using saturn::Level6;

namespace {

class SaturnBossLevel : public SaturnTest {
protected:
    void SetUp() override {
        SaturnTest::SetUp();
        _speed = Bullet_Boss::SPEED;
        // Saturn's end as on a first completion; the store is put back after the test.
        _armRevealed = SharedObjectModel::isArtifact_2_reveal();
        _chestAwarded = SharedObjectModel::is_chest_awarded_from_complete_saturn();
        SharedObjectModel::setArtifact_2_reveal(false);
        SharedObjectModel::set_chest_awarded_from_complete_saturn(false);
        freshLevel();
    }
    void TearDown() override {
        Bullet_Boss::SPEED = _speed;
        SaturnTest::TearDown();
        SharedObjectModel::setArtifact_2_reveal(_armRevealed);
        SharedObjectModel::set_chest_awarded_from_complete_saturn(_chestAwarded);
    }

    /// A started level whose boss holds still at the top of the screen (its entry cancelled).
    void freshLevel() {
        level = makeLevel<Level6>();
        ASSERT_TRUE(level);
        boss = level->boss();
        ASSERT_TRUE(boss);
        c = level->squadron_1_container;
        AStage::STAGE_JUGGLER->removeDelayedCalls(c.get(), "route");
        keepShipAway();
        // Boss bullets stay in the collection for the whole test: each one there is a shot.
        Bullet_Boss::SPEED = 1000.0;
    }
    void keepShipAway() {
        shipAside();
        level->isShieldActive = true;
    }
    /// `n` player bullets on the boss's middle, each met by a collision pass at once.
    void hit(int n) {
        for (int i = 0; i < n; ++i) {
            shootAt(*boss, boss->objectWidth / 2.f);
            level->checkCollisions();
        }
    }
    int shots() const {
        int n = 0;
        for (const auto& b : level->bulletSpawner->collection)
            n += b->id == ModelLocator::BULLET_BOSS_SATURN ? 1 : 0;
        return n;
    }
    int played(const std::string& sound) {
        auto& audio = dynamic_cast<engine::NullAudioBackend&>(*h().engine().audioBackend());
        int n = 0;
        for (const auto& p : audio.plays())
            n += audio.fileOf(p.sound).stem() == sound ? 1 : 0;
        return n;
    }
    /// The container at the right edge, 400 units down, in `look`; then a left leg starts with
    /// the game's draws seeded by `seed`. Answers the leg's time.
    double startLeftLeg(const char* look, std::uint64_t seed) {
        c->setX(static_cast<float>(ModelLocator::landscapeWidth) - c->width() / 2.f);
        c->setY(units(400));
        boss->currentState = look;
        platform::Random::game().seed(seed);
        level->boss_patrol_left();
        return level->tween_squadron_1 ? level->tween_squadron_1->totalTime() : 0.0;
    }
    /// The ship lost now; returns once its explosion has ended.
    void loseShip() {
        level->isShieldActive = false;
        level->cancelStageComplete();
        level->ship->isCollision = true;
        --ModelLocator::lives;
        level->onShipHit();
        for (int i = 0; i < 600 && !level->repeat; ++i)
            h().frames(1);
        ASSERT_TRUE(level->repeat) << "no restart after the explosion";
    }

    struct Spot {
        float x, y, rotation, alpha;
    };
    static Spot spot(const engine::DisplayObject& o) { return {o.x(), o.y(), o.rotation(), o.alpha()}; }

    std::shared_ptr<Level6> level;
    std::shared_ptr<saturn::Boss> boss;
    std::shared_ptr<engine::Sprite> c;
    double _speed = 0.0;
    bool _armRevealed = false, _chestAwarded = false;
};

} // namespace

// ---- The leg pieces

TEST_F(SaturnBossLevel, TheLegsAreThrownOffAtTheTenthTwentiethAndThirtiethHitsAndLieUnseenWhereTheyLand) {
    auto& leg1 = *level->leg1();
    auto& leg2 = *level->leg2();
    EXPECT_NEAR(leg1.height(), units(Level6::LEG_HEIGHT), 0.5f);
    EXPECT_NEAR(leg2.height(), units(Level6::LEG_HEIGHT), 0.5f);
    hit(9);
    EXPECT_EQ(leg1.parent(), nullptr) << "nothing thrown before the first damage step";
    EXPECT_EQ(leg2.parent(), nullptr);

    struct Step {
        int hits;   // the hit that makes the step
        float x, y; // where the container stands then (units)
    };
    const Step steps[] = {{10, 200.f, 400.f}, {20, 900.f, 1300.f}, {30, -150.f, 650.f}};
    int hits = 9;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hits);
        c->setX(units(step.x));
        c->setY(units(step.y));
        hit(step.hits - hits);
        hits = step.hits;
        // Thrown from the boss's middle, onto the top layer above everything there.
        const int n = level->wrapperTop->numChildren();
        ASSERT_GE(n, 2);
        EXPECT_EQ(level->wrapperTop->getChildAt(n - 2).get(), &leg1);
        EXPECT_EQ(level->wrapperTop->getChildAt(n - 1).get(), &leg2);
        const float midX = c->x() + c->width() / 2.f;
        const float y = c->y() + c->height() / 2.f - units(50);
        const Spot from1 = spot(leg1), from2 = spot(leg2);
        EXPECT_NEAR(from1.x, midX + units(100), 0.01f);
        EXPECT_NEAR(from2.x, midX - units(220), 0.01f);
        EXPECT_NEAR(from1.y, y, 0.01f);
        EXPECT_NEAR(from2.y, y, 0.01f);
        EXPECT_FLOAT_EQ(from1.alpha, 1.f);
        EXPECT_FLOAT_EQ(from2.alpha, 1.f);

        h().seconds(0.55);
        EXPECT_FLOAT_EQ(leg1.alpha(), 1.f) << "leg 1 flies 0.6 s";
        EXPECT_FLOAT_EQ(leg2.alpha(), 0.f) << "leg 2 flies 0.5 s";
        h().seconds(0.1);
        const Spot to1 = spot(leg1), to2 = spot(leg2);
        EXPECT_FLOAT_EQ(to1.alpha, 0.f);
        // Leg 1 up and to the right, turning back; leg 2 down and to the left, turning on.
        EXPECT_GE(to1.x - from1.x, units(200) - 0.01f);
        EXPECT_LT(to1.x - from1.x, units(300));
        EXPECT_GT(to1.y - from1.y, -units(200));
        EXPECT_LE(to1.y - from1.y, -units(100) + 0.01f);
        EXPECT_GT(to1.rotation, -Level6::LEG_SPIN_MAX);
        EXPECT_LE(to1.rotation, 0.f);
        EXPECT_GT(to2.x - from2.x, -units(300));
        EXPECT_LE(to2.x - from2.x, -units(200) + 0.01f);
        EXPECT_GE(to2.y - from2.y, units(100) - 0.01f);
        EXPECT_LT(to2.y - from2.y, units(200));
        EXPECT_GE(to2.rotation, 0.f);
        EXPECT_LT(to2.rotation, Level6::LEG_SPIN_MAX);

        // The hits up to the next step leave them where they lie.
        hit(9);
        hits += 9;
        h().seconds(1.0);
        for (const auto& [now, was] : {std::pair{spot(leg1), to1}, std::pair{spot(leg2), to2}}) {
            EXPECT_FLOAT_EQ(now.x, was.x);
            EXPECT_FLOAT_EQ(now.y, was.y);
            EXPECT_FLOAT_EQ(now.rotation, was.rotation);
            EXPECT_FLOAT_EQ(now.alpha, 0.f);
        }
    }
    EXPECT_EQ(hits, 39);
    const Spot last1 = spot(leg1);
    hit(1);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    EXPECT_FLOAT_EQ(leg1.alpha(), 0.f) << "the kill throws nothing";
    EXPECT_FLOAT_EQ(leg1.x(), last1.x);
}

TEST_F(SaturnBossLevel, LegsThrownAsTheShipIsLostLandAndLieThroughTheRestart) {
    hit(10);
    loseShip();
    auto& leg1 = *level->leg1();
    auto& leg2 = *level->leg2();
    EXPECT_FLOAT_EQ(leg1.alpha(), 0.f) << "the flight ends within the ship's explosion";
    EXPECT_FLOAT_EQ(leg2.alpha(), 0.f);
    const Spot lay1 = spot(leg1), lay2 = spot(leg2);
    h().seconds(2.0 + 0.1 + 1.0); // the restart and part of the entry
    keepShipAway();
    ASSERT_EQ(level->boss(), boss);
    EXPECT_EQ(boss->hitCount, 10);
    EXPECT_EQ(boss->currentState, "patrol-d1");
    EXPECT_EQ(leg1.parent(), level->wrapperTop.get());
    EXPECT_EQ(leg2.parent(), level->wrapperTop.get());
    EXPECT_FLOAT_EQ(leg1.x(), lay1.x);
    EXPECT_FLOAT_EQ(leg1.y(), lay1.y);
    EXPECT_FLOAT_EQ(leg2.x(), lay2.x);
    EXPECT_FLOAT_EQ(leg2.y(), lay2.y);
    // The next step throws them again, from where the boss is now.
    hit(10);
    EXPECT_EQ(boss->currentState, "patrol-d2");
    EXPECT_FLOAT_EQ(leg1.alpha(), 1.f);
    EXPECT_NEAR(leg1.x(), c->x() + c->width() / 2.f + units(100), 0.01f);
}

TEST_F(SaturnBossLevel, TheReleaseLetsGoOfTheLegsWhereverTheyAre) {
    struct Case {
        const char* when;
        int hits;
        double flown; // seconds after the last hit
    };
    const Case cases[] = {{"never thrown", 0, 0.0},
                          {"in flight", 10, 0.2},
                          {"landed", 10, 1.0},
                          {"after the kill and the completion", 40, 4.0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.when);
        freshLevel();
        hit(k.hits);
        if (k.hits == 40)
            level->freezeAllItems(); // the completion waits for the boss's pickups
        h().seconds(k.flown);
        std::weak_ptr<engine::DisplayObject> leg1 = level->leg1(), leg2 = level->leg2();
        ASSERT_FALSE(leg1.expired());
        level->garbage();
        EXPECT_FALSE(level->leg1());
        EXPECT_FALSE(level->leg2());
        EXPECT_TRUE(leg1.expired()) << "a released level holds none of Saturn's art";
        EXPECT_TRUE(leg2.expired());
        level->garbage(); // a second release finds nothing more to do
        h().frames(3);
    }
}

// ---- Patrol legs: dives and bursts

TEST_F(SaturnBossLevel, EachLegBringsADiveOrEarlyBurstsAndAlwaysALateBurst) {
    for (const auto& damage : saturn::BossDamage::table()) {
        int dives = 0;
        constexpr int LEGS = 12;
        for (std::uint64_t seed = 1; seed <= LEGS; ++seed) {
            SCOPED_TRACE(std::string(damage.look) + " seed " + std::to_string(seed));
            level->freezeAllBullets();
            const int growls = played("zombie_growl_01");
            const double L = startLeftLeg(damage.look, seed);
            EXPECT_NEAR(L, damage.fullLeg, 1e-9);
            AStage::ENEMIES_JUGGLER->remove(level->tween_squadron_1.get()); // this leg alone
            const bool dive = played("zombie_growl_01") > growls;
            dives += dive ? 1 : 0;
            const float y0 = c->y();
            float deepest = y0;
            std::vector<double> times;
            const int frames = static_cast<int>(std::lround((L + 1.0) * 60.0));
            for (int f = 1, seen = 0; f <= frames; ++f) {
                h().frames(1);
                deepest = std::max(deepest, c->y());
                for (const int n = shots(); seen < n; ++seen)
                    times.push_back(f / 60.0);
            }
            ASSERT_EQ(times.size() % Level6::SHOTS, 0u);
            const int bursts = static_cast<int>(times.size()) / Level6::SHOTS;
            EXPECT_EQ(bursts, dive ? 1 : damage.secondEarlyBurst ? 3 : 2);
            // The late burst starts in [L/2, L); an early one, when drawn, in [0, L/2).
            const double frame = 1.0 / 60.0 + 1e-6;
            EXPECT_GE(times.back(), L / 2 + 0.9 - 1e-6);
            EXPECT_LT(times.back(), L + 0.9 + frame);
            if (dive) {
                EXPECT_GE(times.front(), L / 2 + 0.1 - 1e-6);
                // Down 2100 units and back, each way in the state's dive time, within the leg.
                EXPECT_NEAR(deepest, y0 + units(2100), 1.5f);
                EXPECT_NEAR(c->y(), y0, 0.5f);
                EXPECT_LE(2 * damage.diveTime, L);
            } else {
                EXPECT_LT(times.front(), L / 2 + 0.1 + frame);
                EXPECT_FLOAT_EQ(deepest, y0);
            }
        }
        EXPECT_GT(dives, 0) << damage.look;
        EXPECT_LT(dives, LEGS) << damage.look;
    }
}

TEST_F(SaturnBossLevel, ABurstFiresElevenShotsThreeOfThemBetweenPointOneAndPointOneTwoSeconds) {
    level->bossSpecialAction_2();
    // Shots leave at 0.1, 0.11 and 0.12 s, then every 0.1 s up to 0.9 s.
    const std::pair<int, int> seen[] = {{5, 0},  {8, 3},   {11, 3},  {13, 4},
                                        {19, 5}, {53, 10}, {55, 11}, {120, 11}};
    int frame = 0;
    for (const auto& [at, expected] : seen) {
        h().frames(at - frame);
        frame = at;
        EXPECT_EQ(shots(), expected) << "after " << at << " frames";
    }
}

TEST_F(SaturnBossLevel, NoDiveAndNoBurstWhileCollisionsAreOffAndNoShotWithoutABoss) {
    struct Case {
        const char* what;
        bool collisions;
        bool bossInSquadron;
        bool dives; // the growl and the dive of the (maybe empty) container
    };
    const Case cases[] = {{"the ship exploding", false, true, false}, {"the boss gone", true, false, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        level->freezeAllBullets();
        c->setY(units(400));
        level->doCollisions = k.collisions;
        if (!k.bossInSquadron)
            level->removeEnemy(boss.get());
        const int growls = played("zombie_growl_01");
        level->bossSpecialAction_1();
        level->bossSpecialAction_2();
        h().seconds(1.0);
        EXPECT_EQ(shots(), 0);
        EXPECT_EQ(played("zombie_growl_01") - growls, k.dives ? 1 : 0);
        if (k.dives) {
            EXPECT_GT(c->y(), units(400) + units(500));
        } else {
            EXPECT_FLOAT_EQ(c->y(), units(400));
        }
        AStage::ENEMIES_JUGGLER->removeTweens(c.get());
        level->doCollisions = true;
        if (!k.bossInSquadron)
            level->enemiesCollection_squadron_1.push_back(boss);
    }
}

// ---- The kill

TEST_F(SaturnBossLevel, TheFortiethHitScoresAndCancelsTheWaitingBurstsButNotTheShotsUnderWay) {
    startLeftLeg("patrol-d0", 5);
    AStage::ENEMIES_JUGGLER->remove(level->tween_squadron_1.get());
    ASSERT_TRUE(AStage::ENEMIES_JUGGLER->containsDelayedCalls(level.get(), "burst"));
    level->bossSpecialAction_2();
    h().seconds(0.25);
    ASSERT_EQ(shots(), 4) << "a leg's burst started early: pick another seed";
    const int score = ModelLocator::score;
    const int destroys = played("enemy-destroy");
    hit(40);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty());
    EXPECT_EQ(boss->state, "explosion");
    EXPECT_EQ(played("enemy-destroy") - destroys, 1);
    // 50 for the kill, 400 for the rampage (no ship lost, well within 25 seconds).
    EXPECT_EQ(ModelLocator::score - score, Level6::KILL_POINTS + 400);
    EXPECT_EQ(PlayFieldLinks::calls().rampage, 1);
    EXPECT_FALSE(AStage::ENEMIES_JUGGLER->containsDelayedCalls(level.get(), "burst"));
    h().seconds(0.7);
    EXPECT_EQ(shots(), Level6::SHOTS) << "the burst under way goes on from the exploding boss";
    level->freezeAllItems();
    h().seconds(2.2);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
}

TEST_F(SaturnBossLevel, AfterTheKillTheEmptiedContainerPatrolsOnAtTheLastLegsPaceAndRarelyGrowls) {
    hit(30);
    ASSERT_EQ(boss->currentState, "patrol-d3");
    const double leg = startLeftLeg("patrol-d3", 5);
    ASSERT_NEAR(leg, 2.0, 1e-9);
    hit(10);
    ASSERT_TRUE(level->enemiesCollection_squadron_1.empty());
    ASSERT_GT(level->crystalSpawner->collection.size() + level->coinsSpawner->collection.size(), 0u)
        << "the completion waits for the pickups meanwhile";
    const int growls = played("zombie_growl_01");
    // The explosion ends and parks the boss; the legs of the empty container go on, each as
    // long as the last one, each bringing a dive (its growl alone) with chance 0.4.
    bool emptied = false;
    for (int f = 0; f < 5 * 60; ++f) {
        h().frames(1);
        emptied = emptied || c->numChildren() == 0;
    }
    EXPECT_TRUE(emptied) << "the boss was parked";
    EXPECT_LE(played("zombie_growl_01") - growls, 3) << "at most one growl a leg of 2 s";
    EXPECT_DOUBLE_EQ(level->lastLegTime(), leg);
}

TEST_F(SaturnBossLevel, ABombBlastKillsTheBossWithItsRewardsButNeitherPointsNorCancelledBursts) {
    startLeftLeg("patrol-d0", 5);
    AStage::ENEMIES_JUGGLER->remove(level->tween_squadron_1.get());
    ASSERT_TRUE(AssetModel::pool_getBombExplosion.built());
    const int score = ModelLocator::score;
    const int destroys = played("enemy-destroy");
    const int cries = played("minotaur_die_02");
    const auto crystals = level->crystalSpawner->collection.size();
    const auto coins = level->coinsSpawner->collection.size();
    auto blast = AssetModel::getBombExplosion();
    const engine::Rect box = LevelHits::hitBox(*boss);
    blast->unfreezePoint = {box.x + box.width / 2.f - blast->objectWidth / 2.f,
                            box.y + box.height / 2.f - blast->objectHeight / 2.f};
    blast->showState("normal");
    level->wrapperTop->addChild(blast);
    blast->unfreeze();
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty());
    EXPECT_EQ(boss->state, "explosion");
    EXPECT_EQ(played("minotaur_die_02") - cries, 1);
    EXPECT_EQ(played("enemy-destroy"), destroys);
    EXPECT_GE(level->crystalSpawner->collection.size() - crystals, 6u);
    EXPECT_GE(level->coinsSpawner->collection.size() - coins, 18u);
    EXPECT_EQ(ModelLocator::score - score, 400) << "the rampage's points, none for the kill";
    EXPECT_TRUE(AStage::ENEMIES_JUGGLER->containsDelayedCalls(level.get(), "burst"));
    level->bossSpecialAction_2();
    h().seconds(1.0);
    EXPECT_EQ(shots(), 0) << "a burst now finds no shooter";
    level->freezeAllItems();
    h().seconds(1.2);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
}
