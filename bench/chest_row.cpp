// The main menu's chest row built from the saved chests (the menu shows it each time it comes
// up): Game::CHEST->setToMainMenu() with N chests saved, which lets the old row go and lays the
// new one out. The budget: well under a frame (16.7 ms) per hundred rows. ms_per_100_rows is the
// figure to hold against it. The chests are written to the store in one step before the timing;
// the world is the chest tests' (null renderer, the global art loaded).
#include "support/GameWorld.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/chest/ChestController.h"
#include "game/vo/ChestRecord.h"
#include "game/vo/SharedObjectVO.h"
#include "platform/KeyValueStore.h"
#include "platform/ScrollList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

void BM_MainMenuChestRow(benchmark::State& state) {
    if (!std::filesystem::is_directory(std::filesystem::path(OSTREVANE_INSTALL_DIR) / "textures-global")) {
        state.SkipWithError("no generated install folder");
        return;
    }
    const auto n = static_cast<int>(state.range(0));
    support::GameWorld world{support::GameWorld::Options::progression()};
    ChestList chests;
    for (int i = 0; i < n; ++i)
        chests.push_back({"silver", "C" + std::to_string(100000 + i), true, 0.0});
    if (!SharedObjectModel::store().set(SharedObjectVO::CHEST_COLLECTION, ChestRecord::encodeList(chests))) {
        state.SkipWithError("the chests could not be saved");
        return;
    }
    Game::CHEST->setToMainMenu(); // the first row, and the first chest's award if it is due
    int rows = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Game::CHEST->setToMainMenu();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rows = Game::CHEST->row()->numItems();
    }
    state.counters["rows"] = rows;
    state.counters["ms_per_100_rows"] =
        1000.0 * seconds / double(state.iterations()) * 100.0 / double(rows > 0 ? rows : 1);
}
BENCHMARK(BM_MainMenuChestRow)->Arg(100)->Arg(1000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
