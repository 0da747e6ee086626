// Saturn's squadron levels and meteor shower on their engines: the formation placed at 365
// units, the squadron dives that add up and the reset that brings it back whatever the
// steering, the dive bonus, and the shower's two-a-tick spawn table leading to the memory game.
// A picture of each level checks that every enemy on the screen is drawn at its bounds.
#include "support/playfield/LevelPicture.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/enemy/saturn/Boss.h"
#include "game/view/game/enemy/saturn/Warrior_4.h"
#include "game/view/game/stage/saturn/Level1.h"
#include "game/view/game/stage/saturn/Level2.h"
#include "game/view/game/stage/saturn/Level3.h"
#include "game/view/game/stage/saturn/Level4.h"
#include "game/view/game/stage/saturn/Level5.h"
#include "game/view/game/stage/saturn/Level6.h"
#include "game/view/game/stage/saturn/SaturnLevelRows.h"

#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Turns design units into screen pixels with the ratio set in SetUp, so it must not be called
// before calculateScaleRatio.
float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

// Plays real Saturn levels on the one shared harness. The models, the asset manager and the
// current stage are static, so each test starts by clearing what the last one left, and makeLevel
// repeats the asset part for every level.
class SaturnLevels : public ::testing::Test {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }

    void SetUp() override {
        // The old stage goes before the Saturn assets it may still be using; TearDown and
        // makeLevel keep the same order.
        h().endLevel();
        AssetModel_Saturn::purge();
        ModelLocator::resetAll();
        // The scale has to be set again after resetAll, and before any level is built, since
        // positions are computed from it.
        ModelLocator::calculateScaleRatio(540, 960);
        ModelLocator::calculateLandscapeDimensions(540, 960);
        ModelLocator::lives = 3;
        ModelLocator::currentBullet = ModelLocator::SHIP_BULLET;
        ModelLocator::isPlaying = true;
        // When the shared ship art is not there yet, a throwaway level is created and disposed of
        // first, so the Saturn level under test does not start without it.
        if (!AssetModel::ship) {
            if (auto warm = AStage::create<playfield::TestLevel>(1))
                warm->garbage();
            h().endLevel();
        }
        // Cleared after the throwaway level, so nothing it reported is left in lastState. A
        // leftover state would stop playTo before its first frame.
        PlayFieldLinks::calls() = {};
        // A fixed seed makes separations, shots and birth times the same on each run.
        platform::Random::game().seed(77);
        h().control()->resetGear();
        h().control()->reload();
        h().control()->setTouchable(true);
        BulletSpawner::registerPlanetKinds(AssetModel_Saturn::kinds()); // as the controller does
        // The install directory is set before the manager is created, so the art is looked up
        // there from the start.
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
        AssetModel_Saturn::AM = AssetModel_Saturn::createManager("saturn");
        // A texture name that is not in the atlas throws, so a wrong name fails the test instead
        // of passing unnoticed.
        AssetModel_Saturn::AM->setMissingNames(engine::AssetManager::MissingNames::Throw);
        bool done = false;
        // Loading goes on while frames run, and the callback reports progress up to 1.0. The loop
        // gives it at most 100 frames, then the assertion reports a load that never finished.
        AssetModel_Saturn::AM->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        ASSERT_TRUE(done) << "textures-saturn did not load";
    }

    void TearDown() override {
        h().endLevel();
        BulletSpawner::unregisterPlanetKinds(AssetModel_Saturn::kinds());
        AssetModel_Saturn::purge();
    }

    // Builds, installs and starts a level of type L, or returns null when it cannot be created. It
    // does not touch _frame: a test that plays several levels sets it to 0 itself, or playTo would
    // count from the previous level's time.
    template <class L> std::shared_ptr<L> makeLevel() {
        h().endLevel();
        AssetModel_Saturn::purge(); // each level builds its own pools, as after the planet intro
        AssetModel_Saturn::AM = AssetModel_Saturn::createManager("saturn");
        bool done = false;
        AssetModel_Saturn::AM->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        auto level = AStage::create<L>();
        if (!level)
            return nullptr;
        // The level becomes the current stage and joins the display tree before start, so code run
        // by start already finds it through PlayFieldLinks.
        PlayFieldLinks::setStage(level);
        auto root = std::static_pointer_cast<engine::Sprite>(h().engine().root());
        // Index 0 puts the level beneath whatever else the root holds.
        root->addChildAt(level, 0);
        level->start();
        return level;
    }

    /// The ship far below every dive, under its shield: the tests are about the enemies.
    void shipAside() {
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        // 3000 units below the screen's bottom edge is well past the deepest formation, which
        // reaches 365 + 3 * 444 = 1697 units from the top.
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        stage->isShieldActive = true;
    }

    /// Plays to `t` seconds after the start (frames counted in `frame`).
    void playTo(double t) {
        // The time is absolute, not a duration: playTo(10.6) after playTo(10.25) runs only the
        // frames from 615 to 636. Rounding keeps a product such as 38.6 * 60 from losing a frame.
        // Play also stops as soon as the level reports a next state.
        for (; _frame < static_cast<int>(std::lround(t * 60)) && PlayFieldLinks::calls().lastState.empty();
             ++_frame) {
            // The ship's place and shield are renewed every 20 frames, a third of a second, so a
            // long stretch of play cannot cost a life.
            h().frames(1);
            if (_frame % 20 == 0)
                shipAside();
        }
    }

    /// The ship is lost now; returns once its explosion has ended (the restart pending).
    void loseShip(AStage& level) { ASSERT_TRUE(h().loseShip(level)) << "no restart after the explosion"; }

    // Puts a ship bullet straight on the target's centre, in global coordinates because the target
    // may sit in a moving container. Nothing is hit yet: the caller runs one frame to let the
    // collision happen.
    void shootAt(const PoolObject& target) {
        auto stage = PlayFieldLinks::stage();
        const engine::Point p = target.localToGlobal({target.objectWidth / 2.f, target.objectHeight / 2.f});
        stage->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
        // The bullet just spawned is taken to be the last in the collection; its position is then
        // overwritten, so any spawn offset does not matter.
        auto bullet = stage->bulletSpawner->collection.back();
        bullet->setX(p.x);
        bullet->setY(p.y);
    }

    // Frames played since the level started. Tests that run frames on the harness directly add
    // them here when a later playTo must stay in step.
    int _frame = 0;
};

} // namespace

