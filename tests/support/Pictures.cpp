/*
 * Judges rendered pictures by counting the pixels that differ from a known background colour. The
 * display object checks build on one another: `shownPart` works out where an object may appear,
 * `inkIn` counts the pixels there, `drawnAt` compares the count with a threshold, and `drawnAlone`
 * and `leavesDrawn` add the surroundings or a whole tree. Each check returns a GoogleTest result
 * whose message names the object and its place. Objects must still stand as they did when the
 * picture was taken, since their bounds are read at the time of the check.
 */
#include "support/Pictures.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Matrix.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace support {

::testing::AssertionResult isPicture(const std::filesystem::path& file, int width, int height) {
    if (file.empty())
        return ::testing::AssertionFailure() << "no picture was written";
    if (!std::filesystem::is_regular_file(file))
        return ::testing::AssertionFailure() << file << " does not exist";
    engine::PixelImage image;
    try {
        image = engine::PixelImage::load(file);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << file << " does not decode: " << e.what();
    }
    if (image.width != width || image.height != height)
        return ::testing::AssertionFailure() << file << " is " << image.width << " x " << image.height
                                             << ", not " << width << " x " << height;
    // The first pixel that differs from the top-left one ends the scan, so a picture is read in
    // full only when it is one colour or differs at the very end.
    const std::uint32_t first = image.pixel(0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y) != first)
                return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " is one colour";
}

Ink inkIn(const engine::PixelImage& image, const engine::Rect& r, std::uint32_t background) {
    Ink ink;
    // Every pixel the rectangle touches.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.left())));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.top())));
    // The end edges are exclusive: a span from 10.2 to 12.1 becomes 10 to 13, so pixels 10, 11 and
    // 12 count. A rectangle wholly off the picture gives an empty range, and `area` stays 0.
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(r.right())));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(r.bottom())));
    // The extent starts inside out, with left at the far edge and right at the near one, so the
    // first ink pixel sets all four sides. Right and bottom are exclusive, hence the `+ 1` below.
    int left = x1, top = y1, right = x0, bottom = y0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ++ink.area;
            // The shift drops the pixel's low byte and leaves 24 bits to compare with 0xRRGGBB, so
            // a difference in that byte alone is not ink.
            if ((image.pixel(x, y) >> 8) == (background & 0xFFFFFFu))
                continue;
            ++ink.pixels;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (ink.pixels > 0)
        ink.extent = engine::Rect(static_cast<float>(left), static_cast<float>(top),
                                  static_cast<float>(right - left), static_cast<float>(bottom - top));
    return ink;
}

namespace {

std::string describe(const engine::DisplayObject& object, const engine::Rect& b) {
    return "'" + object.name() + "' at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ") " +
           std::to_string(b.width) + " x " + std::to_string(b.height);
}

} // namespace

// Walks from the object itself up to the root and cuts the stage bounds by each container's clip,
// brought to stage space by that container's own matrix. An empty clip rectangle means that the
// container does not clip, not that it hides everything.
engine::Rect shownPart(const engine::DisplayObject& object) {
    engine::Rect b = object.getBounds(nullptr);
    for (const engine::DisplayObject* n = &object; n; n = n->parent()) {
        const auto* c = n->asContainer();
        if (!c || c->clipRect().isEmpty())
            continue;
        const engine::Rect clip = n->getTransformationMatrix(nullptr).transform(c->clipRect());
        // When bounds and clip do not meet, the position is kept with zero size, so callers see an
        // empty part and can still report where it was.
        b = b.intersects(clip) ? b.intersection(clip) : engine::Rect(b.x, b.y, 0.f, 0.f);
    }
    return b;
}

