#pragma once

#include <string>

/// Where a completed level leads (the completion routing of a level's settings).
struct LevelRouting {
    enum class Kind {
        NextStage,     ///< `setStage(next)` on the current planet controller
        ShopWhenReady, ///< the galaxy shop when the run can buy something there, else NextStage
        BonusGame,     ///< always the bonus game `bonusState`, then `next` by a planet return
        PlanetEnd,     ///< the planet's chest once, the next planet revealed, the next planet
    };
    Kind kind = Kind::NextStage;
    std::string next;        ///< the next stage id
    std::string planetState; ///< this planet's application state (recorded for the return)
    std::string bonusState;  ///< BonusGame: the bonus game's application state
    // PlanetEnd: the planet's once-only chest flag, the reveal of the next planet, its state.
    bool (*isChestAwarded)() = nullptr;
    void (*setChestAwarded)(bool) = nullptr;
    void (*revealNext)() = nullptr;
    std::string nextPlanetState;
    /// PlanetEnd: the planet's own end, in place of the steps above, when it has one.
    void (*planetEnd)() = nullptr;

    /// Routes the run; `shopReady` is the stage's `isShopReady()`. The level that calls this is
    /// released inside the call and must touch nothing of itself afterwards.
    void route(bool shopReady) const;
};