// Each case checks just inside and just after a move of 0.5 s: 10.25 is halfway through the dive
// of second 10, and 10.6 is after its end.
TEST_F(SaturnLevels, SquadronDivesAddUpAndTheResetBringsTheFormationBackTo365) {
    struct Case {
        int level;
        float depth;
        const char* steering;
    };
    for (const Case c : {Case{1, 444.f, "tilt"}, Case{2, 296.f, "tilt"}, Case{3, 444.f, "finger"}}) {
        SCOPED_TRACE(c.level);
        _frame = 0;
        // Only finger steering lifts the formation, so Level 3 is played with it to tell a
        // relative dive from the absolute reset.
        const bool lifted = std::string(c.steering) == "finger";
        if (lifted)
            SharedObjectModel::setOptionControl(ModelLocator::CONTROL_FINGER);
        else
            SharedObjectModel::setOptionControl(ModelLocator::CONTROL_TILT);
        std::shared_ptr<SquadronLevel> level;
        if (c.level == 1)
            level = makeLevel<saturn::Level1>();
        else if (c.level == 2)
            level = makeLevel<saturn::Level2>();
        else
            level = makeLevel<saturn::Level3>();
        ASSERT_TRUE(level);
        shipAside();
        auto& f = level->squadron_1_container;
        // 365 units under tilt and 265 under finger steering.
        const float start = units(365.0 - (lifted ? 100.0 : 0.0));
        EXPECT_NEAR(f->y(), start, 0.5f);
        EXPECT_EQ(level->enemiesCollection_squadron_1.size(), c.level == 3 ? 56u : 27u);
        const float W = static_cast<float>(ModelLocator::landscapeWidth);
        EXPECT_NEAR(f->x(), (W - f->width()) / 2.f, 0.5f) << "centred by its width";
        playTo(10.25);
        EXPECT_EQ(level->current_squadron_1_state, "boost-down") << "the first squadron dive";
        playTo(10.6);
        EXPECT_NEAR(f->y(), start + units(c.depth), 1.f);
        EXPECT_EQ(level->current_squadron_1_state, c.level == 3 ? "patrol-right" : "patrol-left");
        // The dives of seconds 10, 18 and 28 are over. Level 1 stands at 365 + 1332 = 1697 units,
        // Level 2 at 365 + 888 = 1253, and Level 3 at 265 + 1332 = 1597.
        playTo(28.6);
        EXPECT_NEAR(f->y(), start + units(3 * c.depth), 1.f) << "three dives add up";
        playTo(38.25);
        EXPECT_EQ(level->current_squadron_1_state, "boost-up");
        playTo(38.6);
        // Level 3 began at 265 but returns to 365: the target is an absolute height, so neither
        // the dives nor the lift count.
        EXPECT_NEAR(f->y(), units(365), 1.f) << "the reset ignores the steering's lift";
        EXPECT_EQ(level->current_squadron_1_state, "patrol-right");
        // The dive of second 48 starts from the reset height, so levels 1 and 3 reach 365 + 444 =
        // 809 units and Level 2 reaches 661.
        playTo(48.6);
        EXPECT_NEAR(f->y(), units(365 + c.depth), 1.f);
        // The option is shared by all tests, so it goes back to tilt before the next one runs.
        SharedObjectModel::setOptionControl(ModelLocator::CONTROL_TILT);
    }
}