::testing::AssertionResult drawnAt(const engine::PixelImage& image, const engine::DisplayObject& object,
                                   std::uint32_t background, double share, int minPixels) {
    const engine::Rect b = shownPart(object);
    if (b.isEmpty())
        return ::testing::AssertionFailure() << describe(object, b) << " has no bounds";
    const Ink ink = inkIn(image, b, background);
    if (ink.area == 0)
        return ::testing::AssertionFailure() << describe(object, b) << " lies off the picture";
    // Either measure is enough to pass. The default `minPixels` of 1 << 30 leaves the decision to
    // the share in practice, while with the 40 of `leavesDrawn`, 40 inked pixels in a box of 4000
    // pass although they are 1 %, below its 2 %.
    if (ink.share() < share && ink.pixels < minPixels)
        return ::testing::AssertionFailure()
               << describe(object, b) << ": " << ink.pixels << " of " << ink.area
               << " pixels drawn, less than " << share * 100.0 << " %";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult drawnAlone(const engine::PixelImage& image, const engine::DisplayObject& object,
                                      std::uint32_t background, float margin, double share) {
    auto inside = drawnAt(image, object, background, share);
    if (!inside)
        return inside;
    // These are the full bounds, not the part left by the clips, which `drawnAt` has measured
    // above.
    const engine::Rect b = object.getBounds(nullptr);
    // The band: the bounds grown by `margin` and by one pixel more for the rounding of the
    // bounds' edges, less the bounds grown by that pixel.
    const engine::Rect inner(b.x - 1.f, b.y - 1.f, b.width + 2.f, b.height + 2.f);
    // With a margin of 4, bounds of 10 x 10 give an inner box of 12 x 12 and an outer one of 20 x
    // 20. The inner box lies within the outer one, so the difference of the two counts is the ink
    // of the band.
    const engine::Rect outer(inner.x - margin, inner.y - margin, inner.width + 2.f * margin,
                             inner.height + 2.f * margin);
    const int all = inkIn(image, outer, background).pixels;
    const int within = inkIn(image, inner, background).pixels;
    if (all != within)
        return ::testing::AssertionFailure() << describe(object, b) << ": " << all - within
                                             << " pixels drawn in the " << margin << " px around it";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult leavesDrawn(const engine::PixelImage& image, const engine::DisplayObject& node,
                                       std::uint32_t background, double share, int minPixels) {
    const engine::Rect picture(0.f, 0.f, static_cast<float>(image.width), static_cast<float>(image.height));
    int checked = 0;
    std::string failures;
    // A lambda cannot name itself, so it is handed itself as a parameter to recurse. Containers
    // are only walked through, and an empty one adds nothing to `checked`.
    auto visit = [&](auto& self, const engine::DisplayObject& n) -> void {
        if (const auto* c = n.asContainer()) {
            for (int i = 0; i < c->numChildren(); ++i)
                self(self, *c->getChildAt(i));
            return;
        }
        float alpha = 1.f;
        // Alpha multiplies up the tree: a leaf at 0.5 under a parent at 0.5 comes to 0.25 and is
        // skipped below as too faint. A hidden ancestor hides the leaf whatever the leaf's own
        // flag says.
        for (const engine::DisplayObject* up = &n; up; up = up->parent()) {
            if (!up->visible())
                return;
            alpha *= up->alpha();
        }
        const engine::Rect part = shownPart(n);
        if (alpha < 0.3f || part.isEmpty() || !part.intersects(picture))
            return;
        const engine::Rect seen = part.intersection(picture);
        // A sliver at the picture's edge, such as 30 x 0.5 pixels, is passed over instead of being
        // failed for lack of ink.
        if (seen.width * seen.height < 16.f)
            return;
        ++checked;
        // Failures are gathered, not returned at once, so one run names every leaf that is
        // missing.
        if (auto drawn = drawnAt(image, n, background, share, minPixels); !drawn)
            failures += std::string("\n  ") + drawn.message();
    };
    visit(visit, node);
    // Without this a hidden or empty tree would pass, having had no leaf that could fail.
    if (checked == 0)
        return ::testing::AssertionFailure() << "'" << node.name() << "' shows nothing on the picture";
    if (!failures.empty())
        return ::testing::AssertionFailure() << "under '" << node.name() << "':" << failures;
    return ::testing::AssertionSuccess();
}

} // namespace support
