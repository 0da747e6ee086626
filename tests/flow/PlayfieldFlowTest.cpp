// Play-through flows of the play field on the tests' own level: fixed frame steps, a seeded
// random generator and scripted touches.
#include "support/Pictures.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/ShipBomb.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/UpgradesSpawner.h"
#include "platform/KeyValueStore.h"

#include "engine/animation/Juggler.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

using playfield::Harness;
using M = ModelLocator;

namespace {

// Plays the field on a small test level, driven by scripted touches and fixed frames at 60 a
// second. Each test gets a new level with a formation of five from the one shared harness, brings
// about a hit, a shot or a pickup by placing objects, steps time, and then reads the outcome from
// the level, the spawners' collections, ModelLocator and the calls recorded by PlayFieldLinks. The
// saved wallet and options outlive a level, so a test that changes them puts them back.
class PlayfieldFlow : public ::testing::Test {
protected:
    void SetUp() override { level = Harness::get().newLevel(5); }
    void TearDown() override { Harness::get().endLevel(); }

    Harness& h() { return Harness::get(); }
    // Uses the bounds rather than x and y, so the result is the middle of the ship wherever its
    // origin lies.
    engine::Point shipCentre() const {
        const auto b = level->ship->getBounds(nullptr);
        return {b.x + b.width / 2.f, b.y + b.height / 2.f};
    }
    /// Moves the formation so that member `i` sits on the ship.
    void formationOnShip(int i = 0) {
        auto& enemy = level->enemiesCollection_squadron_1[static_cast<std::size_t>(i)];
        const engine::Point c = shipCentre();
        // The container is shifted, not the member, so the whole formation moves along. With the
        // ship's centre at x 270, a member's start point at 100 and a width of 40, the container
        // goes to 150 and the member spans 250 to 290. The vertical shift leaves out the member's
        // own y, so it counts on that being about zero.
        level->squadron_1_container->setX(c.x - enemy->unfreezePoint.x - enemy->objectWidth / 2.f);
        level->squadron_1_container->setY(c.y - enemy->objectHeight / 2.f);
    }
    /// A straight shot from under the centre of member `i`.
    void shootAt(int i) {
        auto& enemy = level->enemiesCollection_squadron_1[static_cast<std::size_t>(i)];
        // Starting 20 below the lower edge leaves the shot a short climb to its target. Going
        // through the spawner directly also bypasses the tap lock, so several shots can start in
        // one frame.
        const engine::Point p = enemy->localToGlobal({enemy->objectWidth / 2.f, enemy->objectHeight + 20.f});
        level->bulletSpawner->spawnBullet(M::SHIP_BULLET, p);
    }
    std::shared_ptr<playfield::TestLevel> level;
};

// Distances in the tests are given in the game's design units and scaled here like the game's own,
// so limits such as the swipe length hold at the harness's screen size.
float units(double v) {
    return static_cast<float>(M::scaleValue(v));
}

} // namespace

TEST_F(PlayfieldFlow, ATapFiresOnceAPerFireInterval) {
    auto& bullets = level->bulletSpawner->collection;
    h().touch({270.f, 400.f}, {270.f, 400.f});
    ASSERT_EQ(bullets.size(), 1u);
    const float startY = bullets[0]->y();
    h().touch({270.f, 400.f}, {270.f, 400.f});
    EXPECT_EQ(bullets.size(), 1u) << "the tap lock holds for the fire interval";
    h().seconds(0.15);
    // y grows downwards, so a smaller value means that the bullet has climbed.
    EXPECT_LT(bullets[0]->y(), startY);
    h().seconds(0.3);
    EXPECT_TRUE(bullets.empty()) << "a bullet parks at the top after 0.4 s";
    h().touch({270.f, 400.f}, {270.f, 400.f});
    EXPECT_EQ(bullets.size(), 1u) << "the lock is gone after 0.5 s";
}

