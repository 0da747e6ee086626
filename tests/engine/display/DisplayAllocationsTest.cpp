// The hot paths of the collision and touch code allocate nothing: bounds, hit tests,
// point conversion, and a warmed-up render walk into the null backend.
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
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
