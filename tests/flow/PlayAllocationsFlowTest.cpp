// Allocations in play: the real game headless, the flow tests' pilot flying every level of
// every planet with its pickups while a finger taps the field as a player fires, and the
// endless stage; every frame after the level's first second (the endless stage's 130th) is
// counted: operator new, and every call of the C heap on the game's thread (SDL's and SQLite's
// included; support/AllocationCount.h). A count, not a time. One test a level, each in a game of
// its own, so that the levels run side by side.
#include "support/AllocationCount.h"
#include "support/scene/FieldTaps.h"
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/game/Widget_NextRecord.h"
#include "game/view/game/stage/Planets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ML = ModelLocator;

struct PlayedLevel {
    std::string name;
    const std::string* planetState;
    int level;
    int firstSecond = 1; ///< counting starts this many seconds after the level's start
};

// Names the level in the test's description (ctest lists it), not its bytes.
void PrintTo(const PlayedLevel& row, std::ostream* out) {
    *out << row.name;
}

// Every level of every planet, then the endless stage in its late phases, where every kind it
// sends is in play; a new planet or level is covered as it is registered.
std::vector<PlayedLevel> everyLevel() {
    std::vector<PlayedLevel> rows;
    for (const std::string& state : ML::PLANET_STATES) {
        const PlanetDescriptor* planet = Planets::of(state);
        for (int level = 1; planet && level <= static_cast<int>(planet->stages.size()); ++level)
            rows.push_back({state + " " + std::to_string(level), &state, level});
    }
    rows.push_back({"endless", &ML::APP_STATE_ENDLESS, 1, 130});
    return rows;
}

/// "APP_STATE_MARS 2" -> "MARS_2": the test's name.
std::string testName(const ::testing::TestParamInfo<PlayedLevel>& info) {
    std::string name = info.param.name;
    if (name.rfind("APP_STATE_", 0) == 0)
        name = name.substr(10);
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

constexpr int kFrames = 8 * 60;

class PlayAllocations : public ::testing::TestWithParam<PlayedLevel> {};

// Frames used to allocate 5 to 10 times each (a task posted per frame, the enter-frame and
// added/removed events, the collision passes' copies, a tween per shot, text laid out anew),
// then now and then from rarer events (a route's next step, a leaderboard answer, a curve entry,
// a key's first write into a fresh save, the chest of every hundredth kill). Levels now take
// the room all of it needs when they are built, and SQLite's memory comes from the pool.
// Counted at the C heap, a frame made 4 to 40 calls more: a tap's two lists of fingers, SDL's
// software renderer flipping mirrored sprites, re-planning blits and making pre-scaled copies;
// SDL's memory now comes from the engine's arena.
TEST_P(PlayAllocations, TheLevelAllocatesNothingAfterItsFirstSecond) {
    const PlayedLevel& row = GetParam();
    support::GameScene scene;
    scene.bootToMainMenu();
    std::string why;
    ASSERT_TRUE(scene.enterLevel(*row.planetState, row.level, row.firstSecond * 60, why)) << why;
    // The avatar pictures that the level's first leaderboard answer asks for are part of its
    // entry: on a loaded machine they may still be decoding after the first second. Play is
    // counted once they are in.
    const auto since = std::chrono::steady_clock::now();
    while (Game::NEXT_RECORD && Game::NEXT_RECORD->avatarsLoading() && scene.inPlay() &&
           std::chrono::steady_clock::now() - since < std::chrono::seconds(60)) {
        scene.logicFrame();
        scene.renderFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::size_t allocations = 0, framesAllocating = 0, heapCalls = 0, framesCallingTheHeap = 0;
    support::FieldTaps taps;
    int frames = 0;
    for (; frames < kFrames && scene.inPlay(); ++frames) {
        const std::size_t before = support::allocationCount(), heapBefore = support::heapCallCount();
        taps.step(scene.engine());
        scene.logicFrame();
        scene.renderFrame();
        // A level won in this frame may have built the next one: that is its entry.
        if (scene.levelReplaced())
            break;
        const std::size_t made = support::allocationCount() - before;
        allocations += made;
        framesAllocating += made > 0 ? 1 : 0;
        const std::size_t called = support::heapCallCount() - heapBefore;
        heapCalls += called;
        framesCallingTheHeap += called > 0 ? 1 : 0;
    }
    EXPECT_GE(frames, 60) << "the level left play at once";
    EXPECT_GT(taps.taps(), 8);
    EXPECT_EQ(allocations, 0u) << allocations << " allocations in " << frames << " frames ("
                               << framesAllocating << " frames allocating)";
    EXPECT_EQ(heapCalls, 0u) << heapCalls << " calls of the C heap in " << frames << " frames ("
                             << framesCallingTheHeap << " frames calling it)";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayAllocations, ::testing::ValuesIn(everyLevel()), testName);

} // namespace