TEST_F(PlayfieldFlow, AutofireFiresEvery1_2Intervals) {
    M::upgrade_AUTOFIRE = true;
    level->isAutofire = true;
    h().control()->autofire();
    // Starts at one for the shot fired by the autofire call itself. The 180 frames that follow
    // hold five intervals of 36 frames, or 0.6 s, which makes six.
    int shots = 1;
    std::size_t before = level->bulletSpawner->collection.size();
    h().touch({270.f, 400.f}, {270.f, 400.f});
    EXPECT_EQ(level->bulletSpawner->collection.size(), before) << "taps fire nothing with the autofire gear";
    for (int f = 0; f < 36 * 5; ++f) { // 3 s
        const auto n = level->bulletSpawner->collection.size();
        h().frames(1);
        // Counting growth works because a bullet is parked after 0.4 s, well before the next one
        // at 0.6 s; a shot fired in the same frame as another parks would leave the size unchanged
        // and be missed.
        if (level->bulletSpawner->collection.size() > n)
            ++shots;
    }
    EXPECT_EQ(shots, 6) << "one shot every 0.6 s";
}

TEST_F(PlayfieldFlow, AKillExplodesDropsAndParks) {
    // A rate of 1 takes the drop out of the random generator's hands, so the number of crystals
    // can be checked exactly.
    for (auto& e : level->enemiesCollection_squadron_1)
        e->dropRate = 1.0;
    // Held by pointer because the kill removes the member from the collection, after which index 2
    // is another one.
    auto target = level->enemiesCollection_squadron_1[2];
    shootAt(2);
    h().seconds(0.4);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    EXPECT_EQ(M::score, 10);
    EXPECT_EQ(M::killedEnemiesCount, 1);
    EXPECT_EQ(level->enemiesCollection_squadron_1.size(), 4u);
    EXPECT_EQ(level->crystalSpawner->collection.size(), 1u) << "drop rate 1: one crystal";
    EXPECT_TRUE(target->isFreeze) << "parked at the end of its explosion";
    EXPECT_TRUE(target->inSquadron);
}

TEST_F(PlayfieldFlow, PickupsAreCollectedOnceAndCounted) {
    const int saved = SharedObjectModel::get_coins(); // other tests of the program leave theirs
    // Dropped right on the ship, both pickups are touched in the first frame, before they can fall
    // away.
    const engine::Point at{level->ship->x(), level->ship->y()};
    level->crystalSpawner->spawn(at);
    level->coinsSpawner->spawn(at);
    h().frames(1);
    EXPECT_EQ(M::crystals, 1);
    EXPECT_EQ(M::coins, 1);
    EXPECT_EQ(SharedObjectModel::get_coins(), saved + 1);
    EXPECT_TRUE(level->crystalSpawner->collection.empty());
    EXPECT_TRUE(level->coinsSpawner->collection.empty());
    EXPECT_EQ(PlayFieldLinks::crystalsCounter()->text()->text(), "1");
    // Ten more frames with the ship in the same place show that a collected pickup is not counted
    // again.
    h().frames(10);
    EXPECT_EQ(M::crystals, 1);
    SharedObjectModel::update_coins(-1);
}

TEST_F(PlayfieldFlow, AFullWalletStaysFullWhenACoinIsPickedUp) {
    // One more coin on the largest 32-bit value would overflow, so the wallet, the running count
    // and the shown text all have to stay at 2147483647.
    constexpr int kFull = std::numeric_limits<std::int32_t>::max();
    const int saved = SharedObjectModel::get_coins();
    SharedObjectModel::store().set("COINS", std::int32_t{kFull});
    M::coins = kFull; // as the game's start copies the saved wallet
    level->coinsSpawner->spawn({level->ship->x(), level->ship->y()});
    h().frames(1);
    EXPECT_TRUE(level->coinsSpawner->collection.empty()) << "the coin was picked up";
    EXPECT_EQ(M::coins, kFull);
    EXPECT_EQ(SharedObjectModel::get_coins(), kFull);
    ASSERT_TRUE(PlayFieldLinks::coinsCounter());
    EXPECT_EQ(PlayFieldLinks::coinsCounter()->text()->text(), "2147483647");
    // The old amount is written back directly, since taking one coin off a full wallet would not
    // bring it back.
    SharedObjectModel::store().set("COINS", std::int32_t{saved});
}

