// The Jupiter boss: its looks and hit box, 19 hits that flash and leave it hittable and the 20th
// that reports the kill, a volley of seven bullets at its seven points, no volley once parked or
// destroyed (queued ones dropped), its death payout, and the floor its step down stops at.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "support/Pictures.h"

#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

#include <algorithm>

using namespace jupiter_test;

namespace {

// Runs the AStage handling of a kill first and then notes the enemy, so a test sees both the
// normal effects and who was reported. The bonus flag is passed on but not kept.
class KillLog : public playfield::TestLevel {
public:
    KillLog() : TestLevel(1) {}
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) override {
        AStage::enemyKilled(enemy, bonus);
        kills.push_back(enemy);
    }
    // In order of report, one entry per call. The shared pointers keep a logged enemy alive and
    // let a test compare it with its own handle.
    std::vector<std::shared_ptr<AEnemy>> kills;
};

// Each test starts with the boss in play on a KillLog stage instead of the level the base fixture
// made, so that a reported death can be read from the log.
class JupiterBoss : public JupiterTest {
protected:
    // The order matters: the base fixture must exist before its pools are parked and its level
    // ended, and the new stage must be in place before the boss joins it.
    void SetUp() override {
        JupiterTest::SetUp();
        parkPools();
        h().endLevel();
        log = AStage::create<KillLog>();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null stage.
        ASSERT_TRUE(log);
        PlayFieldLinks::setStage(log);
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
        log->start();
        log->isShieldActive = true;
        AssetModel_Jupiter::initialize_Boss_Pool(1);
        // Sixty bullets hold eight whole volleys of seven (56), so a test with a few volleys never
        // gets a bullet back that is still flying and counts each shot once.
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(60);
        boss = AssetModel_Jupiter::get_Boss();
        boss->unfreezePoint = {units(300), units(400)};
        boss->unfreeze();
        boss->showState("patrol");
        log->wrapperMiddle->addChild(boss);
    }
    // Parks the bullets in flight and returns how many there were, so the next call counts only
    // shots fired since this one.
    int takeShots() {
        // A copy, because a parked bullet leaves the spawner's collection; looping over the
        // collection itself would change it during the walk.
        auto shots = log->bulletSpawner->collection;
        for (auto& s : shots)
            s->freeze();
        return static_cast<int>(shots.size());
    }
    std::shared_ptr<KillLog> log;
    std::shared_ptr<jupiter::Boss> boss;
};

} // namespace

// Reads the boss as SetUp left it, with no time passed and no hit taken, so the values are those
// of a boss fresh from the pool.
TEST_F(JupiterBoss, LooksAndHitBox) {
    EXPECT_EQ(AssetModel_Jupiter::get_Boss(), boss) << "one boss, always the same";
    EXPECT_FLOAT_EQ(boss->objectWidth, units(600));
    const auto tex = AssetModel_Jupiter::AM->getTexture("boss");
    // The width is fixed at 600 units and the height follows from the picture's proportions, so a
    // new texture changes the height without breaking this check.
    EXPECT_NEAR(boss->objectHeight, units(600) * tex->height() / tex->width(), 0.05f);
    EXPECT_DOUBLE_EQ(boss->dropRate, 0.1);
    EXPECT_NEAR(boss->quadBounds->x(), 0.f, 0.01f);
    EXPECT_NEAR(boss->quadBounds->y(), units(30), 0.01f);
    EXPECT_NEAR(boss->quadBounds->width(), boss->objectWidth, 0.01f);
    // The box spans the full width but just half the height, starting 30 units below the top; the
    // lower part of the picture takes no hits.
    EXPECT_NEAR(boss->quadBounds->height(), boss->objectHeight / 2.f, 0.01f);
    std::vector<std::string> names;
    for (const auto& v : boss->views)
        names.push_back(v->name());
    // The order counts as well as the names, since the explosion is fetched by index 1 right
    // below.
    EXPECT_EQ(names, (std::vector<std::string>{"patrol", "explosion"}));
    const auto* boom = dynamic_cast<const engine::MovieClip*>(boss->views[1].get());
    ASSERT_TRUE(boom);
    EXPECT_NEAR(boom->height(), units(300), 0.01f);
    EXPECT_FLOAT_EQ(boom->fps(), 8.f);
    EXPECT_FALSE(boom->loop());
}