TEST_F(SaturnLevels, AWarriorShotInTheSquadronDiveIsABonusKillInLevelOneOnly) {
    // Level 1 stands for a level with a dive bonus and Level 3 for one without. Level 2 has a
    // bonus by its row as well, but is not played here.
    for (int which : {1, 3}) {
        SCOPED_TRACE(which);
        _frame = 0;
        std::shared_ptr<SquadronLevel> level;
        if (which == 1)
            level = makeLevel<saturn::Level1>();
        else
            level = makeLevel<saturn::Level3>();
        shipAside();
        // 0.2 s into the dive of second 10, so the members still carry the "boost-down" look and a
        // frame for the bullet fits before 10.5.
        playTo(10.2);
        std::shared_ptr<AEnemy> target;
        // Only members still inside the squadron's container count; a warrior that has separated
        // has another parent. With several matches the last in the list is taken.
        for (const auto& e : level->enemiesCollection_squadron_1)
            if (e->parent() == level->squadron_1_container.get() && e->state == "boost-down")
                target = e;
        ASSERT_TRUE(target) << "a member in the plunge";
        // Score and bonus count are compared as differences, because the second level played in
        // this test starts with what the first one earned.
        const int before = ModelLocator::score;
        const int bonuses = ModelLocator::bonusScoreCount;
        shootAt(*target);
        h().frames(1);
        // 400 is Level 1's dive bonus in place of its usual 200; Level 3 pays its flat 100.
        EXPECT_EQ(ModelLocator::score - before, which == 1 ? 400 : 100);
        EXPECT_EQ(ModelLocator::bonusScoreCount - bonuses, which == 1 ? 1 : 0);
        EXPECT_EQ(target->state == "explosion", which == 3) << "a bonus kill has no explosion";
        EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    }
}

TEST_F(SaturnLevels, LevelTwoRespawnsLowerWithoutItsFirstWarriorsInMapOrder) {
    auto level = makeLevel<saturn::Level2>();
    shipAside();
    playTo(2.0);
    auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 27u);
    // The starting places are copied before any kill, since the respawn rebuilds the list they are
    // read from.
    std::vector<engine::Point> slots;
    for (const auto& e : list)
        slots.push_back(e->startPos);
    // Three kills from the bottom row: the respawn still drops the first three of the map.
    for (int k = 0; k < 3; ++k) {
        // The enemy is removed without a shot, so the kill counter is raised by hand to keep both
        // in step.
        level->removeEnemy(list.back().get());
        ++level->killedEnemiesCount_squadron_1;
    }
    loseShip(*level);
    // The restart comes 2 s after the explosion; two more frames let the rebuilt formation settle
    // in place.
    h().seconds(2.0 + 2.0 / 60.0);
    auto& f = level->squadron_1_container;
    ASSERT_EQ(list.size(), 24u);
    // The first three places of the map stay empty, so member i now holds old place i + 3: 24
    // members fill places 3 to 26.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_FLOAT_EQ(list[i]->startPos.x, slots[i + 3].x) << i;
    EXPECT_NEAR(f->y(), units(465), 0.5f) << "Level 2 stands 100 units lower after a lost ship";
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // Nine columns at a spacing of one body width. The centre is worked out from the full map, not
    // from the members left.
    const float full = 9 * list[0]->objectWidth;
    EXPECT_NEAR(f->x(), (W - full) / 2.f, 1.f) << "centred on the full formation";
    h().seconds(1.0);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-right") << "the first leg 1 s after the respawn";
}

