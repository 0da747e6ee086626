// Walking the tree into draw commands: positions, texture coordinates, tint, alpha, clips.
#include "engine/render/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Members are initialised in the order they are declared, and support binds to *backend, so
// backend has to stay above it.
class RenderFixture : public ::testing::Test {
protected:
    std::shared_ptr<NullRenderBackend> backend = std::make_shared<NullRenderBackend>(200, 100);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200.f, 100.f, 0x102030);
    RenderSupport support{*backend};

    std::shared_ptr<Texture> texture(int w, int h, float scale = 1.f, bool repeat = false) {
        // Four bytes a pixel, all 255. The content does not matter to these tests, since they
        // check commands and not drawn pixels.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
        return Texture::fromPixels(backend, w, h, px.data(), scale, repeat);
    }
    // The result refers to the backend's own storage, which later frames reuse. Read it before
    // rendering again, or call frame() anew.
    const std::vector<NullRenderBackend::Recorded>& frame() {
        support.renderFrame(*stage);
        return backend->lastFrame();
    }
};

// Corners are numbered top left, top right, bottom left, bottom right, so 0 and 3 are enough to
// fix an upright rectangle.
void expectCorner(const QuadVertex& v, float x, float y, float u, float vv) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.u, u, 1e-4f);
    EXPECT_NEAR(v.v, vv, 1e-4f);
}

} // namespace

TEST_F(RenderFixture, QuadsAndImagesBecomeCommandsInTreeOrder) {
    auto layer = std::make_shared<Sprite>();
    layer->setX(10.f);
    layer->setAlpha(0.5f);
    stage->addChild(layer);
    auto quad = std::make_shared<Quad>(20.f, 10.f, 0xFF0000);
    quad->setAlpha(0.5f);
    layer->addChild(quad);
    auto atlas = texture(64, 32);
    auto frameTex = Texture::subTexture(atlas, Rect{32.f, 0.f, 16.f, 8.f});
    auto image = std::make_shared<Image>(frameTex);
    image->setY(5.f);
    image->setScaleX(2.f);
    image->setColor(0x00FF00);
    layer->addChild(image);
    auto hidden = std::make_shared<Quad>(5.f, 5.f);
    hidden->setVisible(false);
    layer->addChild(hidden);
    auto hitBox = std::make_shared<Quad>(5.f, 5.f);
    hitBox->setAlpha(0.f);
    layer->addChild(hitBox);

    const auto& cmds = frame();
    EXPECT_EQ(backend->lastClearColor(), 0x102030u);
    // Four nodes went in, and two are left out for different reasons: hidden by its flag, hitBox
    // by its alpha of 0.
    ASSERT_EQ(cmds.size(), 2u) << "invisible and alpha-0 nodes draw nothing";
    const DrawCommand& q = cmds[0].command;
    // Texture 0 marks a solid quad, whose texture coordinates are all 0.
    EXPECT_EQ(q.texture, 0u);
    EXPECT_EQ(q.color, 0xFF0000u);
    // Alpha multiplies down the tree: 0.5 of the layer times 0.5 of the quad.
    EXPECT_FLOAT_EQ(q.alpha, 0.25f);
    expectCorner(q.corners[0], 10.f, 0.f, 0.f, 0.f);
    expectCorner(q.corners[3], 30.f, 10.f, 0.f, 0.f);

    const DrawCommand& im = cmds[1].command;
    EXPECT_EQ(im.texture, atlas->backendId());
    EXPECT_EQ(im.color, 0x00FF00u);
    EXPECT_FLOAT_EQ(im.alpha, 0.5f);
    // The region starts at 32 of 64 px and is 16 wide, so u runs from 0.5 to 0.75, and v from 0 to
    // 8/32 = 0.25. In x, the layer's 10 plus 16 * 2 gives 42; the scale touches the position only,
    // not the coordinates.
    expectCorner(im.corners[0], 10.f, 5.f, 0.5f, 0.f);
    expectCorner(im.corners[1], 42.f, 5.f, 0.75f, 0.f);
    expectCorner(im.corners[2], 10.f, 13.f, 0.5f, 0.25f);
    expectCorner(im.corners[3], 42.f, 13.f, 0.75f, 0.25f);

    EXPECT_EQ(backend->stats().drawCalls, 2);
    // Going from the solid quad to the atlas is the one switch; the first command of a frame is
    // not counted as one.
    EXPECT_EQ(backend->stats().textureSwitches, 1);
    EXPECT_EQ(support.drawCalls(), 2);
}

