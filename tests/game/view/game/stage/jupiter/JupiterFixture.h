#pragma once
// Jupiter pieces on the play-field harness: the Jupiter art loaded into AssetModel_Jupiter, a fresh run
// model and, where a test asks for one, a level as the current stage. Frames are stepped one by one.

#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/jupiter/Bullet_Warrior.h"
#include "game/view/game/enemy/jupiter/BlueBird.h"
#include "game/view/game/enemy/jupiter/Boss.h"
#include "game/view/game/enemy/jupiter/Meteorite.h"
#include "game/view/game/enemy/jupiter/Phoenix1.h"
#include "game/view/game/enemy/jupiter/Phoenix2.h"
#include "game/view/game/enemy/jupiter/PinkBird.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <memory>

namespace jupiter_test {

inline float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

class JupiterTest : public ::testing::Test {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }

    void SetUp() override {
        h().endLevel();
        AssetModel_Jupiter::purge();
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
        loadJupiterArt();
    }

    void TearDown() override {
        h().endLevel();
        AssetModel_Jupiter::purge();
    }

    /// A new Jupiter asset manager, loaded, in `AssetModel_Jupiter::AM`.
    void loadJupiterArt() {
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
        AssetModel_Jupiter::AM = AssetModel_Jupiter::createManager("jupiter");
        AssetModel_Jupiter::AM->setMissingNames(engine::AssetManager::MissingNames::Throw);
        bool done = false;
        AssetModel_Jupiter::AM->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        ASSERT_TRUE(done) << "textures-jupiter did not load";
    }

    /// The first level of a process builds the global pools, and their explosions draw their
    /// frame rates from the game's generator; building them before the seed gives every test
    /// the same draws whether it runs alone or after others in one process.
    static void warmGlobalPools() {
        if (AssetModel::ship)
            return;
        if (auto warm = AStage::create<playfield::TestLevel>(1))
            warm->garbage();
        playfield::Harness::get().endLevel();
    }

    /// A harness test level as the current stage (the play field the Jupiter pieces fly in).
    std::shared_ptr<playfield::TestLevel> testLevel() {
        parkJupiterPools();
        return h().newLevel(1);
    }

    /// Parks every object of the Jupiter pools, as the end of a level does.
    static void parkJupiterPools() {
        auto park = [](auto& pool) {
            for (auto& o : pool.objects)
                o->freeze();
        };
        park(AssetModel_Jupiter::Warrior_1_Pool);
        park(AssetModel_Jupiter::Warrior_2_Pool);
        park(AssetModel_Jupiter::Warrior_3_Pool);
        park(AssetModel_Jupiter::Warrior_4_Pool);
        park(AssetModel_Jupiter::Meteorite_Pool);
        park(AssetModel_Jupiter::Boss_Pool);
        park(AssetModel_Jupiter::Bullet_Warrior_Pool);
    }

    /// A new level of kind L as the current stage, started unless `start` is false.
    template <class L> std::shared_ptr<L> makeLevel(bool start = true) {
        h().endLevel();
        parkJupiterPools();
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
};

} // namespace jupiter_test