TEST_F(SaturnLevels, LevelFiveLaysFourWarriorsInStaggeredColumnsThatTakeFiveHits) {
    auto level = makeLevel<saturn::Level5>();
    ASSERT_TRUE(level);
    shipAside();
    auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 4u);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float rowH = list[0]->objectHeight;
    // Slots 0 and 2 form the left column, 1 and 3 the right one, while every slot is a row lower
    // than the one before, which gives the stagger.
    const float xs[] = {0.f, W - units(200), 0.f, W - units(200)};
    // One body height a row, and the rows below the first 20, 30 and 40 units further down.
    const float gaps[] = {0.f, 20.f, 30.f, 40.f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(list[i]->startPos.x, xs[i], 0.5f);
        // Slot 2, for example, starts at three body heights plus 30 units. The first row is
        // already one body height down.
        EXPECT_NEAR(list[i]->startPos.y, rowH * (i + 1) + units(gaps[i]), 0.5f);
        auto* w = dynamic_cast<saturn::Warrior_4*>(list[i].get());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->patrolRight, i % 2 == 0) << "the left column heads right first";
    }
    auto& c = level->squadron_1_container;
    // The right column starts at W - 200 units and is 350 wide, so the group spans W + 150;
    // centring it leaves 150 / 2 = 75 units over each edge.
    EXPECT_NEAR(c->x(), -units(75), 0.5f) << "150 units wider than the screen, centred";
    EXPECT_FLOAT_EQ(c->y(), 0.f);
    playTo(8.0); // hatched
    // A shared pointer of the test's own, so the warrior can still be examined after the fifth hit
    // takes it off the list.
    auto target = list[0];
    ASSERT_NE(target->state, "egg");
    const int before = ModelLocator::score;
    // One hit a frame. The collision flag must be down again after hits 1 to 4, otherwise the next
    // bullet would pass without counting.
    for (int hit = 1; hit <= 5; ++hit) {
        shootAt(*target);
        h().frames(1);
        ++_frame;
        if (hit < 5) {
            EXPECT_FALSE(target->isCollision) << "hittable again after hit " << hit;
        }
    }
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1) << "the fifth hit kills";
    EXPECT_EQ(ModelLocator::score - before, 300);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(SaturnLevels, LevelFiveWalksItsWarriorsFromTheLastToTheFirst) {
    auto level = makeLevel<saturn::Level5>();
    ASSERT_TRUE(level);
    shipAside();
    // A copy, so the slot order used for the comparison cannot change while the level plays.
    const auto list = level->enemiesCollection_squadron_1; // slot order: each a row lower
    ASSERT_EQ(list.size(), 4u);
    // The entry sweeps all end in one frame, each warrior then drawing its approach time: the
    // walk's order is the order of those draws.
    playTo(0.5 + 0.05); // step 0 has run
    // The addresses of the entry tweens. A changed address shows that a warrior has begun its
    // approach.
    std::vector<const engine::Tween*> sweeps;
    for (const auto& w : list)
        sweeps.push_back(w->tween.get());
    const std::uint64_t seed = 4242;
    bool approached = false;
    for (int i = 0; i < 400 && !approached; ++i) {
        // Seeding before every frame means that, whichever frame ends the sweeps, its draws start
        // at the beginning of the same sequence.
        platform::Random::game().seed(seed);
        h().frames(1);
        ++_frame;
        for (std::size_t k = 0; k < list.size(); ++k)
            approached = approached || list[k]->tween.get() != sweeps[k];
    }
    ASSERT_TRUE(approached);
    // A second generator with the same seed replays that sequence, so the expected times can be
    // taken from it one by one.
    platform::Random draws(seed);
    // The order of this loop is the test: the first draw must belong to slot 3. Each time lies
    // between 1.5 and 2.5 s, and the tight tolerance tells one draw from another.
    for (int k = 3; k >= 0; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(list[static_cast<std::size_t>(k)]->tween);
        EXPECT_NEAR(list[static_cast<std::size_t>(k)]->tween->totalTime(), 1.5 + draws.floatRange(0.0, 1.0),
                    1e-9)
            << "the last warrior draws first";
    }
    // The return's fire rolls: the shots leave from the lowest warrior up.
    auto& bullets = level->bulletSpawner->collection;
    int volleys = 0;
    for (int attempt = 0; attempt < 200 && volleys < 3; ++attempt) {
        // The loop ends because freeze takes a bullet out of the collection; starting empty leaves
        // only this attempt's shots to compare.
        while (!bullets.empty())
            bullets.back()->freeze();
        // Step 3 is "birdsPrepareToMove", with a fire chance of 0.3. If the four warriors roll
        // independently, about 35 attempts in 100 give two shots or more, so 200 are ample for
        // three volleys.
        level->runCycleStep(3);
        if (bullets.size() < 2)
            continue;
        ++volleys;
        // The collection keeps spawn order, so falling y values mean the lowest warrior, the last
        // slot, fired first.
        for (std::size_t b = 1; b < bullets.size(); ++b)
            EXPECT_GT(bullets[b - 1]->y(), bullets[b]->y()) << "shot " << b << " of a volley";
    }
    EXPECT_EQ(volleys, 3);
}