// The ram takes the life and freezes the ship at once; the end of the explosion turns the controls
// off and empties the formation; two seconds later everything is back. The checks follow that
// order, stepping time between the stages.
TEST_F(PlayfieldFlow, ALostLifeRespawnsTwoSecondsAfterTheExplosion) {
    M::currentBullet = M::SHIP_BULLET_TRIPLE;
    formationOnShip(0);
    h().frames(1);
    EXPECT_EQ(M::lives, 2);
    EXPECT_TRUE(level->ship->isFreeze);
    EXPECT_FALSE(level->doCollisions);
    EXPECT_EQ(M::currentBullet, M::SHIP_BULLET_DOUBLE) << "the weapon steps down";
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    int frames = 0;
    // Waits for the controls to go deaf instead of assuming how long the explosion lasts. The
    // limit of 600 frames, ten seconds, keeps a missing end from hanging the test.
    while (h().control()->touchable() && frames < 600) {
        h().frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the explosion ends and the controls go deaf";
    EXPECT_TRUE(level->repeat);
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty());
    h().seconds(2.0);
    EXPECT_TRUE(h().control()->touchable());
    EXPECT_FALSE(level->ship->isFreeze);
    EXPECT_TRUE(level->doCollisions);
    // Five members less the one that rammed the ship: kills made before the death are kept in the
    // rebuilt formation.
    EXPECT_EQ(level->enemiesCollection_squadron_1.size(), 4u) << "rebuilt minus the kills";
    // The level's clock begins again with the new attempt.
    EXPECT_EQ(level->seconds, 0);
}

TEST_F(PlayfieldFlow, TwoRamsInOneFrameTakeOneLife) {
    auto& list = level->enemiesCollection_squadron_1;
    list[1]->setX(list[0]->x());
    // The start point is copied as well as x, because formationOnShip places the container by the
    // start point while the collision happens where the member stands.
    list[1]->unfreezePoint = list[0]->unfreezePoint;
    formationOnShip(0);
    h().frames(1);
    // Three lives become two, not one: the first ram turns collisions off for the second.
    EXPECT_EQ(M::lives, 2);
}

TEST_F(PlayfieldFlow, TheLastLifeEndsInTheGameOver) {
    M::lives = 1;
    formationOnShip(0);
    h().frames(1);
    EXPECT_EQ(M::lives, 0);
    EXPECT_TRUE(level->isGameOver);
    h().seconds(5.0);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, M::APP_STATE_GAME_OVER);
    EXPECT_TRUE(M::isGameOver);
    EXPECT_TRUE(M::updateFromCampaign);
    // One state change in all: the game over is sent once, even though time runs on after the
    // explosion.
    EXPECT_EQ(PlayFieldLinks::calls().states, 1);
    EXPECT_EQ(AStage::create<playfield::TestLevel>(3), nullptr) << "no level is built once the run is over";
}

TEST_F(PlayfieldFlow, TheLastEnemyOnTheLastLifeCompletesTheLevelThenTheNextLevelTakesTheGameOver) {
    // With a formation of one, the same ram that takes the last life also kills the last enemy, so
    // completion and game over fall due together.
    level = h().newLevel(1);
    M::lives = 1;
    formationOnShip(0);
    h().frames(1);
    EXPECT_EQ(M::lives, 0);
    EXPECT_TRUE(level->isGameOver);
    h().seconds(5.0);
    EXPECT_EQ(level->completions, 1) << "the level completes at the explosion's end: awards and routing run";
    EXPECT_TRUE(level->isStageComplete);
    // No state change is recorded yet, so the one counted below can only come from the attempt to
    // create the next level.
    EXPECT_EQ(PlayFieldLinks::calls().states, 0) << "the stage's own game-over call went with its completion";
    // The routing's next level finds no life left: nothing of it is built, the run ends.
    EXPECT_EQ(AStage::create<playfield::TestLevel>(3), nullptr);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, M::APP_STATE_GAME_OVER);
    EXPECT_EQ(PlayFieldLinks::calls().states, 1);
    EXPECT_TRUE(M::isGameOver);
}

