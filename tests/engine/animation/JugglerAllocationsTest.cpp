// Tweens and delayed calls made per event in play allocate nothing once the pool is warm: the
// juggler, the pooled objects and the callbacks held in place together.
#include "engine/animation/BlockPool.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using engine::Juggler;
using engine::Quad;

namespace {

constexpr double kFrame = 1.0 / 60.0;

using Table = std::shared_ptr<const std::vector<float>>;

struct Tally {
    int legs = 0;
    int shots = 0;
    int routesDone = 0;
};

// A route as the game plays one: each leg a new tween whose completion starts the next, with a
// delayed shot owned by the mover on some legs.
void runLeg(Juggler& juggler, const std::weak_ptr<Quad>& mover, const Table& table, int index, Tally& tally) {
    auto node = mover.lock();
    if (!node)
        return;
    // Both ways of making a tween: the juggler's own, and the helper with an add.
    auto tween = index % 2 == 0 ? juggler.tween(node, 0.1) : engine::makeTween(node, 0.1);
    tween->moveTo((*table)[static_cast<std::size_t>(index)], node->y() + 1.f);
    tween->onComplete([&juggler, mover, table, index, &tally] {
        ++tally.legs;
        if (index + 1 < static_cast<int>(table->size()))
            runLeg(juggler, mover, table, index + 1, tally);
        else
            ++tally.routesDone;
    });
    if (index % 2 == 1)
        juggler.add(tween);
    if (index % 3 == 0)
        juggler.delayCall([&tally] { ++tally.shots; }, 0.05, node, "route-fire");
}

TEST(JugglerAllocations, MakingAndFinishingTweensAndDelayedCallsAllocatesNothingOnceWarm) {
    auto juggler = std::make_shared<Juggler>();
    std::vector<std::shared_ptr<Quad>> movers;
    for (int i = 0; i < 12; ++i)
        movers.push_back(std::make_shared<Quad>(10.f, 10.f));
    const Table table = std::make_shared<const std::vector<float>>(std::vector<float>{10, 60, 20, 80, 0, 40});
    Tally tally;

    auto wave = [&] {
        for (const auto& m : movers)
            runLeg(*juggler, m, table, 0, tally);
        for (int f = 0; f < 60 && juggler->size() > 0; ++f)
            juggler->advanceTime(kFrame);
    };
    wave(); // the pool and the juggler's list grow to what a wave needs
    const Tally warm = tally;
    ASSERT_EQ(juggler->size(), 0u);

    const std::size_t before = support::allocationCount();
    for (int w = 0; w < 5; ++w)
        wave();
    const std::size_t made = support::allocationCount() - before;

    EXPECT_EQ(made, 0u);
    EXPECT_EQ(tally.routesDone, 6 * warm.routesDone) << "every route ran to its end";
    EXPECT_EQ(tally.legs, 6 * warm.legs);
    EXPECT_EQ(tally.shots, 6 * warm.shots);
    EXPECT_EQ(warm.shots, 12 * 2);
}

TEST(JugglerAllocations, TweensAndCallsDroppedWithTheirTargetOrOwnerAllocateNothingEither) {
    auto juggler = std::make_shared<Juggler>();
    int fired = 0;
    std::array<std::weak_ptr<engine::Tween>, 10> watched;
    std::size_t expired = 0;
    auto wave = [&] {
        watched.fill({}); // a weak reference holds its tween's block: the last wave's go first
        {
            auto gone = std::make_shared<Quad>(5.f, 5.f);
            for (auto& w : watched) {
                auto t = juggler->tween(gone, 1.0);
                t->onComplete([&fired] { ++fired; });
                w = t;
                juggler->delayCall([&fired] { ++fired; }, 0.5, gone, "shot");
            }
        } // the target and owner go before anything fires
        juggler->advanceTime(kFrame);
        for (const auto& w : watched)
            expired += w.expired() ? 1 : 0;
    };
    wave();
    // The quad made per wave is the only allocation: one a wave.
    const std::size_t before = support::allocationCount();
    for (int w = 0; w < 5; ++w)
        wave();
    EXPECT_EQ(support::allocationCount() - before, 5u);
    EXPECT_EQ(expired, 60u) << "no tween outlives its target's wave";
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(juggler->size(), 0u);
}

TEST(JugglerAllocations, ReservedRoomServesTheFirstBurstOfTweensAndCallsFromAColdPool) {
    // A level is built with room reserved, then the first crowded second of play finds it: no
    // warm-up pass beforehand, and the free lists start empty.
    engine::BlockPool::releaseFreeBlocks();
    auto juggler = std::make_shared<Juggler>();
    std::vector<std::shared_ptr<Quad>> movers;
    for (int i = 0; i < 24; ++i)
        movers.push_back(std::make_shared<Quad>(4.f, 4.f));
    juggler->reserve(48);
    engine::reserveTweens(24);
    engine::reserveDelayedCalls(24);

    int fired = 0;
    const std::size_t before = support::allocationCount();
    for (const auto& mover : movers) {
        juggler->tween(mover, 0.05)->moveTo(10.f, 10.f);
        juggler->delayCall([&fired] { ++fired; }, 0.05, mover, "shot");
    }
    for (int f = 0; f < 10; ++f)
        juggler->advanceTime(kFrame);
    EXPECT_EQ(support::allocationCount() - before, 0u);
    EXPECT_EQ(fired, 24);
    EXPECT_EQ(movers.back()->x(), 10.f);
    EXPECT_EQ(juggler->size(), 0u);
}

} // namespace