TEST_F(SaturnLevels, TheBossKeepsItsHitsAndDamageStateAcrossALostShipAndEndsSaturn) {
    auto level = makeLevel<saturn::Level6>();
    ASSERT_TRUE(level);
    shipAside();
    auto& c = level->squadron_1_container;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    EXPECT_FLOAT_EQ(c->y(), 0.f) << "the boss's top on the screen's top edge";
    EXPECT_NEAR(c->x(), (W - c->width()) / 2.f, 0.5f);
    // A delay of 0.1 s, an entry of 2 s and a small margin to be past its end.
    playTo(0.1 + 2.0 + 0.05);
    EXPECT_NEAR(c->y(), units(400), 1.f);
    // The first patrol leg takes 3 s and ends at 5.1; the check is a frame before that, so the
    // boss has not turned back, and 5 pixels cover the distance left.
    playTo(0.1 + 2.0 + 3.0 - 0.02);
    EXPECT_NEAR(c->x(), W - c->width() / 2.f, 5.f) << "the first leg puts its centre on the right edge";
    auto boss = level->boss();
    ASSERT_TRUE(boss);
    // The damage table: the full crossing's time by state.
    EXPECT_NEAR(level->legTime(W), 4.5, 1e-9);
    auto hit = [&] {
        shootAt(*boss);
        h().frames(1);
        ++_frame;
    };
    // Running totals, not hits per state: 10, then 10 more, then 5 more. The last entry is no new
    // threshold; it stops midway in the second damage state, so a reset of either the count or the
    // look would show after the lost ship.
    const std::pair<int, double> states[] = {{10, 3.5}, {20, 3.0}, {25, 3.0}};
    int hits = 0;
    for (const auto& [upTo, leg] : states) {
        while (hits < upTo) {
            hit();
            ++hits;
            // These frames bypass playTo, so the ship's place and shield have to be renewed here.
            shipAside();
        }
        EXPECT_EQ(boss->hitCount, upTo);
        EXPECT_NEAR(level->legTime(W), leg, 1e-9) << upTo << " hits";
    }
    EXPECT_EQ(boss->currentState, "patrol-d2");
    loseShip(*level);
    h().seconds(2.0 + 2.0 / 60.0);
    // The same boss object returns, which is how it keeps its count and look.
    ASSERT_EQ(level->boss(), boss);
    EXPECT_EQ(boss->hitCount, 25) << "the hits survive a lost ship";
    EXPECT_EQ(boss->currentState, "patrol-d2");
    EXPECT_NEAR(c->y(), -units(400), 1.f) << "back above the screen";
    // The entry runs again from above the screen, 0.1 s of delay and 2 s of travel, and the shots
    // start once it is over.
    h().seconds(0.1 + 2.0 + 0.1);
    shipAside();
    // 25 hits before the lost ship and 15 after it make the 40 that kill the boss. Starting again
    // from zero would leave it alive here.
    for (int i = 0; i < 15; ++i) {
        shootAt(*boss);
        h().frames(1);
    }
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1) << "fifteen more hits kill it";
    level->freezeAllItems(); // the completion waits for the boss's crystals and coins
    // The completion follows about 2 s after the kill once no items remain; 0.2 s is the margin.
    h().seconds(2.0 + 0.2);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL)
        << "Algol's arm the first time";
    EXPECT_TRUE(SharedObjectModel::is_Uranus_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_saturn());
}

