/*
 * Draws a leaderboard as a card over the whole screen and keeps a plain-text copy of its rows. The
 * view starts hidden. show() rebuilds the whole child tree from the scores it is given; a tap that
 * ends on the view, or a call to close(), hides it and drops that tree. All positions are
 * fractions of the stored screen size, which is read only while show() runs, so a new size reaches
 * an open card at the next show().
 */
#include "platform/LeaderboardView.h"

#include "platform/TextFactory.h"

#include <engine/events/TouchEvent.h>

namespace platform {

namespace {
constexpr std::uint32_t kPanelColor = 0x0d1730;
constexpr std::uint32_t kAccent = 0x5fd4ff;
constexpr std::uint32_t kPlayerRow = 0x1f4f7a;
} // namespace

LeaderboardView::LeaderboardView(float width, float height) : _width(width), _height(height) {
    setName("leaderboardView");
    setVisible(false);
    addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(this, engine::TouchPhase::Ended))
            close();
    });
}

void LeaderboardView::setScreenSize(float width, float height) {
    _width = width;
    _height = height;
}

// A negative align means left, a positive one right and zero centred; if the factory returns
// nothing, no child is added.
void LeaderboardView::addText(const std::string& text, float x, float y, float w, float size, int align,
                              std::uint32_t color) {
    auto a = align < 0 ? TextSpec::Align::Left : align > 0 ? TextSpec::Align::Right : TextSpec::Align::Center;
    if (auto t = TextFactory::make({text, w, size * 1.4f, size, color, a})) {
        t->setX(x);
        t->setY(y);
        addChild(t);
    }
}

void LeaderboardView::show(const LeaderboardScores& scores, const std::string& title,
                           const std::string& playerId) {
    removeChildren(0, -1, true);
    _rowTexts.clear();
    const float W = _width, H = _height;
    auto veil = std::make_shared<engine::Quad>(W, H, 0x000000);
    veil->setAlpha(0.85f);
    addChild(veil);
    // The frame is 8 units larger than the panel and starts 4 units up and left, so a 4-unit
    // border stays visible around the panel added after it.
    auto frame = std::make_shared<engine::Quad>(W * 0.9f + 8.f, H * 0.8f + 8.f, kAccent);
    frame->setX(W * 0.05f - 4.f);
    frame->setY(H * 0.1f - 4.f);
    addChild(frame);
    auto panel = std::make_shared<engine::Quad>(W * 0.9f, H * 0.8f, kPanelColor);
    panel->setX(W * 0.05f);
    panel->setY(H * 0.1f);
    addChild(panel);
    addText(title, W * 0.05f, H * 0.13f, W * 0.9f, H * 0.045f, 0, kAccent);

    // These point into scores.entries, so they serve only during this call; what is kept is copied
    // into strings.
    std::vector<const LeaderboardEntry*> rows;
    for (std::size_t i = 0; i < scores.entries.size() && i < kRows; ++i)
        rows.push_back(&scores.entries[i]);
    // A player ranked below the first kRows entries still gets one extra row at the end, so its
    // rank can jump from the row above.
    for (std::size_t i = kRows; i < scores.entries.size(); ++i)
        if (!playerId.empty() && scores.entries[i].playerId == playerId) {
            rows.push_back(&scores.entries[i]);
            break;
        }
    const float rowH = H * 0.05f, size = H * 0.028f, left = W * 0.09f, inner = W * 0.82f;
    float y = H * 0.23f;
    for (const LeaderboardEntry* e : rows) {
        if (!playerId.empty() && e->playerId == playerId) {
            // Added before the row's texts so that it lies behind them.
            auto mark = std::make_shared<engine::Quad>(W * 0.86f, rowH, kPlayerRow);
            mark->setX(W * 0.07f);
            mark->setY(y - rowH * 0.15f);
            addChild(mark);
        }
        addText(std::to_string(e->rank), left, y, inner * 0.15f, size, -1, 0xFFFFFF);
        addText(e->name, left + inner * 0.15f, y, inner * 0.55f, size, -1, 0xFFFFFF);
        addText(std::to_string(e->score), left + inner * 0.7f, y, inner * 0.3f, size, 1, 0xFFFFFF);
        _rowTexts.push_back(std::to_string(e->rank) + " " + e->name + " " + std::to_string(e->score));
        y += rowH;
    }
    if (rows.empty())
        addText("NO SCORES YET", W * 0.05f, y, W * 0.9f, size, 0, 0xFFFFFF);
    addText("TAP TO CLOSE", W * 0.05f, H * 0.84f, W * 0.9f, H * 0.022f, 0, kAccent);
    setVisible(true);
}

void LeaderboardView::close() {
    if (!visible())
        return;
    setVisible(false);
    removeChildren(0, -1, true);
    _rowTexts.clear();
}

} // namespace platform
