#pragma once

#include <string>

struct PlanetEnd;

/// Where a completed level leads (the completion routing of a level's settings).
struct LevelRouting {
    enum class Kind {
        NextStage,     ///< `setStage(next)` on the current planet controller
        ShopWhenReady, ///< the galaxy shop when the run can buy something there, else NextStage
        BonusGame,     ///< always the bonus game `bonusState`, then `next` by a planet return
        PlanetEnd,     ///< the end of the planet's last level (`end`, its descriptor's)
    };
    Kind kind = Kind::NextStage;
    std::string next;               ///< the next stage id
    std::string planetState;        ///< this planet's application state (recorded for the return)
    std::string bonusState;         ///< BonusGame: the bonus game's application state
    const PlanetEnd* end = nullptr; ///< PlanetEnd: the planet's end (its descriptor's `end`)

    /// Routes the run; `shopReady` is the stage's `isShopReady()`. The level that calls this is
    /// released inside the call and must touch nothing of itself afterwards.
    void route(bool shopReady) const;
};
