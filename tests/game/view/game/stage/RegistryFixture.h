#pragma once
// Every level of every planet, as the planet registry knows them, on the play-field harness: a
// planet's art loaded afresh into its asset model, then one of its stages made the current stage
// and started. The tables of the level tests are keyed by planet state and stage id, and a test
// walks the registry, so that a level without its row in a table fails.

#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/APlanetAssetModel.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/Planets.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace registry_test {

inline float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

/// The campaign's planets in their order, as registered, then the endless mode (a state of its
/// own beside the registry, playing Uranus's art).
inline std::vector<const PlanetDescriptor*> planets() {
    using ML = ModelLocator;
    std::vector<const PlanetDescriptor*> all;
    for (const std::string& state : {ML::APP_STATE_EARTH, ML::APP_STATE_MARS, ML::APP_STATE_JUPITER,
                                     ML::APP_STATE_SATURN, ML::APP_STATE_URANUS, ML::APP_STATE_NEPTUNE}) {
        const PlanetDescriptor* planet = Planets::of(state);
        EXPECT_TRUE(planet) << state << " is not registered";
        if (planet)
            all.push_back(planet);
    }
    all.push_back(&Planets::endless());
    return all;
}

/// "APP_STATE_MARS STAGE_2": how the tables and the traces name a level.
inline std::string levelName(const PlanetDescriptor& planet, const PlanetStage& stage) {
    return planet.state + " " + stage.id;
}

/// The row of `rows` for a level (rows carry `planet` and `stage`), or nullptr.
template <class Row>
const Row* rowOf(const std::vector<Row>& rows, const PlanetDescriptor& planet, const PlanetStage& stage) {
    for (const Row& r : rows)
        if (planet.state == r.planet && stage.id == r.stage)
            return &r;
    return nullptr;
}

class RegistryLevels : public ::testing::Test {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }

    void SetUp() override {
        h().endLevel();
        h().freshRun(77, true);
    }

    void TearDown() override {
        h().endLevel();
        leave();
    }

    /// The planet's art loaded afresh (its pools and manager purged first, as a new visit does),
    /// then `stage`'s level as the current stage, started unless `start` is false; nullptr when
    /// the level could not be made.
    std::shared_ptr<AStage> enter(const PlanetDescriptor& planet, const PlanetStage& stage,
                                  bool start = true) {
        h().endLevel();
        leave();
        _planet = &planet;
        planet.purge();
        // The planet's bullet kinds, as its stage controller registers them for its stay.
        if (planet.kinds)
            BulletSpawner::registerPlanetKinds(planet.kinds());
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
        auto& manager = *planet.manager;
        manager = APlanetAssetModel::createManager(planet.artName);
        manager->setMissingNames(engine::AssetManager::MissingNames::Throw);
        bool done = false;
        manager->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        EXPECT_TRUE(done) << APlanetAssetModel::folderFor(planet.artName) << " did not load";
        if (!done)
            return nullptr;
        PlayFieldLinks::calls() = {};
        auto level = stage.create();
        if (!level)
            return nullptr;
        PlayFieldLinks::setStage(level);
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(level, 0);
        if (start)
            level->start();
        return level;
    }

    /// The ship far below every path and under its force field: the tests are about the enemies.
    static void shipAside(AStage& level) {
        level.ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        level.isShieldActive = true;
    }

    /// Plays `seconds` of frames, keeping the ship aside.
    void play(AStage& level, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int f = 0; f < frames; ++f) {
            if (f % 20 == 0 && !level.ship->isFreeze)
                shipAside(level);
            h().frames(1);
        }
    }

    /// A member of `squadron` counted as the stage base counts a ram: parked, taken out of its
    /// squadron's collection, its kill counted.
    static void countKill(AStage& level, int squadron, const std::shared_ptr<AEnemy>& member) {
        member->freeze();
        level.removeEnemy(member.get());
        ++level.squadronKills(squadron);
    }

    /// The ship lost now (a life taken); returns in the frame the rebuild after its explosion
    /// (2 s later) has put members into `squadron` again.
    void loseShipAndRebuild(AStage& level, int squadron) {
        ASSERT_TRUE(h().loseShip(level)) << "no restart after the explosion";
        auto& list = level.squadronList(squadron);
        for (int f = 0; f < 300 && list.empty(); ++f)
            h().frames(1);
        ASSERT_FALSE(list.empty()) << "no rebuild";
    }

    /// The planet entered last is left as its controller leaves it: its bullet kinds
    /// unregistered, then its pools and art purged.
    void leave() {
        if (!_planet)
            return;
        if (_planet->kinds)
            BulletSpawner::unregisterPlanetKinds(_planet->kinds());
        if (_planet->purge)
            _planet->purge();
    }

    const PlanetDescriptor* _planet = nullptr;
};

} // namespace registry_test