TEST_F(PlayfieldFlow, ABombClimbsAndItsBlastsKillWithoutScore) {
    M::bombs = 1;
    // A downward swipe just over the 200 units that still count as a tap. The first one launches
    // the bomb, the next one sets it off in flight.
    h().touch({270.f, 300.f}, {270.f, 300.f + units(201)});
    EXPECT_TRUE(M::isFlyingBomb);
    EXPECT_EQ(M::bombs, 0);
    EXPECT_TRUE(level->bulletSpawner->collection.empty()) << "the bomb is not a bullet of the collection";
    h().seconds(0.5);
    // The formation is brought to the bomb's height and 300 units to its left, so that members lie
    // in reach of the blasts when the second swipe sets it off.
    level->squadron_1_container->setY(level->_flyingBomb->y());
    level->squadron_1_container->setX(level->_flyingBomb->x() - units(300));
    h().touch({270.f, 300.f}, {270.f, 300.f + units(201)});
    EXPECT_FALSE(M::isFlyingBomb);
    h().seconds(1.2);
    EXPECT_GT(level->killedEnemiesCount_squadron_1, 0);
    // An ordinary kill scores 10, so a single bomb kill counted as one would break this equality.
    // Each rampage adds 100 on its own account.
    EXPECT_EQ(M::score, level->rampages * 100) << "bomb kills score nothing (the rampage aside)";
    h().touch({270.f, 300.f}, {270.f, 300.f + units(201)});
    EXPECT_FALSE(M::isFlyingBomb) << "no bomb left: nothing";
}

TEST_F(PlayfieldFlow, AShortSwipeIsATapAndASwipeDuringTheExplosionSpendsNoBomb) {
    M::bombs = 2;
    // Exactly 200 units is the edge case: the limit itself still belongs to the tap, and a bomb
    // needs more.
    h().touch({270.f, 300.f}, {270.f, 300.f + units(200)});
    EXPECT_EQ(M::bombs, 2);
    EXPECT_EQ(level->bulletSpawner->collection.size(), 1u) << "200 units is a tap";
    formationOnShip(0);
    h().frames(1);
    ASSERT_TRUE(level->ship->isFreeze);
    // This swipe is long enough for a bomb, so the frozen ship alone is what keeps both bombs
    // unspent.
    h().touch({270.f, 300.f}, {270.f, 300.f + units(300)});
    EXPECT_EQ(M::bombs, 2);
    EXPECT_FALSE(M::isFlyingBomb);
}

TEST_F(PlayfieldFlow, ASecondDetonationCancelsTheFirstOnesPendingBlasts) {
    M::bombs = 2;
    const engine::Point a{270.f, 300.f}, b{270.f, 300.f + units(300)};
    // The four swipes launch, detonate, launch and detonate again with no extra time between, so
    // the first bomb's later blasts are still pending when the second goes off.
    h().touch(a, b);
    h().touch(a, b);
    h().touch(a, b);
    h().touch(a, b);
    int most = 0;
    for (int f = 0; f < 90; ++f) {
        h().frames(1);
        int shown = 0;
        // Blasts come from a pool that keeps its parked objects, so those on show are the ones not
        // frozen.
        for (const auto& blast : AssetModel::pool_getBombExplosion.objects())
            shown += blast->isFreeze ? 0 : 1;
        most = std::max(most, shown);
    }
    EXPECT_LE(most, 13);
    // Without this the upper limit would also hold if no blast had appeared at all.
    EXPECT_GT(most, 0);
}

