// Every digit of the four HUD counters reads as itself at every window size: drawn by SDL's
// software renderer into a window (1:1, and windows resized larger and smaller than the game),
// read back, and cut into the glyph's own grid of font pixels, each cell judged on or off by how
// much of the counter's colour it holds. A row or column of a glyph lost between the screen's
// pixels turns a "9" into something else (a "?"), which fails the comparison with the font's own
// picture of the glyph.
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"

#include "builtin/BuiltinAssets.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/PixelImage.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using ML = ModelLocator;

struct WindowCase {
    int gameW, gameH; ///< the game's screen (`--window`)
    int winW, winH;   ///< the window's pixels (resized, or full screen); the game's own when equal
};

std::string nameOf(const WindowCase& c) {
    std::string n = std::to_string(c.gameW) + "x" + std::to_string(c.gameH);
    if (c.winW != c.gameW || c.winH != c.gameH)
        n += "_in_" + std::to_string(c.winW) + "x" + std::to_string(c.winH);
    return n;
}

/// A glyph as a grid of font pixels, row by row.
using Grid = std::vector<std::string>;

std::string show(const Grid& g) {
    std::string s;
    for (const auto& row : g)
        s += "\n  " + row;
    return s;
}

/// `g` with each run of equal neighbouring rows, then of equal neighbouring columns, kept once,
/// and the empty rows and columns round it dropped.
Grid runsAsOne(const Grid& g) {
    auto rowsOnce = [](const Grid& in) {
        Grid out;
        for (const auto& row : in)
            if (row.find('#') != std::string::npos && (out.empty() || out.back() != row))
                out.push_back(row);
        return out;
    };
    auto transpose = [](const Grid& in) {
        Grid out(in.empty() ? 0 : in[0].size(), std::string(in.size(), '.'));
        for (std::size_t r = 0; r < in.size(); ++r)
            for (std::size_t c = 0; c < in[r].size(); ++c)
                out[c][r] = in[r][c];
        return out;
    };
    return transpose(rowsOnce(transpose(rowsOnce(g))));
}

/// The font's own picture of `code`: its page cut into cells of one font pixel.
Grid fontGlyph(const engine::BitmapFont& font, const engine::PixelImage& page, int code) {
    const engine::BitmapChar* ch = font.getChar(code);
    if (!ch || !ch->texture)
        return {};
    const engine::Rect r = ch->texture->region();
    const int unit = static_cast<int>(std::lround(font.pixel()));
    Grid g;
    for (int y = 0; y < static_cast<int>(r.height) / unit; ++y) {
        std::string row;
        for (int x = 0; x < static_cast<int>(r.width) / unit; ++x) {
            const int px = static_cast<int>(r.x) + x * unit + unit / 2,
                      py = static_cast<int>(r.y) + y * unit + unit / 2;
            row += page.rgba[(std::size_t(py) * page.width + px) * 4 + 3] > 127 ? '#' : '.';
        }
        g.push_back(row);
    }
    return g;
}

/// A window with its software renderer at the game's logical size, as the program opens it.
class DrawnWindow {
public:
    explicit DrawnWindow(const WindowCase& c) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        _window = SDL_CreateWindow("", 0, 0, c.winW, c.winH, SDL_WINDOW_HIDDEN);
        if (_window)
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (_renderer) {
            SDL_RenderSetLogicalSize(_renderer, c.gameW, c.gameH);
            backend = std::make_shared<engine::SdlRenderBackend>(_renderer, c.gameW, c.gameH,
                                                                 engine::SdlRenderBackend::Output::Window);
        }
    }
    ~DrawnWindow() {
        if (backend)
            backend->detach();
        backend.reset();
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_window)
            SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::shared_ptr<engine::SdlRenderBackend> backend;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

class CounterDigits : public ::testing::TestWithParam<WindowCase> {
protected:
    void TearDown() override {
        AssetModel::aManager = _art;
        ML::landscapeWidth = _screen[0];
        ML::landscapeHeight = _screen[1];
        ML::scaleRatio = _scale;
    }
    std::shared_ptr<engine::AssetManager> _art = AssetModel::aManager;
    int _screen[2] = {ML::landscapeWidth, ML::landscapeHeight};
    double _scale = ML::scaleRatio;
};

