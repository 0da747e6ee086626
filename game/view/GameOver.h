#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
}

/// The end of every run: the run's score, the best score kept, the leaderboard submission and,
/// once per run, a continue for 50 coins or a rewarded video; "AGAIN?" and skip end the run.
class GameOver : public engine::Sprite, public IGarbage {
public:
    /// Coins one continue costs, and the least a player must hold for the coin offer.
    static constexpr int COINS_CONTINUE_VALUE = 50;

    /// Which continue offers the screen shows (decided once, when it opens).
    enum class Offer {
        CoinsAndMaybeVideo, ///< coins enough: the coin continue, the video one when a video is ready
        VideoOnly,          ///< too few coins, a video ready
        NoneLoadVideo,      ///< too few coins, no video: ask for one for the next game over
        AlreadyContinued,   ///< the run was continued once: only "AGAIN?" and skip
    };
    /// `coins`: what the player can pay with, the lower of the run's copy and the saved wallet.
    static Offer chooseOffer(bool isContinued, int coins, bool videoReady);
    /// The score padded with zeros to six digits; longer scores in full; negatives read 0.
    static std::string formatScore(std::int64_t score);
    /// The coins a continue may be paid from: the run's copy and the saved wallet must both hold them.
    static int payableCoins();

    GameOver();
    ~GameOver() override;

    void garbage() override;

    void onContinueByCoins();
    void onContinueByVideo();
    void onPlayAgain();
    void onPlayAgainEndless();
    void onSkip();
    void onRewardReceived();

    /// What the screen offered when it opened (tests and the state dump read it).
    Offer offer() const { return _offer; }
    bool isVideoOffered() const { return _videoOffered; }

private:
    void build();
    void buildOffers(float& y);
    void buildPlayButton(float& y);
    std::shared_ptr<engine::Image> addButton(const std::string& texture, double heightUnits,
                                             void (GameOver::*handler)());
    void submitAndKeepBest();
    void continueRun();
    /// The run reset of "AGAIN?" and skip.
    void reset();
    void leaveRewardEvent();

    Offer _offer = Offer::AlreadyContinued;
    bool _built = false;
    bool _videoOffered = false;
    bool _leaving = false;       ///< a button already left the screen; later taps do nothing
    bool _rewardPending = false; ///< the reward arrived; the planet return runs 0.1 s later
    std::uint64_t _rewardListener = 0;
};
