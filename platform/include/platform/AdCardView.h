#pragma once

#include "platform/AdNetwork.h"
#include "platform/WindowButton.h"

#include <engine/display/DisplayObjectContainer.h>
#include <engine/display/Quad.h>

#include <memory>
#include <optional>

namespace platform {

/// The house card of the ad network, full screen above the game: a veil that takes every touch, a
/// panel, and either a close button (interstitial; usable once the network allows) or a countdown
/// with a bar (rewarded). It mirrors AdNetwork::card() on every update().
class AdCardView : public engine::Sprite {
public:
    AdCardView(AdNetwork& ads, float width, float height);
    void setScreenSize(float width, float height);
    /// Follows the network's card: shown, hidden, countdown, close button state.
    void update();

    const std::shared_ptr<WindowButton>& closeButton() const { return _close; }
    /// The seconds shown on the card (countdown or time until it can close); -1 when none.
    int shownSeconds() const { return _shownSeconds; }

private:
    void build();
    void setText(std::shared_ptr<engine::DisplayObject>& slot, const std::string& text, float y, float size);

    AdNetwork& _ads; // the network outlives its view (both belong to Services)
    float _width;
    float _height;
    std::optional<AdNetwork::Kind> _builtFor;
    int _shownSeconds = -1;
    std::shared_ptr<engine::Quad> _veil;
    std::shared_ptr<engine::Quad> _frame;
    std::shared_ptr<engine::Quad> _panel;
    std::shared_ptr<engine::Quad> _barBack;
    std::shared_ptr<engine::Quad> _bar;
    std::shared_ptr<WindowButton> _close;
    std::shared_ptr<engine::DisplayObject> _title;
    std::shared_ptr<engine::DisplayObject> _subtitle;
    std::shared_ptr<engine::DisplayObject> _countdown;
};

} // namespace platform