TEST_F(RenderFixture, TrimmedAndScaledTexturesKeepTheirFrame) {
    // A 2x atlas: a 20x10 px region trimmed out of a 40x20 px frame, offset (6, 4) inside it.
    auto atlas = texture(100, 100, 2.f);
    // Both rectangles are in pixels. The second is the frame as seen from the region, so its
    // offset is negative: -6 puts the region 6 px to the right of the frame's left edge.
    auto tex = Texture::subTexture(atlas, Rect{50.f, 50.f, 20.f, 10.f}, Rect{-6.f, -4.f, 40.f, 20.f});
    EXPECT_FLOAT_EQ(tex->width(), 20.f); // points: the untrimmed frame at scale 2
    EXPECT_FLOAT_EQ(tex->height(), 10.f);
    auto image = std::make_shared<Image>(tex);
    stage->addChild(image);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 1u);
    // The offset (6, 4) px at scale 2 is (3, 2) in points, and the region of 20x10 px adds 10 by
    // 5, which ends at (13, 7). Texture coordinates use pixels of the 100 px atlas: 50/100 to
    // 70/100.
    expectCorner(cmds[0].command.corners[0], 3.f, 2.f, 0.5f, 0.5f);
    expectCorner(cmds[0].command.corners[3], 13.f, 7.f, 0.7f, 0.6f);
    EXPECT_FLOAT_EQ(image->width(), 20.f) << "bounds are the whole frame";
}

TEST_F(RenderFixture, TexCoordsScrollARepeatingBackdrop) {
    auto tex = texture(64, 64, 1.f, true);
    EXPECT_TRUE(tex->repeat());
    auto backdrop = std::make_shared<Image>(tex);
    // Only the width is stretched; the height stays at the texture's 64, as the last corner shows.
    backdrop->setWidth(200.f);
    stage->addChild(backdrop);
    const float offset = 1.75f;
    // The four corners are set one by one, and shifting them all by the same offset scrolls the
    // picture without scaling it. Values above 1 are passed on as they are and rely on the texture
    // being a repeating one.
    backdrop->setTexCoords(Image::TopLeft, 0.f, offset);
    backdrop->setTexCoords(Image::TopRight, 1.f, offset);
    backdrop->setTexCoords(Image::BottomLeft, 0.f, offset + 1.f);
    backdrop->setTexCoords(Image::BottomRight, 1.f, offset + 1.f);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 1u);
    expectCorner(cmds[0].command.corners[0], 0.f, 0.f, 0.f, 1.75f);
    expectCorner(cmds[0].command.corners[3], 200.f, 64.f, 1.f, 2.75f);
    backdrop->resetTexCoords();
    EXPECT_EQ(backdrop->texCoords(Image::BottomRight), (Point{1.f, 1.f}));
}

TEST_F(RenderFixture, ClipsCoverTheSubtreeInTargetPixelsAndNest) {
    auto band = std::make_shared<Sprite>();
    band->setX(50.f);
    band->setScale(2.f);
    band->setClipRect(Rect{0.f, 0.f, 20.f, 10.f});
    stage->addChild(band);
    auto wing = std::make_shared<Sprite>();
    wing->setClipRect(Rect{10.f, 0.f, 30.f, 30.f});
    band->addChild(wing);
    wing->addChild(std::make_shared<Quad>(100.f, 100.f));
    band->addChild(std::make_shared<Quad>(5.f, 5.f));  // added after the clip was set: clipped too
    stage->addChild(std::make_shared<Quad>(5.f, 5.f)); // outside the band: not clipped

    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_TRUE(cmds[0].clipped);
    // The band's clip becomes x 50 to 90 and y 0 to 20 in target pixels. The wing's starts at 50 +
    // 10 * 2 = 70 and would reach 130, so the overlap is 20 wide and 20 high.
    EXPECT_EQ(cmds[0].clip, (Rect{70.f, 0.f, 20.f, 20.f})) << "inner clip cut by the outer one";
    EXPECT_TRUE(cmds[1].clipped);
    EXPECT_EQ(cmds[1].clip, (Rect{50.f, 0.f, 40.f, 20.f}));
    EXPECT_FALSE(cmds[2].clipped);

    // An empty rectangle means no clip at all, not a clip that hides everything.
    band->setClipRect(Rect{}); // removed
    const auto& after = frame();
    // Index 1 is the small quad directly in the band. The wing keeps its own clip, so command 0
    // would not show the change.
    EXPECT_FALSE(after[1].clipped);

    wing->setClipRect(Rect{500.f, 500.f, 10.f, 10.f}); // nothing of it on screen
    // The wing's quad yields no command when its clip misses the target, which leaves the small
    // quad in the band and the one outside it.
    EXPECT_EQ(frame().size(), 2u);
}

