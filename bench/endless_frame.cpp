// Frame cost of the endless stage in its last and densest phase (from second 352: a blue rock,
// a warrior with its follow-up and a wide warrior every second, and a second blue rock): the
// stage on Uranus's art with the tests' null backends, the ship in view under its shield, its
// rams not let add up to the 100 counted kills that would end the stage.
//
//   BM_EndlessLatePhase   one frame (schedulers, the wave script, the collision pass) from
//                         second 360 on; counters: enemies and bullets in play, allocations a
//                         frame (operator new in timed frames)
#include "AllocationCounter.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/APlanetAssetModel.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/endless/Endless_1.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"

#include <benchmark/benchmark.h>

namespace {

using playfield::Harness;

bool loadUranusArt() {
    BulletSpawner::registerPlanetKinds(AssetModel_Uranus::kinds()); // as the endless controller does
    APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
    AssetModel_Uranus::AM = AssetModel_Uranus::createManager(AssetModel_Uranus::ART_NAME);
    bool done = false;
    AssetModel_Uranus::AM->loadQueue([&done](double r) { done = r >= 1.0; });
    for (int i = 0; i < 100 && !done; ++i)
        Harness::get().frames(1);
    return done;
}

/// One frame with the ship held in view; its rams are not counted towards completion.
void frame(Endless_1& level) {
    level.ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
    level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) * 0.85f);
    level.killedEnemiesCount_squadron_1 = 0;
    Harness::get().frames(1);
}

void BM_EndlessLatePhase(benchmark::State& state) {
    auto& h = Harness::get();
    h.endLevel();
    AssetModel_Uranus::purge();
    h.freshRun(7, true);
    if (!loadUranusArt()) {
        state.SkipWithError("textures-uranus did not load");
        return;
    }
    auto level = AStage::create<Endless_1>();
    if (!level) {
        state.SkipWithError("the endless stage was not built");
        return;
    }
    PlayFieldLinks::setStage(level);
    std::static_pointer_cast<engine::Sprite>(h.engine().root())->addChildAt(level, 0);
    level->start();
    level->isShieldActive = true;
    for (int i = 0; i < 60 * 400 && level->seconds < 360; ++i)
        frame(*level);
    if (level->seconds < 360) {
        state.SkipWithError("the stage never reached second 360");
        return;
    }
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    double enemies = 0, bullets = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocationCount();
        frame(*level);
        allocations += bench::allocationCount() - before;
        ++frames;
        enemies += static_cast<double>(level->enemiesCollection_squadron_1.size());
        bullets += static_cast<double>(level->bulletSpawner->collection.size());
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["enemies"] = enemies / n;
    state.counters["bullets"] = bullets / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["second"] = level->seconds;
    h.endLevel();
    BulletSpawner::unregisterPlanetKinds(AssetModel_Uranus::kinds());
    AssetModel_Uranus::purge();
}
BENCHMARK(BM_EndlessLatePhase)->Unit(benchmark::kMicrosecond);

} // namespace
