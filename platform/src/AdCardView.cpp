/*
 * Draws the ad network's current card and its countdown. The view owns no ad state: update() polls
 * the network, hides itself when no card is up, and rebuilds its children when the card's kind
 * differs from the one last built. A rewarded card gets a filling bar and a countdown text, an
 * interstitial a close button that asks the network to close. Layout is in fractions of the screen
 * size, so a new size needs a rebuild too.
 */
#include "platform/AdCardView.h"

#include "platform/TextFactory.h"

#include "engine/animation/TimeEpsilon.h"

#include <cmath>

namespace platform {

namespace {
constexpr std::uint32_t kPanelColor = 0x0d1730;
constexpr std::uint32_t kAccent = 0x5fd4ff;
constexpr float kDisabledAlpha = 0.35f;
} // namespace

AdCardView::AdCardView(AdNetwork& ads, float width, float height)
    : _ads(ads), _width(width), _height(height) {
    setName("adCard");
    setVisible(false);
}

void AdCardView::setScreenSize(float width, float height) {
    _width = width;
    _height = height;
    // Forgetting the built kind makes update() lay a card that is up out again at the new size;
    // with no card nothing is built.
    _builtFor.reset();
    update();
}

void AdCardView::setText(std::shared_ptr<engine::DisplayObject>& slot, const std::string& text, float y,
                         float size) {
    // A changed text is a new object, so the old one leaves the display list first; otherwise both
    // would be drawn over each other.
    if (slot)
        slot->removeFromParent(true);
    const float w = _width * 0.84f;
    slot = TextFactory::make({text, w, size * 1.4f, size, 0xFFFFFF, TextSpec::Align::Center});
    if (!slot)
        return;
    slot->setX(_width * 0.08f);
    slot->setY(y);
    addChild(slot);
}

void AdCardView::build() {
    // The slots still hold the removed children, so they are reset below; setText() would
    // otherwise remove a stale object again, and the parts of the other kind would linger.
    removeChildren(0, -1, true);
    _title.reset();
    _subtitle.reset();
    _countdown.reset();
    _close.reset();
    _bar.reset();
    _barBack.reset();
    const float W = _width, H = _height;
    _veil = std::make_shared<engine::Quad>(W, H, 0x000000);
    _veil->setAlpha(0.9f);
    _frame = std::make_shared<engine::Quad>(W * 0.84f + 8.f, H * 0.6f + 8.f, kAccent);
    _frame->setX(W * 0.08f - 4.f);
    _frame->setY(H * 0.2f - 4.f);
    _panel = std::make_shared<engine::Quad>(W * 0.84f, H * 0.6f, kPanelColor);
    _panel->setX(W * 0.08f);
    _panel->setY(H * 0.2f);
    addChild(_veil);
    addChild(_frame);
    addChild(_panel);
    setText(_title, "OSTREVANE", H * 0.25f, H * 0.05f);
    // Needs _builtFor set, which is why update() assigns it before calling build().
    const bool rewarded = *_builtFor == AdNetwork::Kind::Rewarded;
    setText(_subtitle, rewarded ? "WATCH TO THE END FOR YOUR REWARD" : "A WORD FROM THE FLEET", H * 0.34f,
            H * 0.022f);
    if (rewarded) {
        _barBack = std::make_shared<engine::Quad>(W * 0.64f, H * 0.02f, 0x26324f);
        _barBack->setX(W * 0.18f);
        _barBack->setY(H * 0.66f);
        _bar = std::make_shared<engine::Quad>(W * 0.64f, H * 0.02f, kAccent);
        _bar->setX(W * 0.18f);
        _bar->setY(H * 0.66f);
        addChild(_barBack);
        addChild(_bar);
    } else {
        _close = std::make_shared<WindowButton>("CLOSE", W * 0.5f, H * 0.08f);
        _close->setFontSize(H * 0.03f);
        _close->setName("adCloseButton");
        _close->setX(W * 0.25f);
        _close->setY(H * 0.66f);
        _close->clicked.add([this] { _ads.close(); });
        addChild(_close);
    }
    // No countdown gives -1, so the update() that follows writes its text even if the seconds
    // equal those shown before.
    _shownSeconds = -1;
}

void AdCardView::update() {
    const auto& card = _ads.card();
    setVisible(card.has_value());
    if (!card) {
        _builtFor.reset();
        return;
    }
    if (_builtFor != card->kind) {
        _builtFor = card->kind;
        build();
    }
    int seconds;
    if (card->kind == AdNetwork::Kind::Rewarded) {
        const double remaining = _ads.remaining();
        // Rounds up so that 4.2 s left reads 5; the epsilon keeps 3.0 plus a rounding error from
        // reading 4.
        seconds = static_cast<int>(std::ceil(remaining - engine::kTimeEpsilon));
        _bar->setQuadSize(_width * 0.64f * static_cast<float>(1.0 - remaining / AdNetwork::kRewardedLength),
                          _height * 0.02f);
        if (seconds != _shownSeconds)
            setText(_countdown, "REWARD IN " + std::to_string(seconds), _height * 0.48f, _height * 0.04f);
    } else {
        const bool closable = _ads.canClose();
        // 0 stands for closable: while canClose() is false the difference is above zero and rounds
        // up to at least 1, so the label switches to CLOSE exactly once.
        seconds = closable ? 0
                           : static_cast<int>(std::ceil(AdNetwork::kInterstitialClosableAfter -
                                                        card->elapsed - engine::kTimeEpsilon));
        _close->setAlpha(closable ? 1.f : kDisabledAlpha);
        if (seconds != _shownSeconds)
            _close->setLabel(closable ? "CLOSE" : "CLOSE IN " + std::to_string(seconds));
    }
    _shownSeconds = seconds;
}

} // namespace platform
