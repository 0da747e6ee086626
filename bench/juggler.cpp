// Scheduler cost per frame: a juggler advancing 10,000 endless tweens (aim: under 1 ms).
#include "engine/animation/Juggler.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "engine/tweening/CurveTween.h"
#include "engine/tweening/TweenEngine.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Call it after the timed loop, when `iterations()` holds the frames actually run; `before` has to
// be read just ahead of that loop. For example, 600 new allocations over 300 frames report 2.0.
void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

// Simulated seconds per step. Each benchmark iteration advances by this fixed amount however long
// it really took, so the work does not depend on the machine's speed.
constexpr double kFrame = 1.0 / 60.0;

// One separate node per tween, so no two tweens in a set-up share a target. The callers hold the
// vector until their loop is over.
std::vector<std::shared_ptr<engine::Quad>> makeNodes(int count) {
    std::vector<std::shared_ptr<engine::Quad>> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        nodes.push_back(std::make_shared<engine::Quad>(8.f, 8.f));
    return nodes;
}

// Lengths run from 0.5 s (i = 0) to 0.999 s (i = 499) and then start over, so one leg takes about
// 30 to 60 frames. With 10,000 nodes, 20 tweens share each length.
void addSwings(engine::Juggler& j, const std::vector<std::shared_ptr<engine::Quad>>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Staggered lengths so cycles end on different frames, as in play.
        j.tween(nodes[i], 0.5 + 0.001 * static_cast<double>(i % 500), engine::Transitions::easeInOut)
            ->moveTo(100.f, 200.f)
            .setRepeatCount(0)
            .setReverse(true);
    }
}

void BM_JugglerTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto nodes = makeNodes(count);
    auto juggler = std::make_shared<engine::Juggler>();
    addSwings(*juggler, nodes);
    // Read after the set-up, so that building nodes and tweens is not charged to the frames.
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        juggler->advanceTime(kFrame);
    }
    reportAllocations(state, allocationsBefore);
    // One item is one tween advanced by one frame, which makes the rate comparable between the two
    // sizes.
    state.SetItemsProcessed(state.iterations() * count);
    // Taken after the run: a figure below `count` would mean that tweens dropped out and the later
    // frames carried less load.
    state.counters["tweens"] = static_cast<double>(juggler->size());
}
// In this unit the 1 ms aim reads as 1000, for the 10000 row.
BENCHMARK(BM_JugglerTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same load spread over nested jugglers, as the stage schedulers hold it.
void BM_NestedJugglerTweens(benchmark::State& state) {
    auto nodes = makeNodes(10000);
    auto root = std::make_shared<engine::Juggler>();
    std::vector<std::shared_ptr<engine::Juggler>> stages;
    for (int s = 0; s < 4; ++s) {
        stages.push_back(std::make_shared<engine::Juggler>());
        root->add(stages.back());
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Round robin gives each of the four stages 2,500 tweens. As 500 is divisible by 4, a
        // stage sees 125 of the 500 lengths, spread over the whole range.
        stages[i % stages.size()]
            ->tween(nodes[i], 0.5 + 0.001 * static_cast<double>(i % 500))
            ->moveTo(100.f, 200.f)
            .setRepeatCount(0)
            .setReverse(true);
    }
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        // Only the root is stepped here; the stages get their time through it.
        root->advanceTime(kFrame);
    }
    reportAllocations(state, allocationsBefore);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_NestedJugglerTweens)->Unit(benchmark::kMicrosecond);

// Churn: every frame some tweens end and new ones start (finished members compacted).
void BM_JugglerChurn(benchmark::State& state) {
    auto nodes = makeNodes(10000);
    auto juggler = std::make_shared<engine::Juggler>();
    // Lengths from 0.2 s to 1.19 s, 100 tweens each, so the first load runs out gradually over
    // about 71 frames.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        juggler->tween(nodes[i], 0.2 + 0.01 * static_cast<double>(i % 100))->moveTo(50.f, 50.f);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        // Creating the tweens is part of the timed work. At 100 a frame, each lasting 60 frames,
        // about 6,000 of them are in flight once the first load has ended.
        for (int k = 0; k < 100; ++k) {
            juggler->tween(nodes[next], 1.0)->moveTo(static_cast<float>(k), 0.f);
            // A node comes round again after 10,000 / 100 = 100 frames, when its previous
            // one-second tween from this loop is already over.
            next = (next + 1) % nodes.size();
        }
        juggler->advanceTime(kFrame);
    }
}
BENCHMARK(BM_JugglerChurn)->Unit(benchmark::kMicrosecond);

void BM_DelayedCalls(benchmark::State& state) {
    auto juggler = std::make_shared<engine::Juggler>();
    auto owner = std::make_shared<int>(0);
    int fired = 0;
    for (int i = 0; i < 10000; ++i) {
        // Intervals run from 0.5 s to 10.499 s, so the calls come due spread out, not in one
        // burst. The callback holds a reference to `fired`, which must outlive every advance.
        juggler->delayCall([&fired] { ++fired; }, 0.5 + 0.001 * i, owner)->setRepeatCount(0);
    }
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        juggler->advanceTime(kFrame);
    }
    reportAllocations(state, allocationsBefore);
    // Keeps the count observable, so the compiler cannot discard the callbacks' work.
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedCalls)->Unit(benchmark::kMicrosecond);

// The tweening library's clock with 10,000 curve entries in flight.
void BM_TweenEngineCurves(benchmark::State& state) {
    auto nodes = makeNodes(10000);
    engine::tweening::TweenEngine engine;
    for (auto& n : nodes) {
        engine.throughPoints(n, 1e9, 0.0, 2.7f, 20.f, {{100, 400}, {500, 300}, {300, 100}});
    }
    engine.advance(kFrame); // builds every curve once
    // Read after the first advance, so the allocations of building the curves stay out of the
    // per-frame figure.
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        engine.advance(kFrame);
    }
    reportAllocations(state, allocationsBefore);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenEngineCurves)->Unit(benchmark::kMicrosecond);

} // namespace
