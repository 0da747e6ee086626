/*
 * Runs the ad units and the single card on screen inside the program: loading is a delay of
 * kLoadFrames on _queue, and a shown card is just a kind, a unit and an elapsed time. init() must
 * come before load(), which makes a unit ready; a show method then spends it, and tick() ages the
 * card. Closing events go through the same queue, so listeners hear them from a later tick() and
 * not from inside the call that ended the card.
 */
#include "platform/AdNetwork.h"

#include "engine/animation/TimeEpsilon.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace platform {

AdNetwork::AdNetwork(const Settings& settings, bool supported)
    : _supported(supported), _expectedAppId(settings.get("AD_APP_ID")) {
    _units[settings.get("AD_INTERSTITIAL_UNIT")].kind = Kind::Interstitial;
    _units[settings.get("AD_REWARDED_CONTINUE_UNIT")].kind = Kind::Rewarded;
    _units[settings.get("AD_REWARDED_CHEST_UNIT")].kind = Kind::Rewarded;
}

void AdNetwork::init(const std::string& appId) {
    if (!_supported)
        return;
    if (appId != _expectedAppId)
        engine::Log::write("platform", "ad network: started with app id \"" + appId +
                                           "\", the settings name \"" + _expectedAppId + "\"");
    _appId = appId;
    _initialised = true;
}

void AdNetwork::load(const std::string& unit, bool showOnLoad) {
    if (!_supported)
        return;
    auto it = _units.find(unit);
    if (!_initialised || it == _units.end()) {
        engine::Log::write(
            "platform", "ad network: unit \"" + unit + "\" not loaded: " +
                            (_initialised ? "no such unit in the settings" : "the network was not started"));
        return;
    }
    Unit& u = it->second;
    // The wish to show adds up over calls: load(unit, false) followed by load(unit, true) during
    // the same loading still shows the card, without a second load being queued.
    u.showOnLoad |= showOnLoad;
    if (u.ready || u.loading)
        return;
    u.loading = true;
    _queue.post(
        [this, unit] {
            Unit& loaded = _units.at(unit);
            loaded.loading = false;
            loaded.ready = true;
            loaded.loadedOrder = ++_order;
            // With another card up the unit just stays ready for a later show call.
            if (loaded.showOnLoad && !_card) {
                loaded.showOnLoad = false;
                show(unit);
            }
        },
        kLoadFrames);
}

bool AdNetwork::isUnitReady(const std::string& unit) const {
    auto it = _units.find(unit);
    return _supported && it != _units.end() && it->second.ready;
}

bool AdNetwork::isInterstitialReady() const {
    return _supported && std::any_of(_units.begin(), _units.end(), [](const auto& u) {
               return u.second.kind == Kind::Interstitial && u.second.ready;
           });
}

bool AdNetwork::isRewardedVideoReady() const {
    return _supported && std::any_of(_units.begin(), _units.end(), [](const auto& u) {
               return u.second.kind == Kind::Rewarded && u.second.ready;
           });
}

bool AdNetwork::showInterstitial() {
    for (const auto& [name, u] : _units)
        if (u.kind == Kind::Interstitial && u.ready)
            return show(name);
    return false;
}

// Picks the ready rewarded unit that was loaded first: with load orders 4 and 2 the one with 2 is
// shown. False when none is ready or a card is already up.
bool AdNetwork::showRewardedVideo() {
    const std::string* pending = nullptr;
    std::uint64_t order = 0;
    for (const auto& [name, u] : _units)
        if (u.kind == Kind::Rewarded && u.ready && (!pending || u.loadedOrder < order)) {
            pending = &name;
            order = u.loadedOrder;
        }
    return pending && show(*pending);
}

bool AdNetwork::show(const std::string& unit) {
    if (!_supported || _card)
        return false;
    // Readiness is not checked here, the callers do that; clearing it means one load pays for one
    // showing. An id missing from _units makes at() throw.
    Unit& u = _units.at(unit);
    u.ready = false;
    _card = Card{u.kind, unit, 0.0};
    engine::Log::write("platform", std::string("ad network: showing the ") +
                                       (u.kind == Kind::Interstitial ? "interstitial" : "rewarded video") +
                                       " of \"" + unit + "\"");
    // Sent at once, unlike the closing events, and after _card is set, so a listener already finds
    // the card.
    cardShown.emit();
    return true;
}

bool AdNetwork::canClose() const {
    return _card && _card->kind == Kind::Interstitial &&
           _card->elapsed + engine::kTimeEpsilon >= kInterstitialClosableAfter;
}

double AdNetwork::remaining() const {
    if (!_card || _card->kind != Kind::Rewarded)
        return 0.0;
    return std::max(0.0, kRewardedLength - _card->elapsed);
}

bool AdNetwork::close() {
    if (!canClose())
        return false;
    finishCard(false);
    return true;
}

// True means the key is used up, even when an interstitial is too young to close and stays. A
// rewarded card can be left at any moment, but without its reward.
bool AdNetwork::handleBackKey() {
    if (!_card)
        return false;
    if (_card->kind == Kind::Rewarded || canClose())
        finishCard(false);
    return true;
}

void AdNetwork::finishCard(bool rewardGiven) {
    // Copied because the unit is still needed after the reset; calling this without a card is not
    // allowed.
    const Card card = *_card;
    _card.reset();
    if (card.kind == Kind::Interstitial) {
        _queue.post([this] { interstitialDismissed.emit(); });
        return;
    }
    _queue.post([this, unit = card.unit, rewardGiven] {
        // The reward is announced before the closing, so a listener to the closing can already
        // count on it.
        if (rewardGiven)
            rewarded.emit(unit);
        rewardedVideoClosed.emit(unit);
    });
}

void AdNetwork::tick(double dt) {
    // Events due now first: what this frame's countdown ends is heard in the next frame.
    _queue.tick();
    if (_card) {
        // A negative dt must not turn the countdown back.
        _card->elapsed += std::max(0.0, dt);
        // A rewarded card ends by itself at full length, the only path that gives the reward; an
        // interstitial waits for close() or the back key.
        if (_card->kind == Kind::Rewarded && _card->elapsed + engine::kTimeEpsilon >= kRewardedLength)
            finishCard(true);
    }
}

} // namespace platform
