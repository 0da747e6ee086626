#pragma once
// Earth levels on the play-field harness: the Earth art loaded into AssetModel_Earth, a fresh
// run model and a level of the kind asked for as the current stage. Frames are stepped one by one.

#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/earth/Bullet_Warrior.h"
#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"
#include "game/view/game/enemy/earth/Meteorite.h"
#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/earth/Warrior_3.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <memory>

namespace earth_test {

inline float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

class EarthTest : public ::testing::Test {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }

    void SetUp() override {
        h().endLevel();
        AssetModel_Earth::purge();
        ModelLocator::resetAll();
        ModelLocator::calculateScaleRatio(540, 960);
        ModelLocator::calculateLandscapeDimensions(540, 960);
        ModelLocator::lives = 3;
        ModelLocator::currentBullet = ModelLocator::SHIP_BULLET;
        ModelLocator::isPlaying = true;
        warmGlobalPools();
        PlayFieldLinks::calls() = {};
        platform::Random::game().seed(77);
        h().control()->resetGear();
        h().control()->reload();
        h().control()->setTouchable(true);
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
        AssetModel_Earth::AM = AssetModel_Earth::createManager("earth");
        AssetModel_Earth::AM->setMissingNames(engine::AssetManager::MissingNames::Throw);
        bool done = false;
        AssetModel_Earth::AM->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        ASSERT_TRUE(done) << "textures-earth did not load";
    }

    void TearDown() override {
        h().endLevel();
        AssetModel_Earth::purge();
    }

    /// The first level of a process builds the global pools, and their explosions draw their
    /// frame rates from the game's generator. Building them here, before the seed, gives every
    /// test the same draws whether it runs alone or after others in one process.
    static void warmGlobalPools() {
        if (AssetModel::ship)
            return;
        if (auto warm = AStage::create<playfield::TestLevel>(1))
            warm->garbage();
        playfield::Harness::get().endLevel();
    }

    /// Parks every object of the Earth pools, as the end of a level does.
    static void parkEarthPools() {
        auto park = [](auto& pool) {
            for (auto& o : pool.objects)
                o->freeze();
        };
        park(AssetModel_Earth::Warrior_1_Pool);
        park(AssetModel_Earth::Warrior_2_Pool);
        park(AssetModel_Earth::Warrior_3_Pool);
        park(AssetModel_Earth::Meteorite_Pool);
        park(AssetModel_Earth::Bullet_Warrior_Pool);
        park(AssetModel_Earth::Bullet_Warrior_3_Pool);
    }

    /// A new level of kind L as the current stage, started unless `start` is false.
    template <class L> std::shared_ptr<L> makeLevel(bool start = true) {
        h().endLevel();
        parkEarthPools();
        auto level = AStage::create<L>();
        if (!level)
            return nullptr;
        PlayFieldLinks::setStage(level);
        auto root = std::static_pointer_cast<engine::Sprite>(h().engine().root());
        root->addChildAt(level, 0);
        if (start)
            level->start();
        return level;
    }

    /// A player bullet whose left edge stands `dx` pixels right of `target`'s left edge, at
    /// the height of its middle.
    std::shared_ptr<PoolObject> shootAt(const PoolObject& target, float dx) {
        auto stage = PlayFieldLinks::stage();
        const engine::Point p = target.localToGlobal({dx, target.objectHeight / 2.f});
        stage->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
        auto bullet = stage->bulletSpawner->collection.back();
        bullet->setX(p.x);
        bullet->setY(p.y);
        return bullet;
    }
    /// Parks the ship out of every path (collision tests that are about bullets only).
    void shipAside() {
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(-units(3000));
    }
};

} // namespace earth_test
