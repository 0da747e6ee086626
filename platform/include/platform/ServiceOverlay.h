#pragma once

#include "platform/AdCardView.h"
#include "platform/LeaderboardView.h"

#include <engine/display/DisplayObjectContainer.h>

#include <memory>

namespace platform {

class Runtime;
class GamesService;
class AdNetwork;

/// The layer of the services' own screens, kept on top of the engine's stage: the leaderboard view
/// and, above it, the ad card. Both take the back key before the game while they are up.
class ServiceOverlay : public engine::Sprite {
public:
    ServiceOverlay(Runtime& runtime, GamesService& games, AdNetwork& ads);
    void setScreenSize(float width, float height);
    /// Once a frame, after the services' tick.
    void update(double dt);

    const std::shared_ptr<AdCardView>& adCard() const { return _adCard; }
    const std::shared_ptr<LeaderboardView>& leaderboard() const { return _leaderboard; }

private:
    GamesService& _games; // the services outlive the overlay's use of them (all belong to Services)
    std::shared_ptr<AdCardView> _adCard;
    std::shared_ptr<LeaderboardView> _leaderboard;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // owns the listeners: they go with the overlay
};

} // namespace platform
