// Frame cost of a busy level: the three stage schedulers and the stage's collision pass with
// 60 enemies, 40 player bullets and 20 pickups on screen (the tests' own level, null backends).
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include <benchmark/benchmark.h>

namespace {

using playfield::Harness;

/// Builds the scene: a 10 x 6 grid of enemies, 40 bullets flying up between its columns and
/// 20 pickups falling, none of them touching another yet.
std::shared_ptr<playfield::TestLevel> buildBusyLevel() {
    auto level = Harness::get().newLevel(60);
    level->squadron_1_container->setX(0.f);
    level->squadron_1_container->setY(0.f);
    auto& enemies = level->enemiesCollection_squadron_1;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        enemies[i]->setX(static_cast<float>(i % 10) * 52.f);
        enemies[i]->setY(100.f + static_cast<float>(i / 10) * 60.f);
    }
    for (int i = 0; i < 40; ++i) {
        const float x = 54.f + static_cast<float>(i % 10) * 52.f;
        level->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET,
                                          {x, 700.f + static_cast<float>(i / 10) * 40.f});
    }
    for (int i = 0; i < 10; ++i) {
        level->crystalSpawner->spawn({20.f + static_cast<float>(i) * 50.f, 480.f});
        level->coinsSpawner->spawn({20.f + static_cast<float>(i) * 50.f, 520.f});
    }
    return level;
}

void BM_StageFrame(benchmark::State& state) {
    auto& harness = Harness::get();
    auto level = buildBusyLevel();
    int frame = 0;
    for (auto _ : state) {
        if (++frame == 20) {
            state.PauseTiming();
            level = buildBusyLevel();
            frame = 0;
            state.ResumeTiming();
        }
        harness.frames(1);
    }
    state.counters["enemies"] = static_cast<double>(level->enemiesCollection_squadron_1.size());
    state.counters["bullets"] = static_cast<double>(level->bulletSpawner->collection.size());
    harness.endLevel();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

} // namespace