TEST_F(PlayfieldFlow, TheForceFieldSparesTheShipAndReturnsItsButton) {
    auto control = h().control();
    // The tap point is taken from the button's picture where it stands, so the test does not
    // depend on the layout.
    const auto bounds = control->shieldImage->getBounds(nullptr);
    const engine::Point on{bounds.x + bounds.width / 2.f, bounds.y + bounds.height / 2.f};
    h().touch(on, on);
    ASSERT_TRUE(level->isShieldActive);
    EXPECT_FLOAT_EQ(control->shieldButton->alpha(), 0.2f);
    formationOnShip(0);
    h().frames(1);
    EXPECT_EQ(M::lives, 3);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    EXPECT_FALSE(level->ship->isFreeze);
    // Moves the surviving members up and away from the ship; left where they are, they could ram
    // it once the force field ends.
    level->squadron_1_container->setY(0.f);
    h().seconds(1.8);
    EXPECT_FALSE(level->isShieldActive);
    // The field is already over after 1.8 s, but its button stays dimmed for longer and is only
    // checked for full opacity 4.8 s after the tap.
    h().seconds(3.0);
    EXPECT_FLOAT_EQ(control->shieldButton->alpha(), 1.f);
}

TEST_F(PlayfieldFlow, TheTenthBonusStartsAThirtyTickJackpot) {
    for (int i = 0; i < 10; ++i)
        level->showBonusScore(nullptr, 200);
    ASSERT_TRUE(M::isJackpot);
    EXPECT_EQ(PlayFieldLinks::calls().jackpotStart, 1);
    // The eleventh bonus comes while the jackpot runs, so the count stays at ten instead of
    // starting towards another.
    level->showBonusScore(nullptr, 200);
    EXPECT_EQ(M::bonusScoreCount, 10) << "not counted during a jackpot";
    h().touch({270.f, 400.f}, {270.f, 400.f});
    ASSERT_EQ(level->bulletSpawner->collection.size(), 1u);
    EXPECT_TRUE(level->bulletSpawner->collection[0]->isSuperWeapon);
    // One tick takes the display from 30 to 29. The 29 seconds that follow use up the rest, and
    // the end also sets the bonus count back to zero.
    h().seconds(1.0);
    EXPECT_EQ(level->_jackpot_seconds_text->text(), "29");
    h().seconds(29.0);
    EXPECT_FALSE(M::isJackpot);
    EXPECT_EQ(M::bonusScoreCount, 0);
    EXPECT_EQ(PlayFieldLinks::calls().jackpotComplete, 1);
}

TEST_F(PlayfieldFlow, AQuickClearIsARampageAndCompletesTheLevel) {
    // All five shots start before a frame is stepped, so the whole formation falls almost at once,
    // which is what makes it a rampage.
    for (int i = 0; i < 5; ++i)
        shootAt(i);
    h().seconds(0.5);
    ASSERT_EQ(level->killedEnemiesCount_squadron_1, 5);
    EXPECT_EQ(level->rampages, 1);
    EXPECT_EQ(M::rampageCount, 1);
    EXPECT_EQ(M::crystals, 1);
    EXPECT_FALSE(level->isAutofire);
    h().seconds(8.0); // falling coins hold the completion back
    EXPECT_EQ(level->completions, 1);
    EXPECT_TRUE(level->isStageComplete);
    EXPECT_FALSE(level->doCollisions);
}

