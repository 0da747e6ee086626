// The hot paths of the collision and touch code allocate nothing: bounds, hit tests,
// point conversion, and a warmed-up render walk into the null backend.
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

/// Allocations made on this thread since it was made.
struct Counting {
    std::size_t start = support::allocationCount();
    int count() const { return static_cast<int>(support::allocationCount() - start); }
};

} // namespace

TEST(DisplayAllocations, BoundsHitTestsAndWarmRendersAllocateNothing) {
    auto backend = std::make_shared<NullRenderBackend>(100, 100);
    auto stage = std::make_shared<Stage>(100.f, 100.f);
    auto layer = std::make_shared<Sprite>();
    layer->setRotation(0.2f);
    layer->setClipRect(Rect{0.f, 0.f, 80.f, 80.f});
    stage->addChild(layer);
    std::vector<std::uint8_t> px(16 * 16 * 4, 255);
    auto tex = Texture::fromPixels(backend, 16, 16, px.data());
    std::shared_ptr<Quad> box;
    for (int i = 0; i < 50; ++i) {
        auto img = std::make_shared<Image>(tex);
        img->setX(static_cast<float>(i));
        layer->addChild(img);
        box = std::make_shared<Quad>(5.f, 5.f);
        box->setAlpha(0.f);
        layer->addChild(box);
    }
    RenderSupport support(*backend);
    support.renderFrame(*stage);
    support.renderFrame(*stage); // warm: both recording buffers have grown

    Counting c;
    float sum = 0.f;
    for (int i = 0; i < 10; ++i) {
        sum += box->getBounds(nullptr).width + layer->getBounds(stage.get()).x + stage->width();
        sum += box->localToGlobal(Point{1.f, 1.f}).x + box->globalToLocal(Point{3.f, 3.f}).y;
        sum += stage->hitTest(Point{static_cast<float>(i * 9), 20.f}) ? 1.f : 0.f;
        support.renderFrame(*stage);
    }
    EXPECT_EQ(c.count(), 0);
    EXPECT_NE(sum, 0.f);
    auto probe = std::make_unique<int>(1); // the counter itself works
    EXPECT_EQ(c.count(), 1);
}

// A tap used to build the event's list of fingers on the heap twice (0.4 heap calls a frame of
// play under a tapping finger); the stage's own list of fingers grew on the first touches.
TEST(DisplayAllocations, TouchesAskTheHeapForNothing) {
    auto stage = std::make_shared<Stage>(100.f, 100.f);
    auto pad = std::make_shared<Quad>(100.f, 100.f);
    stage->addChild(pad);
    int seen = 0, fingers = 0;
    pad->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        ++seen;
        fingers += static_cast<int>(static_cast<TouchEvent&>(e).touches().size());
    });
    const std::size_t heap = support::heapCallCount();
    Counting c;
    stage->processTouch(0, TouchPhase::Began, Point{10.f, 10.f});
    stage->processTouch(1, TouchPhase::Began, Point{50.f, 50.f}); // a second finger
    stage->processTouch(0, TouchPhase::Moved, Point{12.f, 14.f});
    stage->processTouch(1, TouchPhase::Ended, Point{50.f, 50.f});
    stage->processTouch(0, TouchPhase::Ended, Point{12.f, 14.f});
    stage->processTouch(2, TouchPhase::Hover, Point{30.f, 30.f});
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(support::heapCallCount() - heap, 0u) << "calls of the C heap";
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(fingers, 1 + 2 + 2 + 2 + 1 + 1);
}