TEST_P(CounterDigits, EveryDigitOfEveryCounterDrawsAsItself) {
    const WindowCase& c = GetParam();
    DrawnWindow window(c);
    ASSERT_TRUE(window.backend) << SDL_GetError();
    engine::Engine engine(window.backend, std::make_shared<engine::NullAudioBackend>());
    engine.start();
    ML::calculateLandscapeDimensions(c.gameW, c.gameH);
    ML::calculateScaleRatio(c.gameW, c.gameH);

    // The global art at the factor the game picks for this screen, and the counters' face.
    const int factor = ML::landscapeWidth < 920 ? 1 : 2;
    AssetModel::aManager = std::make_shared<engine::AssetManager>(
        engine.renderBackend(), engine.audioBackend(), static_cast<float>(factor), OSTREVANE_INSTALL_DIR,
        engine.frameTasks());
    AssetModel::aManager->setMissingNames(engine::AssetManager::MissingNames::Throw);
    AssetModel::aManager->enqueue("textures-global/" + std::to_string(factor) + "x");
    bool loaded = false;
    AssetModel::aManager->loadQueue([&](double ratio) { loaded = ratio >= 1.0; });
    for (int i = 0; i < 600 && !loaded; ++i)
        engine.advanceFrame();
    ASSERT_TRUE(loaded);
    AssetModel::initializeFontTexture();
    const auto font = engine::TextField::getBitmapFont("_Minecraftia");
    ASSERT_TRUE(font);
    const builtin::Blob pagePng = builtin::find("_Minecraftia.png");
    const engine::PixelImage page =
        engine::PixelImage::decodeNow(pagePng.data, pagePng.size, "_Minecraftia.png");

    // The four counters where the game puts them (the coin and crystal counters against the
    // right edge, as the game root places them).
    auto root = std::make_shared<engine::Sprite>();
    engine.setRoot(root);
    std::vector<std::shared_ptr<HudCounter>> counters = {
        std::make_shared<ScoreCounter>(), std::make_shared<ShipCounter>(), std::make_shared<CrystalCounter>(),
        std::make_shared<CoinsCounter>()};
    for (const auto& counter : counters)
        root->addChild(counter);
    const float W = static_cast<float>(ML::landscapeWidth);
    counters[2]->setX(W - counters[2]->width() + static_cast<float>(ML::scaleValue(500)));
    counters[3]->setX(W - counters[3]->width() + static_cast<float>(ML::scaleValue(520)));
    counters[3]->setY(static_cast<float>(ML::scaleValue(140)));

    // Stage pixels to window pixels: the letterbox SDL's logical size makes.
    const float s = std::min(float(c.winW) / float(c.gameW), float(c.winH) / float(c.gameH));
    const float ox = (float(c.winW) - float(c.gameW) * s) / 2.f,
                oy = (float(c.winH) - float(c.gameH) * s) / 2.f;
    engine::RenderSupport support(*engine.renderBackend());
    for (char digit = '0'; digit <= '9'; ++digit) {
        const Grid want = fontGlyph(*font, page, digit);
        ASSERT_FALSE(want.empty());
        for (const auto& counter : counters) {
            // One counter at a time, without its icon: on the smallest screens the HUD's pieces
            // overlap, and only the glyphs are judged here.
            for (const auto& other : counters)
                other->setVisible(other == counter);
            if (auto icon = counter->getChildByName("hudIcon"))
                icon->setVisible(false);
            counter->text()->setText(std::string(1, digit));
            // A few frames, as the game draws a counter that stays: the renderer draws a sprite
            // shown at one size from the second frame on from a copy pre-scaled to that size.
            for (int frame = 0; frame < 3; ++frame)
                support.renderFrame(engine.stage());
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(window.backend->readPixels(rgba, w, h));
            // readPixels gives the picture inside the bars.
            const float px0 = ox - std::floor(ox), py0 = oy - std::floor(oy);
            const auto& field = counter->text();
            SCOPED_TRACE(std::string("digit ") + digit + " of the counter coloured " +
                         std::to_string(field->color()));
            const engine::Rect glyph = field->glyphBounds();
            const engine::Point at = field->localToGlobal({glyph.x, glyph.y});
            const std::uint32_t col = field->color();
            const float cr = float(col >> 16 & 0xFF), cg = float(col >> 8 & 0xFF), cb = float(col & 0xFF);
            const float norm = cr * cr + cg * cg + cb * cb;
            // How much of the counter's colour a window pixel holds, 0..1.
            auto share = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    return 0.0;
                const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
                return std::clamp(double(p[0] * cr + p[1] * cg + p[2] * cb) / norm, 0.0, 1.0);
            };
            // The glyph as drawn: its inked pixels near where the field lays it out. Sprites are
            // drawn at whole pixels, so the picture may be a pixel narrower than laid out.
            const float gx = at.x * s + px0, gy = at.y * s + py0, gw = glyph.width * s, gh = glyph.height * s;
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = int(std::floor(gy)) - 2; y <= int(std::ceil(gy + gh)) + 1; ++y)
                for (int x = int(std::floor(gx)) - 2; x <= int(std::ceil(gx + gw)) + 1; ++x)
                    if (share(x, y) > 0.3) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, left) << "nothing drawn";
            if (c.winW < c.gameW) {
                // A window smaller than the game shows the frame filtered: no glyph is sharp, but
                // none may lose a font pixel. Laid over the drawn glyph, every inked cell of the
                // font's picture holds at least 30% ink at its centre and every empty one at most
                // 70%, but for up to three cells where a stroke steps between two window pixels. A
                // lost row or column puts a whole line of cells wrong.
                int c0 = int(want[0].size()), c1 = -1, r0 = int(want.size()), r1 = -1;
                for (int r = 0; r < int(want.size()); ++r)
                    for (int k = 0; k < int(want[0].size()); ++k)
                        if (want[r][k] == '#')
                            c0 = std::min(c0, k), c1 = std::max(c1, k), r0 = std::min(r0, r),
                            r1 = std::max(r1, r);
                const float cw = float(right + 1 - left) / float(c1 + 1 - c0);
                const float ch = float(bottom + 1 - top) / float(r1 + 1 - r0);
                Grid lost = want;
                int wrong = 0;
                for (int r = r0; r <= r1; ++r)
                    for (int k = c0; k <= c1; ++k) {
                        // Read between the pixels' centres, as the filter drew.
                        const float fx = left + (k - c0 + 0.5f) * cw - 0.5f,
                                    fy = top + (r - r0 + 0.5f) * ch - 0.5f;
                        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                        const double ax = fx - ix, ay = fy - iy;
                        const double v = (share(ix, iy) * (1 - ax) + share(ix + 1, iy) * ax) * (1 - ay) +
                                         (share(ix, iy + 1) * (1 - ax) + share(ix + 1, iy + 1) * ax) * ay;
                        const bool ok = want[r][k] == '#' ? v >= 0.3 : v <= 0.7;
                        lost[r][k] = ok ? want[r][k] : '?';
                        wrong += ok ? 0 : 1;
                    }
                EXPECT_LE(wrong, 3) << "cells read wrong (?):" << show(lost);
                continue;
            }
            // Pixel fonts scaled by a fraction draw some font pixels a screen pixel wider than
            // others: the drawn glyph and the font's are compared with each run of equal rows
            // and of equal columns taken as one. A row or column lost (or smeared into its
            // neighbour) leaves a different picture.
            Grid drawn;
            for (int y = top; y <= bottom; ++y) {
                std::string row;
                for (int x = left; x <= right; ++x)
                    row += share(x, y) > 0.5 ? '#' : '.';
                drawn.push_back(row);
            }
            const Grid got = runsAsOne(drawn), font = runsAsOne(want);
            EXPECT_EQ(got, font) << "drawn:" << show(drawn) << "\nthe font's:" << show(want);
        }
    }
    root->removeFromParent(true);
    AssetModel::aManager.reset();
}

