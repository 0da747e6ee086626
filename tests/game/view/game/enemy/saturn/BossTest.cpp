// The Saturn boss: its damage-state table, looks and hit box, the hits that flash, the 10th, 20th
// and 30th that change its state, the 40th that reports the kill, its shot, its death payout and
// the reset of parking.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/null/NullAudioBackend.h"

#include <algorithm>

using namespace saturn_test;

namespace {

// A level whose kill handler runs the stage's own handling first and then keeps the reported
// enemy, so a test can count the reports. Each entry is a shared pointer, so the logged enemy
// stays alive for comparison with the boss.
class KillLog : public playfield::TestLevel {
public:
    KillLog() : TestLevel(1) {}
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) override {
        // The call names AStage, so any handling that TestLevel adds in between is passed over.
        AStage::enemyKilled(enemy, bonus);
        kills.push_back(enemy);
    }
    std::vector<std::shared_ptr<AEnemy>> kills;
};

class SaturnBoss : public SaturnTest {
protected:
    // The order matters: the fixture's pools are parked and its level ended before the logging
    // level is made, registered as the stage and started. The boss and bullet pools are filled
    // after that, and the boss comes last because it is added to the new level's container.
    void SetUp() override {
        SaturnTest::SetUp();
        parkPools();
        h().endLevel();
        log = AStage::create<KillLog>();
        ASSERT_TRUE(log);
        PlayFieldLinks::setStage(log);
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
        log->start();
        log->isShieldActive = true;
        A::initialize_Boss_Pool(1);
        A::initialize_Bullet_Boss_Pool(80);
        boss = A::get_Boss();
        // The shot test relies on this position: it expects the first bullet at 300 and 400 units
        // plus half the look's size.
        boss->unfreezePoint = {units(300), units(400)};
        boss->unfreeze();
        boss->showState(boss->currentState);
        log->wrapperMiddle->addChild(boss);
    }
    // Marks the boss as hit before each onHit(), as a collision would. The mark has to be set
    // again on every turn because a hit that does not kill clears it.
    void hit(int n) {
        for (int i = 0; i < n; ++i) {
            boss->isCollision = true;
            boss->onHit();
        }
    }
    std::shared_ptr<KillLog> log;
    std::shared_ptr<saturn::Boss> boss;
};

} // namespace

// Checks each row's values and both lookups, by look name and by hit count.
TEST(SaturnBossDamage, TheTableGivesLookLegBurstAndDiveByHits) {
    struct Row {
        int hits;
        const char* look;
        double leg, cut;
        bool second;
        double dive;
    };
    const Row rows[] = {{0, "patrol-d0", 4.5, 0.0, false, 2.0},
                        {10, "patrol-d1", 3.5, 1.0, false, 1.5},
                        {20, "patrol-d2", 3.0, 1.5, true, 1.1},
                        {30, "patrol-d3", 2.0, 2.5, true, 0.9}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& d = saturn::BossDamage::table()[i];
        SCOPED_TRACE(rows[i].look);
        EXPECT_EQ(d.hits, rows[i].hits);
        EXPECT_STREQ(d.look, rows[i].look);
        EXPECT_DOUBLE_EQ(d.fullLeg, rows[i].leg);
        EXPECT_DOUBLE_EQ(d.legReduction, rows[i].cut);
        EXPECT_EQ(d.secondEarlyBurst, rows[i].second);
        EXPECT_DOUBLE_EQ(d.diveTime, rows[i].dive);
        // A full crossing (3 container widths) less the state's cut is the full leg.
        EXPECT_DOUBLE_EQ(3 * 1.5 - d.legReduction, d.fullLeg);
        // Comparing addresses shows that the lookup returns the table's own row and not a copy
        // with equal values.
        EXPECT_EQ(&saturn::BossDamage::of(rows[i].look), &d);
        // Nine hits past a row's threshold still give that row: 9 stays with the first, 19 with
        // the second and 39 with the last.
        EXPECT_EQ(&saturn::BossDamage::atHits(rows[i].hits + 9), &d);
    }
    // An unknown look name falls back to the undamaged row.
    EXPECT_STREQ(saturn::BossDamage::of("nonsense").look, "patrol-d0");
    EXPECT_STREQ(saturn::BossDamage::atHits(39).look, "patrol-d3");
}