// A picture of the field in play: the formation with one member exploding, its drops, the
// ship firing a triple shot. Each piece is drawn where it stands.
TEST_F(PlayfieldFlow, Screenshot) {
    M::bombs = 3;
    M::isArmor = true;
    // Replaces the fixture's level with a formation of eight; one is shot, hence the seven
    // expected in the picture.
    level = h().newLevel(8);
    for (auto& e : level->enemiesCollection_squadron_1)
        e->dropRate = 1.0;
    M::currentBullet = M::SHIP_BULLET_TRIPLE;
    h().touch({270.f, 400.f}, {270.f, 400.f});
    shootAt(3);
    h().seconds(0.15);
    h().touch({270.f, 400.f}, {270.f, 400.f});
    h().frames(3);
    const engine::PixelImage picture = h().picture();
    Harness::savePicture(picture, "playfield");
    const std::uint32_t bg = h().background();
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 7u);
    for (const auto& e : level->enemiesCollection_squadron_1)
        EXPECT_TRUE(support::drawnAt(picture, *e, bg, 0.5));
    EXPECT_TRUE(support::drawnAt(picture, *level->ship, bg));
    ASSERT_GE(level->bulletSpawner->collection.size(), 3u) << "a triple shot in flight";
    for (const auto& b : level->bulletSpawner->collection)
        EXPECT_TRUE(support::drawnAt(picture, *b, bg));
    ASSERT_FALSE(level->crystalSpawner->collection.empty()) << "the killed member's crystal falls";
    for (const auto& c : level->crystalSpawner->collection)
        EXPECT_TRUE(support::drawnAt(picture, *c, bg));
    // Nothing is drawn below the formation and above the ship but the shots and the drops.
    const float formationBottom = level->squadron_1_container->getBounds(nullptr).bottom();
    const float shipTop = level->ship->getBounds(nullptr).top();
    // Leaves two pixels free at either end so that soft edges of the formation and the ship do not
    // count. With a formation bottom of 300 and a ship top of 800 the band runs from 302 to 798, a
    // height of 496.
    engine::Rect between(0.f, formationBottom + 2.f, 540.f, shipTop - formationBottom - 4.f);
    int inFlight = 0;
    for (const auto& list : {level->bulletSpawner->collection, level->crystalSpawner->collection,
                             level->coinsSpawner->collection})
        for (const auto& o : list)
            inFlight += support::inkIn(picture, o->getBounds(nullptr), bg).pixels;
    EXPECT_LE(support::inkIn(picture, between, bg).pixels, inFlight);
}

namespace {

/// The magnet card installed for one test.
class MagnetFlow : public PlayfieldFlow {
protected:
    void SetUp() override {
        PlayfieldFlow::SetUp();
        SharedObjectModel::set_magnetic(true); // read at every drop
    }
    // The card is a saved option that would outlast the level and change how pickups move in later
    // tests, so it is taken away again.
    void TearDown() override {
        PlayfieldFlow::TearDown();
        SharedObjectModel::set_magnetic(false);
    }
    // Measures between the two origins, not the centres, which is enough to tell whether a pickup
    // comes nearer.
    float distanceToShip(const PoolObject& p) const {
        return std::hypot(p.x() - level->ship->x(), p.y() - level->ship->y());
    }
};

} // namespace

TEST_F(MagnetFlow, CoinsAndCrystalsFlyToTheShipAndFollowIt) {
    const float top = units(50);
    level->coinsSpawner->spawn({level->ship->x(), top});
    // The coin starts straight above the ship and the crystal 300 units to the left, so one flight
    // is vertical and the other slanted.
    level->crystalSpawner->spawn({level->ship->x() - units(300), top});
    auto coin = level->coinsSpawner->collection.back();
    auto crystal = level->crystalSpawner->collection.back();
    float coinGap = distanceToShip(*coin), crystalGap = distanceToShip(*crystal);
    h().frames(2); // the first re-aim puts the tween on the scheduler for the next frame
    for (int f = 0; f < 6; ++f) {
        h().frames(1);
        EXPECT_LT(distanceToShip(*coin), coinGap) << "frame " << f;
        EXPECT_LT(distanceToShip(*crystal), crystalGap) << "frame " << f;
        // The gap is renewed each frame, so the pickup has to come closer in every single step and
        // not just overall.
        coinGap = distanceToShip(*coin);
        crystalGap = distanceToShip(*crystal);
    }
    // Each frame covers a thirtieth of what is left: the flight follows where the ship is now.
    const float before = coin->x();
    // The coin had been flying straight down, so any move to the right can only come from aiming
    // at the ship's new place.
    level->ship->setX(level->ship->x() + units(200));
    h().frames(2);
    EXPECT_GT(coin->x(), before);
    h().seconds(2.0);
    EXPECT_EQ(M::coins, 1);
    EXPECT_EQ(M::crystals, 1);
    EXPECT_TRUE(level->coinsSpawner->collection.empty());
    EXPECT_TRUE(level->crystalSpawner->collection.empty());
    EXPECT_FALSE(AStage::STAGE_JUGGLER->contains(coin.get())) << "parking ends the re-aiming";
    // The repeating re-aim and the tween it starts are separate entries on the scheduler. Either
    // one left behind would go on moving a coin that is back in its pool.
    EXPECT_FALSE(AStage::STAGE_JUGGLER->containsTweens(coin.get()));
    SharedObjectModel::update_coins(-1);
}

