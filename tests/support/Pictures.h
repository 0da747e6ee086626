#pragma once

#include "engine/assets/PixelImage.h"
#include "engine/geom/Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace engine {
class DisplayObject;
}

namespace support {

/// Whether `file` is a PNG of `width` x `height` pixels that shows more than one colour.
::testing::AssertionResult isPicture(const std::filesystem::path& file, int width, int height);

/// What of a picture differs from its background inside a rectangle of pixels.
struct Ink {
    int pixels = 0;      ///< pixels whose colour is not the background's
    int area = 0;        ///< pixels of the rectangle inside the picture
    engine::Rect extent; ///< the smallest rectangle holding them (empty when none)
    double share() const { return area > 0 ? static_cast<double>(pixels) / area : 0.0; }
};

/// The ink of `image` inside `r` (clipped to the picture); `background` is 0xRRGGBB.
Ink inkIn(const engine::PixelImage& image, const engine::Rect& r, std::uint32_t background);

/// The part of `object`'s bounds on the stage that its ancestors' clips let be drawn.
engine::Rect shownPart(const engine::DisplayObject& object);

/// `object` is drawn where it stands: the shown part of its bounds lies on the picture and at
/// least `share` of it, or `minPixels` pixels, is ink.
::testing::AssertionResult drawnAt(const engine::PixelImage& image, const engine::DisplayObject& object,
                                   std::uint32_t background, double share = 0.05, int minPixels = 1 << 30);

/// `drawnAt`, and nothing is drawn in the band `margin` pixels wide around its bounds: a look
/// drawn off its place or larger than its bounds spills into it. For objects placed apart.
::testing::AssertionResult drawnAlone(const engine::PixelImage& image, const engine::DisplayObject& object,
                                      std::uint32_t background, float margin = 4.f, double share = 0.05);

/// Every leaf under `node` (images, quads, texts) that is visible and not faint up to the stage,
/// and whose shown part lies on the picture, is drawn there (`drawnAt` with `share` or
/// `minPixels`: a short text in a wide box inks little of it); at least one such leaf must
/// exist. For screens and overlays, whose pieces are leaves of one tree.
::testing::AssertionResult leavesDrawn(const engine::PixelImage& image, const engine::DisplayObject& node,
                                       std::uint32_t background, double share = 0.02, int minPixels = 40);

} // namespace support