// The box is half the boss's width and starts a quarter in, so it is centred: 150 to 450 of the
// 600 units. Its top is a fixed 30 units down, whatever the height.
TEST_F(SaturnBoss, LooksAndHitBoxFollowItsWidth) {
    EXPECT_NEAR(boss->objectWidth, units(600), 0.01f);
    EXPECT_EQ(boss->state, "patrol-d0");
    EXPECT_NEAR(boss->view->width(), units(600), 1.f);
    EXPECT_NEAR(boss->objectHeight, boss->view->height(), 1.f);
    ASSERT_TRUE(boss->quadBounds);
    // The hit box is fully transparent, so it takes part in the layout without being seen.
    EXPECT_FLOAT_EQ(boss->quadBounds->alpha(), 0.f);
    EXPECT_NEAR(boss->quadBounds->width(), boss->objectWidth / 2.f, 0.5f);
    EXPECT_NEAR(boss->quadBounds->height(), boss->objectHeight / 2.f, 0.5f);
    EXPECT_NEAR(boss->quadBounds->x(), boss->objectWidth / 4.f, 0.5f);
    EXPECT_NEAR(boss->quadBounds->y(), units(30), 0.5f);
    for (const char* look : {"patrol-d1", "patrol-d2", "patrol-d3"}) {
        boss->showState(look);
        EXPECT_NEAR(boss->view->width(), units(600), 1.f) << look;
    }
    EXPECT_TRUE(boss->isSparedByRams());
}

TEST_F(SaturnBoss, DamageStepsAtTenTwentyThirtyAndTheKillAtForty) {
    // No frames run between these hits, so on the 10th the flash left by the 9th has to be removed
    // by the change of look itself, not by its clip ending.
    for (int n = 1; n <= 39; ++n) {
        hit(1);
        SCOPED_TRACE(n);
        EXPECT_FALSE(boss->isCollision) << "hittable again at once";
        // The damage flag holds for the changing hit alone: it is true after the 10th and false
        // again after the 11th.
        EXPECT_EQ(boss->isDamage(), n == 10 || n == 20 || n == 30);
        EXPECT_EQ(boss->currentState, saturn::BossDamage::atHits(n).look);
        EXPECT_EQ(boss->state, boss->currentState);
        const bool flashing = boss->view->getChildByName("custom-explosion") != nullptr;
        if (boss->isDamage())
            EXPECT_FALSE(flashing) << "a damage step shows its look without the flash";
        else
            EXPECT_TRUE(flashing);
    }
    EXPECT_TRUE(log->kills.empty());
    hit(1);
    ASSERT_EQ(log->kills.size(), 1u);
    EXPECT_EQ(log->kills[0], boss);
    EXPECT_TRUE(boss->isCollision) << "the killing hit leaves it marked";
}

TEST_F(SaturnBoss, ParkingResetsTheDamageStateAndTheHits) {
    hit(25);
    EXPECT_EQ(boss->currentState, "patrol-d2");
    boss->freeze();
    EXPECT_EQ(boss->currentState, "patrol-d0");
    EXPECT_EQ(boss->hitCount, 0);
    // What a level restores after a lost life takes: 15 more hits kill it.
    boss->unfreeze();
    // Hit count, damage state and look are put back by hand because parking has reset them. From
    // 25, the next 14 hits reach 39 without a kill and one more makes 40.
    boss->hitCount = 25;
    boss->currentState = "patrol-d2";
    boss->showState(boss->currentState);
    hit(14);
    EXPECT_TRUE(log->kills.empty());
    hit(1);
    EXPECT_EQ(log->kills.size(), 1u);
}