TEST_F(MagnetFlow, APickupNeverFallsOffAndTheCompletionWaitsForIt) {
    level->coinsSpawner->spawn({units(50), units(50)});
    auto coin = level->coinsSpawner->collection.back();
    for (int i = 0; i < 5; ++i)
        shootAt(i);
    // The ship weaves far out to either side every frame: the coins hang between the two.
    const float home = level->ship->x();
    const float w = static_cast<float>(M::landscapeWidth);
    for (int f = 0; f < 8 * 60; ++f) {
        // With a width of 540 the ship jumps between -540 and 1080, whose middle is 270. A coin
        // covers only a small part of the way each frame, so the opposite pulls nearly cancel and
        // it is never reached.
        level->ship->setX(f % 2 ? -w : 2.f * w);
        h().frames(1);
    }
    ASSERT_EQ(level->killedEnemiesCount_squadron_1, 5);
    EXPECT_FALSE(coin->isFreeze) << "no fall ends a magnet flight";
    EXPECT_GT(coin->y(), 0.f);
    EXPECT_LT(coin->y(), static_cast<float>(M::landscapeHeight));
    // Eight seconds are enough for the same quick clear to complete without the magnet, so here
    // only the coins still flying hold it back.
    EXPECT_EQ(level->completions, 0) << "the completion waits for the coins in flight";
    level->ship->setX(home);
    h().seconds(3.0);
    EXPECT_TRUE(level->coinsSpawner->collection.empty());
    EXPECT_EQ(level->completions, 1);
    EXPECT_GE(M::coins, 1);
    // The running count began at zero with this level, so it is exactly the number of coins to
    // take back out of the saved wallet.
    SharedObjectModel::update_coins(-M::coins);
}

TEST_F(MagnetFlow, UpgradesStillFallAndAReusedPickupFallsWithoutTheCard) {
    level->upgradesSpawner->spawn(M::SHIP_BULLET_DOUBLE, {units(0), units(50)});
    auto upgrade = level->upgradesSpawner->collection.back();
    h().seconds(3.0);
    // The fall covers one field height in six seconds at an even speed, so after three it is half
    // a height below its start at 50 units, give or take 10.
    EXPECT_NEAR(upgrade->y(), units(50) + M::landscapeHeight / 2.0, units(10)) << "half way after 3 of 6 s";
    // Together 6.1 s, just past the end of the fall, when the upgrade has to be parked and out of
    // the collection.
    h().seconds(3.1);
    EXPECT_TRUE(upgrade->isFreeze);
    EXPECT_TRUE(level->upgradesSpawner->collection.empty());

    level->crystalSpawner->spawn({units(0), units(50)});
    auto crystal = level->crystalSpawner->collection.back();
    h().frames(3);
    // Taking the card away does not by itself end the flight under way; the choice between flying
    // and falling is made again when the crystal is next unfrozen.
    SharedObjectModel::set_magnetic(false);
    crystal->unfreezePoint = {units(0), units(50)};
    crystal->unfreeze(); // taken again from its pool while still in flight
    EXPECT_FALSE(AStage::STAGE_JUGGLER->contains(crystal.get())) << "the fall replaces the re-aiming";
    h().seconds(1.0);
    // A plain fall leaves x alone, whereas a flight still aiming at the ship would have drawn the
    // crystal away from the left edge.
    EXPECT_NEAR(crystal->x(), units(0), 0.01);
}