TEST_F(JupiterBoss, NineteenHitsFlashTheTwentiethKills) {
    for (int i = 1; i <= 19; ++i) {
        // The mark is set by hand before each hit, as onHit clears it again for the first
        // nineteen.
        boss->isCollision = true;
        boss->onHit();
        EXPECT_FALSE(boss->isCollision) << "hit " << i << " leaves it hittable";
        // Hits follow each other three frames apart, yet the view must hold exactly two children
        // every time: a new flash may not pile up on an earlier one.
        ASSERT_EQ(boss->view->numChildren(), 2) << "the flash over the patrol look";
        EXPECT_EQ(boss->view->getChildAt(1)->name(), "custom-explosion");
        h().frames(3);
    }
    EXPECT_TRUE(log->kills.empty());
    // Long enough for the last flash to run out, so that the single child left is the patrol look.
    h().seconds(2.0);
    EXPECT_EQ(boss->view->numChildren(), 1) << "the flash takes itself off at its end";
    boss->isCollision = true;
    boss->onHit();
    ASSERT_EQ(log->kills.size(), 1u);
    EXPECT_EQ(log->kills[0], boss);
    EXPECT_TRUE(boss->isCollision) << "the 20th stays marked";
    // Parked and taken again it needs 20 new hits.
    boss->freeze();
    // Parking clears the counter; otherwise a boss taken from the pool again would start with the
    // hits of its last life and die too early.
    EXPECT_EQ(boss->hitCount, 0);
}

// The bullets are compared by index, so this also fixes the order in which the volley is spawned.
TEST_F(JupiterBoss, AVolleyIsSevenBulletsAtItsSevenPoints) {
    boss->fire();
    const auto& shots = log->bulletSpawner->collection;
    ASSERT_EQ(shots.size(), 7u);
    // The muzzles are measured on the current view, not on objectWidth. With a view 600 units wide
    // the seven x values are 50, 70, 320, 300, 280, 550 and 530 units, all at half its height.
    const float w = boss->view->width();
    const float y = boss->view->height() / 2.f;
    const float xs[] = {units(50),         units(70),     w / 2 + units(20), w / 2,
                        w / 2 - units(20), w - units(50), w - units(70)};
    for (std::size_t i = 0; i < 7; ++i) {
        // The points are local to the boss while the bullets stand in another container, so they
        // are converted to global coordinates before the comparison.
        const engine::Point p = boss->localToGlobal({xs[i], y});
        EXPECT_NEAR(shots[i]->x(), p.x, 0.05f) << i;
        EXPECT_NEAR(shots[i]->y(), p.y, 0.05f) << i;
    }
    takeShots();
}

// Queued volleys go with the parking (a ram, a lost ship, the level's end) and with the death;
// a parked boss fires nothing at all.
TEST_F(JupiterBoss, NoVolleyOnceParkedOrDestroyed) {
    boss->queueVolley(0.5);
    boss->queueVolley(1.0);
    EXPECT_TRUE(boss->hasQueuedVolleys());
    // At 0.6 s the volley due at 0.5 has gone and the one due at 1.0 is still waiting, which
    // leaves one for the parking to drop.
    h().seconds(0.6);
    EXPECT_EQ(takeShots(), 7);
    boss->freeze();
    EXPECT_FALSE(boss->hasQueuedVolleys());
    // Runs to 1.6 s, well past the 1.0 s at which the dropped volley would have fired.
    h().seconds(1.0);
    EXPECT_EQ(takeShots(), 0);
    boss->fire();
    EXPECT_EQ(takeShots(), 0) << "parked, it fires nothing";

    boss->unfreeze();
    boss->showState("patrol");
    log->wrapperMiddle->addChild(boss);
    // The death follows at once, with the volley 0.3 s away; the wait of 0.5 s then covers the
    // moment it was due.
    boss->queueVolley(0.3);
    boss->destroy();
    EXPECT_FALSE(boss->hasQueuedVolleys());
    h().seconds(0.5);
    EXPECT_EQ(takeShots(), 0) << "no volley from the exploding boss";
}

TEST_F(JupiterBoss, DeathPaysThreeCrystalsAndNineCoins) {
    // A fixed seed makes the random part of the payout the same on every run; the bounds below
    // still allow for its whole range.
    platform::Random::game().seed(3);
    // Sizes taken before the death, so the checks count just what the death adds. The differences
    // are unsigned: a shrinking collection would wrap to a huge number and fail the upper bound.
    const auto crystals = log->crystalSpawner->collection.size();
    const auto coins = log->coinsSpawner->collection.size();
    PlayFieldLinks::calls() = {};
    boss->destroy();
    EXPECT_EQ(boss->state, "explosion");
    EXPECT_GE(log->crystalSpawner->collection.size() - crystals, 3u);
    EXPECT_LE(log->crystalSpawner->collection.size() - crystals, 4u) << "three, and the base's drop";
    EXPECT_GE(log->coinsSpawner->collection.size() - coins, 9u);
    EXPECT_LE(log->coinsSpawner->collection.size() - coins, 12u);
    h().seconds(3.0);
    EXPECT_TRUE(boss->isFreeze) << "the explosion's end parks it";
}

