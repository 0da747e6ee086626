/*
 * Holds the leaderboard card and the ad card in one sprite and connects them to the services. A
 * leaderboardShown signal opens the leaderboard with its title and the current player marked, and
 * back keys are offered to both cards. The games service is kept by reference and must outlive the
 * overlay.
 */
#include "platform/ServiceOverlay.h"

#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"

namespace platform {

ServiceOverlay::ServiceOverlay(Runtime& runtime, GamesService& games, AdNetwork& ads) : _games(games) {
    setName("serviceOverlay");
    const float w = static_cast<float>(runtime.fullScreenWidth()),
                h = static_cast<float>(runtime.fullScreenHeight());
    _leaderboard = std::make_shared<LeaderboardView>(w, h);
    _adCard = std::make_shared<AdCardView>(ads, w, h);
    addChild(_leaderboard);
    addChild(_adCard);
    runtime.addBackKeyInterceptor(
        [this] {
            if (!_leaderboard->isOpen())
                return false;
            _leaderboard->close();
            return true;
        },
        _alive);
    // The runtime asks the newest interceptor first, so the ads, registered second and added above
    // the leaderboard, get the back key before it.
    runtime.addBackKeyInterceptor([&ads] { return ads.handleBackKey(); }, _alive);
    games.leaderboardShown.add(
        [this](const LeaderboardScores& scores) {
            _leaderboard->show(scores, _games.leaderboardTitle(scores.leaderboardId),
                               _games.currentPlayerId());
        },
        _alive);
}

void ServiceOverlay::setScreenSize(float width, float height) {
    _leaderboard->setScreenSize(width, height);
    _adCard->setScreenSize(width, height);
}

void ServiceOverlay::update(double) {
    _adCard->update();
}

} // namespace platform
