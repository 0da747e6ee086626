// The game's view kit: the removal-safe backward walk, the screens' animation owner, and the
// pieces that must behave without an engine or loaded assets.
#include "game/util/ViewKit.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/BackwardWalk.h"
#include "game/util/ScreenAnimations.h"

#include "engine/animation/DelayedCall.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

/// A visit to entry `at` that removes entries (by value) from the list, or ends the walk.
struct Rule {
    // Compared with the entry's value, not its index, so a rule still names the same entry after
    // earlier removals have shifted the list.
    int at;
    std::vector<int> removes;
    bool stops = false;
};

// Runs walkBackward over the list, applies the rules of each entry as it is visited and returns
// the entries in visiting order. The list is taken by reference because the visits shrink it while
// the walk is under way, and the caller then checks what is left.
std::vector<int> walk(std::vector<int>& list, const std::vector<Rule>& rules) {
    std::vector<int> visited;
    walkBackward(list, [&](int entry) {
        visited.push_back(entry);
        for (const Rule& rule : rules) {
            if (rule.at != entry)
                continue;
            // Removal goes by value, so naming an entry that has already gone changes nothing.
            for (int gone : rule.removes)
                list.erase(std::remove(list.begin(), list.end(), gone), list.end());
            // Checked after the removals, so a rule with both parts takes its entries out first
            // and then ends the walk.
            if (rule.stops)
                return false;
        }
        return true;
    });
    return visited;
}

} // namespace

TEST(BackwardWalk, VisitsFromTheEndAndSurvivesRemovals) {
    struct Case {
        const char* what;
        std::vector<Rule> rules;
        std::vector<int> visited, left;
    };
    // In "three gone at once" the visit to 4 leaves only {1}, so the walk has to jump to 1 instead
    // of using an index past the end. In "a removal behind the index" the visit to 3 also takes
    // out 4, which was already visited, and 2 and 1 must still be visited once each.
    const Case cases[] = {
        {"nothing removed", {}, {4, 3, 2, 1}, {1, 2, 3, 4}},
        {"each entry removes itself", {{4, {4}}, {3, {3}}, {2, {2}}, {1, {1}}}, {4, 3, 2, 1}, {}},
        {"a removal behind the index", {{3, {3, 4}}}, {4, 3, 2, 1}, {1, 2}},
        {"three gone at once", {{4, {4, 3, 2}}}, {4, 1}, {1}},
        {"the list emptied halfway", {{3, {1, 2, 3, 4}}}, {4, 3}, {}},
        {"the visit ends the walk", {{3, {}, true}}, {4, 3}, {1, 2, 3, 4}},
        {"removal and end together", {{2, {2}, true}}, {4, 3, 2}, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> list{1, 2, 3, 4};
        EXPECT_EQ(walk(list, c.rules), c.visited);
        EXPECT_EQ(list, c.left);
    }
    // With an empty list the visitor is never called.
    std::vector<int> empty;
    EXPECT_TRUE(walk(empty, {}).empty());
}

// The visit clears the list, which held the only owning pointers, so the walk must keep its own
// reference to the entry it is visiting; a plain reference into the list would dangle. The weak
// pointer watches without owning.
TEST(BackwardWalk, AnEntryRemovedByItsVisitLivesThroughTheVisit) {
    std::vector<std::shared_ptr<int>> list{std::make_shared<int>(1), std::make_shared<int>(2)};
    const std::weak_ptr<int> last = list.back();
    std::vector<bool> aliveAfterRemoval;
    walkBackward(list, [&](const std::shared_ptr<int>&) {
        list.clear(); // the list was the only owner
        aliveAfterRemoval.push_back(!last.expired());
    });
    // Exactly one value also shows that the walk stopped after the first visit, although the list
    // began with two entries.
    EXPECT_EQ(aliveAfterRemoval, std::vector<bool>{true});
    // The walk's own reference must end with the walk, or removed entries would be kept alive.
    EXPECT_TRUE(last.expired());
}

TEST(ViewKit, UnitsArePixelsComputedInDoubleThenNarrowed) {
    // The ratio is static state shared with other tests, so it is put back at the end.
    const double saved = ModelLocator::scaleRatio;
    for (double ratio : {1.0, 540.0 / 1718.0, 1080.0 / 1718.0, 0.1}) {
        ModelLocator::scaleRatio = ratio;
        for (double units : {0.0, 1.0, 100.0, 333.3, -5000.0}) {
            SCOPED_TRACE(::testing::Message() << ratio << " x " << units);
            // The comparison is exact on purpose. Narrowing the ratio to float before multiplying
            // would round twice and could differ in the last bit for ratios such as 540 / 1718.
            EXPECT_EQ(toPx(units), static_cast<float>(units * ratio));
        }
    }
    ModelLocator::scaleRatio = saved;
}

TEST(ViewKit, WithoutAnEngineOrAssetsNothingHappens) {
    if (engine::Engine::current())
        GTEST_SKIP() << "an engine of another test (the play-field harness's) runs in this process";
    EXPECT_EQ(rootJuggler(), nullptr);
    // The manager is held aside while playSound is asked for a sound, then put back for later
    // tests.
    const auto manager = std::move(AssetModel::aManager);
    EXPECT_EQ(playSound("click"), nullptr);
    AssetModel::aManager = manager;

    bool ran = false;
    ScreenAnimations animations;
    // Even a delay of 0 must not fire here, because there is no root scheduler to run the call.
    animations.run(std::make_shared<engine::DelayedCall>([&] { ran = true; }, 0.0));
    animations.cancelAll();
    EXPECT_FALSE(ran);
}

TEST(ScreenAnimations, RunOnTheRootSchedulerUntilCancelled) {
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(),
                          std::make_shared<engine::NullAudioBackend>());
    engine.start();
    ASSERT_EQ(rootJuggler(), &engine.juggler());
    int early = 0, late = 0;
    ScreenAnimations animations;
    animations.run(std::make_shared<engine::DelayedCall>([&] { ++early; }, 0.0));
    animations.run(std::make_shared<engine::DelayedCall>([&] { ++late; }, 1.0));
    // Three frames are enough for the call with no delay but far too few for the one that waits a
    // second, so only early counts.
    for (int i = 0; i < 3; ++i)
        engine.advanceFrame();
    EXPECT_EQ(early, 1);
    // The finished call is let go on the next run; cancelling takes the waiting one off.
    animations.run(std::make_shared<engine::DelayedCall>([&] { ++late; }, 0.5));
    animations.cancelAll();
    // Both waiting calls add to late, so a 0 after this long wait shows that cancelAll took off
    // the older call and the newly added one.
    for (int i = 0; i < 120; ++i)
        engine.advanceFrame();
    EXPECT_EQ(late, 0);
}
