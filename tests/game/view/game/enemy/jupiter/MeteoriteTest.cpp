// The Jupiter meteorite and bullet: the rock's look, box and 3-4 s fall that leaves the
// collection uncounted, its centre band; the bullet's 5.6 s flight of two screen heights and a
// bullet handed out again in flight starting one new flight.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

#include <algorithm>

using namespace jupiter_test;

namespace {

class KillLog : public playfield::TestLevel {
public:
    KillLog() : TestLevel(1) {}
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) override {
        AStage::enemyKilled(enemy, bonus);
        kills.push_back(bonus);
    }
    std::vector<bool> kills;
};

class JupiterRocks : public JupiterTest {};

} // namespace

TEST_F(JupiterRocks, TheMeteoriteFallsAndJudgesTheCentreBand) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Jupiter::initialize_Meteorite_Pool(8);
    auto m = AssetModel_Jupiter::get_Meteorite();
    EXPECT_FLOAT_EQ(m->objectWidth, units(148));
    const auto tex = AssetModel_Jupiter::AM->getTexture("meteorite-1");
    EXPECT_NEAR(m->objectHeight, units(148) * tex->height() / tex->width(), 0.05f);
    EXPECT_NEAR(m->quadBounds->width(), m->objectWidth, 0.01f) << "the whole picture";
    EXPECT_NEAR(m->quadBounds->height(), m->objectHeight, 0.01f);
    EXPECT_DOUBLE_EQ(m->dropRate, 0.15);
    EXPECT_NEAR(m->views[1]->height(), units(130), 0.01f);
    EXPECT_NEAR(m->views[1]->x(), 0.f, 0.01f) << "the explosion stands at the top-left corner";
    m->unfreezePoint = {units(400), -m->objectHeight};
    m->unfreeze();
    m->showState("patrol");
    level->wrapperMiddle->addChild(m);
    level->enemiesCollection_squadron_1.push_back(m);
    h().seconds(2.95);
    EXPECT_FALSE(m->isFreeze);
    h().seconds(1.1);
    EXPECT_TRUE(m->isFreeze);
    const auto& c1 = level->enemiesCollection_squadron_1;
    EXPECT_EQ(std::count(c1.begin(), c1.end(), m), 0);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0);

    h().endLevel();
    auto log = AStage::create<KillLog>();
    ASSERT_TRUE(log);
    PlayFieldLinks::setStage(log);
    std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
    for (float d : {0.f, 20.f, -20.f, 21.f, -21.f, 60.f}) {
        SCOPED_TRACE(d);
        auto rock = AssetModel_Jupiter::get_Meteorite();
        rock->unfreezePoint = {units(400), units(300)};
        rock->unfreeze();
        rock->showState("patrol");
        log->wrapperMiddle->addChild(rock);
        PoolObject probe;
        auto shared = std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {});
        log->wrapperMiddle->addChild(shared);
        probe.setX(rock->x() + rock->objectWidth / 2.f + units(d));
        log->kills.clear();
        rock->checkHit(probe);
        probe.removeFromParent();
        ASSERT_EQ(log->kills.size(), 1u);
        EXPECT_EQ(log->kills[0], std::abs(d) <= 20.f);
        rock->freeze();
    }
}

TEST_F(JupiterRocks, TheBulletFliesTwoScreenHeightsIn5_6SecondsAndOnceWhenHandedOutAgain) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(2);
    EXPECT_DOUBLE_EQ(jupiter::Bullet_Warrior::SPEED, 2.8);
    auto& spawner = *level->bulletSpawner;
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER, {units(100), units(100)});
    auto b = spawner.collection.back();
    EXPECT_EQ(b->id, ModelLocator::BULLET_WARRIOR_JUPITER);
    EXPECT_NEAR(b->objectHeight, units(30), 0.01f);
    EXPECT_FALSE(b->quadBounds);
    EXPECT_GE(b->objectWidth, units(20)) << "wide enough to read on a small screen";
    h().seconds(2.8);
    EXPECT_NEAR(b->y(), units(100) + ModelLocator::landscapeHeight, 4.f);
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER, {units(200), units(100)});
    h().seconds(1.0);
    // The pool of two hands the first one out again while it flies.
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER, {units(700), units(50)});
    EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 1);
    EXPECT_FLOAT_EQ(b->x(), units(700));
    h().seconds(2.0); // past the end of its first flight
    EXPECT_FALSE(b->isFreeze);
    h().seconds(3.7);
    EXPECT_TRUE(b->isFreeze);
}