// The step down stops above the ship's line, so the boss always stays within reach.
TEST_F(JupiterBoss, TheDescentStopsAtAFloorAboveTheShip) {
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const float floor = boss->descentFloor();
    // The boss's lower edge, not its top, has to stay 600 units above the bottom of the screen, so
    // a taller boss gets a higher floor.
    EXPECT_LE(floor + boss->objectHeight, H - units(500) - units(100) + 0.01f);
    EXPECT_GT(floor, units(400)) << "below the level's first line";
    float y = units(400);
    // nextDescentY takes a line and returns the next one, so the test feeds each result back in.
    // The first step is one full boss height, which needs the floor to lie at least that far down.
    y = boss->nextDescentY(y);
    EXPECT_NEAR(y, units(400) + boss->objectHeight, 0.01f);
    for (int i = 0; i < 20; ++i)
        y = boss->nextDescentY(y);
    // Twenty more steps would overshoot by far, so the result must be clamped to the floor
    // exactly, and stay there when asked again.
    EXPECT_FLOAT_EQ(y, floor);
    EXPECT_FLOAT_EQ(boss->nextDescentY(floor + 50.f), floor + 50.f) << "never back up";
}

// A picture of the Jupiter enemies in play (the boss flashing under a volley, both phoenixes in
// four looks, both birds, a rock): each is drawn at its bounds, and nothing of it beside them.
TEST_F(JupiterBoss, Picture) {
    // Four of each phoenix, one per look placed below; a smaller pool would hand out one that is
    // already in the picture.
    AssetModel_Jupiter::initialize_Warrior_1_Pool(4);
    AssetModel_Jupiter::initialize_Warrior_2_Pool(4);
    AssetModel_Jupiter::initialize_Warrior_3_Pool(1);
    AssetModel_Jupiter::initialize_Warrior_4_Pool(1);
    AssetModel_Jupiter::initialize_Meteorite_Pool(1);
    boss->onHit();
    boss->fire();
    std::vector<std::shared_ptr<AEnemy>> placed;
    auto place = [&](const std::shared_ptr<AEnemy>& e, float x, float y, const char* look) {
        e->unfreezePoint = {units(x), units(y)};
        e->unfreeze();
        log->wrapperMiddle->addChild(e);
        e->showState(look);
        placed.push_back(e);
    };
    const char* looks[] = {"patrol-right", "rotation-swoop", "boost-down", "fly-left"};
    // The columns stand at 250, 430, 610 and 790 units for the first kind and 970 to 1510 for the
    // second. A step of 180 leaves 32 units between bodies 148 wide, which drawnAlone needs.
    for (int i = 0; i < 4; ++i) {
        place(AssetModel_Jupiter::get_Warrior_1(), 250.f + 180.f * i, 250, looks[i]);
        place(AssetModel_Jupiter::get_Warrior_2(), 970.f + 180.f * i, 250, looks[i]);
    }
    auto pink = AssetModel_Jupiter::get_Warrior_4();
    place(pink, 100, 1250, "patrol-normal");
    auto blue = AssetModel_Jupiter::get_Warrior_3();
    place(blue, 1100, 1250, "egg");
    place(AssetModel_Jupiter::get_Meteorite(), 800, 1500, "patrol");
    h().frames(20);
    const engine::PixelImage picture = h().picture();
    playfield::Harness::savePicture(picture, "jupiter-enemies");
    const std::uint32_t bg = h().background();
    // The boss gets the looser check because its own bullets start on top of it, so it is not
    // alone in its bounds.
    EXPECT_TRUE(support::drawnAt(picture, *boss, bg, 0.2));
    for (const auto& e : placed) {
        SCOPED_TRACE(e->state);
        EXPECT_TRUE(support::drawnAlone(picture, *e, bg, 3.f, 0.1));
    }
    // Without this an empty collection would let the loop below pass with nothing checked.
    ASSERT_GE(log->bulletSpawner->collection.size(), 7u) << "the volley";
    for (const auto& b : log->bulletSpawner->collection)
        EXPECT_TRUE(support::drawnAt(picture, *b, bg, 0.2));
}
