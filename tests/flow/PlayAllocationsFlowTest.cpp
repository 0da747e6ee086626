// Allocations in play: the real game headless, the flow tests' pilot flying the costliest level
// of each planet with its pickups, and the endless stage; every frame after the level's first
// second (the endless stage's 130th) is counted (operator new on the game's thread,
// support/AllocationCount.h). A count, not a time.
#include "support/AllocationCount.h"
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ML = ModelLocator;

struct PlayedLevel {
    const char* name;
    const std::string* planetState;
    int level;
    int firstSecond = 1; ///< counting starts this many seconds after the level's start
};

// The costliest level of each planet (bench/BASELINE.md); a new planet is a row here. The endless
// stage is counted in its late phases, where every kind it sends is in play.
const PlayedLevel kLevels[] = {
    {"Earth 2", &ML::APP_STATE_EARTH, 2},        {"Mars 6", &ML::APP_STATE_MARS, 6},
    {"Jupiter 2", &ML::APP_STATE_JUPITER, 2},    {"Saturn 2", &ML::APP_STATE_SATURN, 2},
    {"Uranus 2", &ML::APP_STATE_URANUS, 2},      {"Neptune 2", &ML::APP_STATE_NEPTUNE, 2},
    {"endless", &ML::APP_STATE_ENDLESS, 1, 130},
};

constexpr int kFrames = 8 * 60;

// Frames used to allocate 5 to 10 times each (a task posted per frame, the enter-frame and
// added/removed events, the collision passes' copies, a tween per shot, text laid out anew), then
// 0.13-0.54 a frame from rarer events (a route's next step, a leaderboard answer, a delayed
// call, a curve entry). Tweens and calls now come from the block pool with their callbacks in
// place, and levels keep their room: what is left is a key's first write into a fresh save and
// the chest of every hundredth kill, 0-11 in a row's 480 frames.
constexpr double kMostPerFrame = 0.05;

TEST(PlayAllocations, TheCostliestLevelOfEachPlanetAllocatesRarelyAfterItsFirstSecond) {
    support::GameScene scene;
    scene.bootToMainMenu();
    for (const PlayedLevel& row : kLevels) {
        SCOPED_TRACE(row.name);
        std::string why;
        ASSERT_TRUE(scene.enterLevel(*row.planetState, row.level, row.firstSecond * 60, why)) << why;
        std::size_t allocations = 0, framesAllocating = 0;
        int frames = 0;
        for (; frames < kFrames && scene.inPlay(); ++frames) {
            const std::size_t before = support::allocationCount();
            scene.logicFrame();
            scene.renderFrame();
            const std::size_t made = support::allocationCount() - before;
            allocations += made;
            framesAllocating += made > 0 ? 1 : 0;
        }
        EXPECT_GE(frames, kFrames / 2) << "the level left play early";
        EXPECT_LE(double(allocations), kMostPerFrame * frames)
            << allocations << " allocations in " << frames << " frames (" << framesAllocating
            << " frames allocating)";
        RecordProperty(std::string(row.name) + " allocations", static_cast<int>(allocations));
    }
}

} // namespace
