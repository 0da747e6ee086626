#pragma once

#include "platform/FrameQueue.h"
#include "platform/Settings.h"
#include "platform/Signal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

/// The ad network, kept on this device: its ads are house cards. An interstitial card can be closed
/// after kInterstitialClosableAfter seconds (then `interstitialDismissed`); a rewarded card counts
/// down kRewardedLength seconds, then sends `rewarded` and `rewardedVideoClosed`; the back key during
/// it closes it without the reward. A loaded unit is ready kLoadFrames frames later.
///
/// Events arrive in a later `tick(dt)`, which the program calls once per frame with the frame's
/// seconds. The card itself is drawn by AdCardView from `card()`. Constructed unsupported (`--no-ads`),
/// nothing is ever ready and nothing is shown.
class AdNetwork {
public:
    static constexpr int kLoadFrames = 3;
    static constexpr double kInterstitialClosableAfter = 2.0;
    static constexpr double kRewardedLength = 5.0;

    enum class Kind { Interstitial, Rewarded };
    /// The card on screen.
    struct Card {
        Kind kind;
        std::string unit;
        double elapsed = 0; ///< seconds since it was shown
    };

    AdNetwork(const Settings& settings, bool supported);

    bool isSupported() const { return _supported; }
    /// Starts the network with the app id (the AD_APP_ID setting); loads before it are refused.
    void init(const std::string& appId);
    bool isInitialised() const { return _initialised; }

    /// Loads a unit (one of the three AD_* unit settings); ready kLoadFrames frames later.
    /// `showOnLoad` shows it as soon as it is ready.
    void load(const std::string& unit, bool showOnLoad = false);
    bool isUnitReady(const std::string& unit) const;
    bool isInterstitialReady() const;
    /// Whether a rewarded video of any unit is ready.
    bool isRewardedVideoReady() const;

    /// Shows the loaded interstitial; false when none is ready or a card is up.
    bool showInterstitial();
    /// Shows the pending rewarded video (the ready rewarded unit loaded first); false when none.
    bool showRewardedVideo();

    const std::optional<Card>& card() const { return _card; }
    bool isShowing() const { return _card.has_value(); }
    /// Whether a tap on the card's close button closes it now (interstitial after its 2 s).
    bool canClose() const;
    /// Seconds left on the rewarded countdown (0 for an interstitial or no card).
    double remaining() const;
    /// The card's close button: closes a closable interstitial. False when nothing closed.
    bool close();
    /// The back key: true (consumed) while a card is up. It closes a closable interstitial and a
    /// rewarded card (without the reward).
    bool handleBackKey();

    /// One frame of `dt` seconds: card time, countdown, loads, events.
    void tick(double dt);

    Signal<> interstitialDismissed;
    Signal<const std::string&> rewarded;            ///< the unit that paid
    Signal<const std::string&> rewardedVideoClosed; ///< the unit, rewarded or not
    Signal<> cardShown;

private:
    struct Unit {
        Kind kind;
        bool ready = false;
        bool loading = false;
        bool showOnLoad = false;
        std::uint64_t loadedOrder = 0;
    };
    void finishCard(bool rewardGiven);
    bool show(const std::string& unit);

    bool _supported;
    bool _initialised = false;
    std::string _appId;
    std::string _expectedAppId;
    std::map<std::string, Unit> _units;
    std::optional<Card> _card;
    std::uint64_t _order = 0;
    FrameQueue _queue;
};

} // namespace platform
