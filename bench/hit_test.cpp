// Touch hit test on a tree of 2,000 display objects (20 layers of 100 quads, some nested,
// rotated, untouchable or hidden), and the bounds pass the collision code runs.
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Each of the 20 layers counts as an object beside its 99 quads, which makes 2,000 in the tree and
// 1,980 in boxes. The fixed seed gives every benchmark the same tree and probes.
struct Scene {
    std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>(540.f, 960.f);
    std::vector<engine::Point> probes;
    std::vector<std::shared_ptr<engine::Quad>> boxes;

    Scene() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(0.f, 540.f), py(0.f, 960.f), size(10.f, 60.f);
        int made = 0;
        for (int layer = 0; layer < 20; ++layer) {
            auto l = std::make_shared<engine::Sprite>();
            l->setX(layer * 2.f);
            // Picks layers 4, 9, 14 and 19, the last of which is also the last one added to the
            // stage.
            if (layer % 5 == 4) {
                l->setTouchable(false); // passes touches through
            }
            stage->addChild(l);
            ++made;
            for (int i = 0; i < 99; ++i, ++made) {
                auto q = std::make_shared<engine::Quad>(size(rng), size(rng));
                q->setX(px(rng));
                q->setY(py(rng));
                // The three tests overlap on purpose of arithmetic alone: quad 0 of a layer is
                // rotated, hidden and transparent at once, while quad 77 is rotated and hidden.
                if (i % 7 == 0) {
                    q->setRotation(0.3f);
                }
                if (i % 11 == 0) {
                    q->setVisible(false);
                }
                if (i % 13 == 0) {
                    q->setAlpha(0.f); // hit box: still hit
                }
                l->addChild(q);
                boxes.push_back(q);
            }
        }
        // The count must stay a power of two that matches the & 255 in the loops, which wraps from
        // probe 255 back to probe 0.
        for (int i = 0; i < 256; ++i) {
            probes.emplace_back(px(rng), py(rng));
        }
        benchmark::DoNotOptimize(made);
    }
};

void BM_HitTest2000(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        engine::DisplayObject* hit = scene.stage->hitTest(scene.probes[i++ & 255]);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTest2000);

void BM_TouchBeganEnded2000(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        const engine::Point p = scene.probes[i++ & 255];
        // Began and Ended come as a pair at one point, so no iteration leaves touch 1 down for the
        // next.
        scene.stage->processTouch(1, engine::TouchPhase::Began, p);
        scene.stage->processTouch(1, engine::TouchPhase::Ended, p);
    }
}
BENCHMARK(BM_TouchBeganEnded2000);

void BM_StageBoundsOf1980Boxes(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Summing one coordinate of each box and handing the sum to DoNotOptimize keeps the
        // compiler from dropping the bounds work.
        float sum = 0.f;
        for (const auto& b : scene.boxes) {
            sum += b->getBounds(nullptr).x;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StageBoundsOf1980Boxes);

} // namespace

namespace {

void BM_EnterFrameBroadcast2000(benchmark::State& state) {
    Scene scene;
    int heard = 0;
    // The scene adds no listeners itself, so this is the only one: box 500 is quad 5 of layer 5,
    // as 5 * 99 + 5 = 500.
    scene.boxes[500]->addEventListener(engine::Event::ENTER_FRAME, [&](engine::Event&) { ++heard; });
    for (auto _ : state) {
        scene.stage->broadcastEnterFrame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EnterFrameBroadcast2000);

} // namespace