TEST_F(SaturnLevels, TheShowerSpawnsTwoATickWithTheirFollowUpsAndLeadsToTheMemoryGame) {
    auto level = makeLevel<saturn::Level4>();
    ASSERT_TRUE(level);
    shipAside();
    // The first tick comes at second 1, and neither of its primaries has had its follow-up, which
    // takes at least 1 s.
    playTo(1.0 + 2.0 / 60.0);
    EXPECT_EQ(level->spawned(), 2);
    // 35 ticks of two primaries make 70, and the last follow-up is due at 35 + 2 = 37 at the
    // latest.
    playTo(37.0);
    EXPECT_EQ(level->spawned(), 140) << "seventy primaries and seventy follow-ups";
    // Between the rampage check at 38 and the completion at 39, so the level must not have moved
    // on yet.
    playTo(38.5);
    EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty());
    // May stop earlier than 41, since playTo ends when the next state is reported.
    playTo(41.0);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_MEMORY);
    EXPECT_EQ(ModelLocator::currentLevel, "STAGE_5");
    EXPECT_EQ(ModelLocator::currentPlanet, ModelLocator::APP_STATE_SATURN);
}

// Each Saturn level in play: every enemy and bullet on the screen is drawn at its bounds.
TEST_F(SaturnLevels, Screenshots) {
    // Plays to time t, then takes the picture. The ship is brought back 300 units above the bottom
    // edge so that it is drawn too, and the extra frame lets the new position take effect. That
    // frame is not counted in _frame.
    auto shoot = [&](const std::string& name, double t) {
        playTo(t);
        auto stage = PlayFieldLinks::stage();
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) - units(300));
        h().frames(1);
        playfield::expectDrawn(name);
    };
    _frame = 0;
    makeLevel<saturn::Level1>();
    shoot("saturn-1-formation", 1.5);
    // 0.3 s into the 0.5 s dive that begins at second 10.
    shoot("saturn-1-dive", 10.3);
    _frame = 0;
    makeLevel<saturn::Level2>();
    shoot("saturn-2-formation", 2.0);
    _frame = 0;
    makeLevel<saturn::Level3>();
    shoot("saturn-3-formation", 2.0);
    // Separations come every third second, so those of seconds 3 and 6 have been called by now.
    shoot("saturn-3-separations", 7.0);
    _frame = 0;
    makeLevel<saturn::Level4>();
    shoot("saturn-4-shower", 6.0);
    _frame = 0;
    makeLevel<saturn::Level5>();
    // At 1 s the warriors are still eggs; at 9 s they have hatched.
    shoot("saturn-5-eggs", 1.0);
    shoot("saturn-5-warriors", 9.0);
    _frame = 0;
    auto boss = makeLevel<saturn::Level6>();
    shoot("saturn-6-boss-entry", 2.0);
    shoot("saturn-6-boss-patrol", 8.0);
    // The tenth hit: the battered look, and the two leg pieces thrown off.
    for (int i = 0; i < 10; ++i) {
        // One hit a frame, each counted in _frame, since the next two pictures are timed from the
        // last hit.
        shootAt(*boss->boss());
        h().frames(1);
        ++_frame;
    }
    // Times relative to the current frame: from frame 490 this is 490 + 12 = 502, while the pieces
    // are still flying, and the next picture comes 60 frames later.
    shoot("saturn-6-boss-legs-thrown", _frame / 60.0 + 0.2);
    shoot("saturn-6-boss-legs-gone", _frame / 60.0 + 1.0);
}
