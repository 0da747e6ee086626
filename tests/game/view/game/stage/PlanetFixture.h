#pragma once
// A planet's pieces on the play-field harness: the planet's art loaded into its asset model
// (`Model::AM`) and its bullet kinds registered, a fresh run and, where a test asks for one, a level as the
// current stage. The pools listed after the model are the ones a new level finds parked. Frames are stepped
// one by one.

#include "support/playfield/KillLog.h"
#include "support/playfield/LevelPicture.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/APlanetAssetModel.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace planet_test {

inline float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

using playfield::KillLog;

template <class Model, auto*... Pools> class PlanetTest : public ::testing::Test {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }

    // The planet's bullet kinds are registered for the whole test, as the planet's stage
    // controller registers them for its stay.
    void SetUp() override {
        h().endLevel();
        Model::purge();
        h().freshRun(77, true);
        BulletSpawner::registerPlanetKinds(Model::kinds());
        loadArt();
    }

    void TearDown() override {
        h().endLevel();
        BulletSpawner::unregisterPlanetKinds(Model::kinds());
        Model::purge();
    }

    /// A new asset manager of the planet, loaded, in `Model::AM`.
    void loadArt() {
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
        Model::AM = Model::createManager(Model::ART_NAME);
        Model::AM->setMissingNames(engine::AssetManager::MissingNames::Throw);
        bool done = false;
        Model::AM->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        ASSERT_TRUE(done) << APlanetAssetModel::folderFor(Model::ART_NAME) << " did not load";
    }

    /// Parks every object of the listed pools, as the end of a level does.
    static void parkPools() {
        auto park = [](auto& pool) {
            for (auto& o : pool.objects)
                o->freeze();
        };
        (park(*Pools), ...);
    }

    /// A new level of kind L as the current stage, started unless `start` is false.
    template <class L> std::shared_ptr<L> makeLevel(bool start = true) {
        h().endLevel();
        parkPools();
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

    /// A started `KillLog` as the current stage, the ship under its force field.
    std::shared_ptr<playfield::KillLog> killLog() {
        auto log = makeLevel<playfield::KillLog>();
        if (log)
            log->isShieldActive = true;
        return log;
    }

    /// A harness test level as the current stage (a play field the planet's pieces fly in).
    std::shared_ptr<playfield::TestLevel> testLevel() {
        parkPools();
        return h().newLevel(1);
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
    /// Every enemy and bullet of the current stage shown on the screen is drawn at its bounds.
    void expectDrawn(const std::string& name, int atLeast = 1) { playfield::expectDrawn(name, atLeast); }

    /// Parks the ship out of every path (collision tests that are about bullets only).
    void shipAside() {
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(-units(3000));
    }
};

} // namespace planet_test