// The boss fires whenever it is asked. Parked, its shot leaves from the parking place, far off
// the screen; asked more often than the pool holds bullets, the pool's rule still holds: every
// bullet stands once in the collection with one flight.
TEST_F(SaturnBoss, ItFiresOneSilentBulletFromItsCentreParkedOrNot) {
    // The null backend records its plays, so silence shows as an unchanged count. The cast is to a
    // reference, so it throws if another backend is running.
    auto& audio = dynamic_cast<engine::NullAudioBackend&>(*h().engine().audioBackend());
    const std::size_t sounds = audio.plays().size();
    // The juggler is shared by the whole stage, so the flights already in it are counted first and
    // subtracted at the end.
    const std::size_t flights = AStage::BULLETS_JUGGLER->size();
    boss->fire();
    ASSERT_EQ(log->bulletSpawner->collection.size(), 1u);
    auto b = log->bulletSpawner->collection.back();
    EXPECT_EQ(b->id, ModelLocator::BULLET_BOSS_SATURN);
    EXPECT_NEAR(b->x(), units(300) + boss->view->width() / 2.f, 1.f);
    EXPECT_NEAR(b->y(), units(400) + boss->view->height() / 2.f, 1.f);
    EXPECT_EQ(audio.plays().size(), sounds) << "the boss's shot is silent";

    boss->freeze();
    boss->fire();
    ASSERT_EQ(log->bulletSpawner->collection.size(), 2u) << "a parked boss fires too";
    b = log->bulletSpawner->collection.back();
    EXPECT_FALSE(b->isFreeze);
    EXPECT_NEAR(b->x(), boss->freezePoint.x + boss->view->width() / 2.f, 1.f);
    EXPECT_NEAR(b->y(), boss->freezePoint.y + boss->view->height() / 2.f, 1.f);
    const engine::Rect screen{0.f, 0.f, static_cast<float>(ModelLocator::landscapeWidth),
                              static_cast<float>(ModelLocator::landscapeHeight)};
    EXPECT_FALSE(b->getBounds(nullptr).intersects(screen)) << "nothing of it shows";
    // A region 3000 units wider than the screen on either side and two screens high. It starts at
    // the top edge, so a bullet above the play does not meet it.
    const engine::Rect nearShip{-units(3000), 0.f,
                                static_cast<float>(ModelLocator::landscapeWidth) + units(6000),
                                static_cast<float>(ModelLocator::landscapeHeight) * 2.f};
    // SPEED serves as the flight's duration in seconds here; stopping at 99 percent looks at the
    // bullet near the end of its fall, while it is still flying.
    h().seconds(Bullet_Boss::SPEED * 0.99);
    EXPECT_FALSE(b->getBounds(nullptr).intersects(nearShip)) << "its fall stays far above the play";

    const std::size_t pool = A::Bullet_Boss_Pool.objects.size();
    // Asks for 20 shots more than the pool has bullets, so some must be reused while still in
    // flight.
    for (std::size_t i = 0; i < pool + 20; ++i)
        boss->fire();
    std::vector<const PoolObject*> seen;
    for (const auto& bullet : log->bulletSpawner->collection) {
        EXPECT_FALSE(bullet->isFreeze);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), bullet.get()), 0) << "a bullet stands twice";
        seen.push_back(bullet.get());
    }
    // Together with the check for repeats, this means the collection holds each pooled bullet
    // exactly once.
    EXPECT_EQ(seen.size(), pool);
    EXPECT_EQ(AStage::BULLETS_JUGGLER->size() - flights, pool) << "one flight per bullet";
    EXPECT_EQ(audio.plays().size(), sounds);
}

// Calls destroy() directly, so the payout is tested apart from the hit count. The drops are
// measured as growth of the collections, with six and eighteen as lower limits.
TEST_F(SaturnBoss, ItsDeathDropsSixCrystalsAndEighteenCoins) {
    const auto crystals = log->crystalSpawner->collection.size();
    const auto coins = log->coinsSpawner->collection.size();
    boss->destroy();
    EXPECT_EQ(boss->state, "explosion");
    EXPECT_GE(log->crystalSpawner->collection.size() - crystals, 6u);
    EXPECT_GE(log->coinsSpawner->collection.size() - coins, 18u);
}