TEST_F(RenderFixture, StageIsFittedIntoALargerTarget) {
    backend->setSize(400, 300); // twice as wide, three times as tall: scale 2, centred vertically
    stage->addChild(std::make_shared<Quad>(200.f, 100.f));
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 1u);
    // The smaller ratio wins: 400/200 = 2 against 300/100 = 3. The stage becomes 200 px high in a
    // target of 300, and the spare 100 is split into 50 above and 50 below.
    expectCorner(cmds[0].command.corners[0], 0.f, 50.f, 0.f, 0.f);
    expectCorner(cmds[0].command.corners[3], 400.f, 250.f, 0.f, 0.f);
}

TEST_F(RenderFixture, TexturesFreeTheirBackendTextureWithTheLastHolder) {
    auto atlas = texture(32, 32);
    auto frameTex = Texture::subTexture(atlas, Rect{0.f, 0.f, 8.f, 8.f});
    EXPECT_EQ(backend->liveTextures(), 1u);
    atlas.reset();
    EXPECT_EQ(backend->liveTextures(), 1u) << "a region keeps its atlas alive";
    auto image = std::make_shared<Image>(frameTex);
    frameTex.reset();
    // The image object itself is still held here; dispose() alone has to let go of the texture,
    // which was the last hold on the region and through it on the atlas.
    image->dispose();
    EXPECT_EQ(backend->liveTextures(), 0u);
    EXPECT_THROW(Texture::fromPixels(backend, 0, 4, nullptr), std::invalid_argument);
}

TEST_F(RenderFixture, RecordingReusesItsBuffers) {
    for (int i = 0; i < 50; ++i) {
        stage->addChild(std::make_shared<Quad>(1.f, 1.f));
    }
    frame();
    frame(); // both buffers have grown now
    // Recording alternates between two buffers, so the address can only be compared with that of a
    // frame an even number of renders later. An unchanged address after two more frames shows that
    // the buffer was not reallocated.
    const auto* data = backend->lastFrame().data();
    frame();
    frame();
    EXPECT_EQ(backend->lastFrame().data(), data);
    EXPECT_EQ(backend->framesRendered(), 4);
}

TEST_F(RenderFixture, CountsDrawCallsAndTextureSwitchesInTreeOrder) {
    auto atlasA = texture(16, 16);
    auto atlasB = texture(16, 16);
    auto a1 = Texture::subTexture(atlasA, Rect{0.f, 0.f, 8.f, 8.f});
    auto a2 = Texture::subTexture(atlasA, Rect{8.f, 0.f, 8.f, 8.f});
    auto b1 = Texture::subTexture(atlasB, Rect{0.f, 0.f, 8.f, 8.f});
    // a1 comes back after b1 on purpose. Commands keep the tree order and are not sorted by
    // texture, so returning to the first atlas costs a switch of its own.
    for (const auto& t : {a1, a2, b1, a1}) {
        stage->addChild(std::make_shared<Image>(t));
    }
    stage->addChild(std::make_shared<Quad>(4.f, 4.f));
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].command.texture, cmds[1].command.texture) << "regions of one atlas share its texture";
    EXPECT_EQ(backend->stats().drawCalls, 5);
    EXPECT_EQ(backend->stats().textureSwitches, 3); // A -> B -> A -> solid
    // The support keeps its own count, which has to agree with the backend's.
    EXPECT_EQ(support.textureSwitches(), 3);
    // The same tree is drawn again, so counters that were not reset would show 10 draw calls.
    frame();
    EXPECT_EQ(backend->stats().drawCalls, 5) << "counters are per frame";
}