// The README's window sizes: each side from 100 to 8192 pixels (the largest here keep the test's
// memory modest; larger screens draw a font pixel over more screen pixels still), portrait and
// landscape, and windows resized or full screen around the game's size down to where a counter's
// font pixel still covers a window pixel (400 wide for the 540-wide default game).
INSTANTIATE_TEST_SUITE_P(Sizes, CounterDigits,
                         ::testing::Values(WindowCase{100, 178, 100, 178}, WindowCase{100, 100, 100, 100},
                                           WindowCase{240, 320, 240, 320}, WindowCase{320, 480, 320, 480},
                                           WindowCase{360, 640, 360, 640}, WindowCase{400, 900, 400, 900},
                                           WindowCase{480, 800, 480, 800}, WindowCase{540, 960, 540, 960},
                                           WindowCase{600, 1024, 600, 1024}, WindowCase{720, 1280, 720, 1280},
                                           WindowCase{768, 1366, 768, 1366}, WindowCase{919, 1634, 919, 1634},
                                           WindowCase{920, 1636, 920, 1636},
                                           WindowCase{1080, 1920, 1080, 1920},
                                           WindowCase{1440, 2560, 1440, 2560}, WindowCase{960, 540, 960, 540},
                                           WindowCase{2160, 3840, 2160, 3840},
                                           // resized and full-screen windows
                                           WindowCase{540, 960, 400, 900}, WindowCase{540, 960, 400, 711},
                                           WindowCase{540, 960, 450, 800}, WindowCase{540, 960, 720, 1280},
                                           WindowCase{540, 960, 1280, 1024}, WindowCase{540, 960, 1920, 1080},
                                           WindowCase{360, 640, 540, 960}, WindowCase{1080, 1920, 800, 1422}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return nameOf(info.param); });

} // namespace
