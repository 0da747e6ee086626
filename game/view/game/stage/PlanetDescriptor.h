#pragma once

#include "game/view/game/stage/PlanetEnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetManager;
}
class AStage;
struct PlanetKind;

/// One stage of a planet: its id, the backdrop's intro state set before the level is made, and
/// the level's factory (whose constructor builds the level, pools included).
struct PlanetStage {
    std::string id;
    std::string introState;
    std::function<std::shared_ptr<AStage>()> create;

    /// The `create` of one level class: `PlanetStage::of<mars::Level1>`.
    template <class L> static std::shared_ptr<AStage> of() { return L::template create<L>(); }

    /// The id of stage `n` (from 1): "<prefix>STAGE_<n>" ("EARTH_STAGE_2", "STAGE_2").
    static std::string idOf(const std::string& prefix, int n) {
        return prefix + "STAGE_" + std::to_string(n);
    }
    /// A planet's stage table from its level classes, in order, by the rule of its ids (`idOf`) and
    /// its intro states: "STATE_INTRO_<PLANET>" before the first, "STATE_<PLANET>_STAGE_<n>_INTRO"
    /// before the others (`planet` is the planet's word in those names, "MARS").
    template <class... Levels>
    static std::vector<PlanetStage> byRule(const std::string& prefix, const std::string& planet) {
        std::vector<PlanetStage> stages{{{}, {}, &of<Levels>}...};
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            stages[i].id = idOf(prefix, n);
            stages[i].introState = n == 1 ? "STATE_INTRO_" + planet
                                          : "STATE_" + planet + "_STAGE_" + std::to_string(n) + "_INTRO";
        }
        return stages;
    }
};

/// What the game needs to know of a planet to play it: registered once in `Planets`, read by
/// the state machine's planet row and by the planet stage controller.
struct PlanetDescriptor {
    /// The controller's name, also its class in the state dumps ("EarthStagesController").
    std::string name = "PlanetStagesController";
    std::string state;   ///< the application state (`ModelLocator::APP_STATE_EARTH`)
    std::string artName; ///< the art folder's name ("earth": "textures-earth/{1|2}x")
    /// The planet asset model's `AM`, loaded by the controller.
    std::shared_ptr<engine::AssetManager>* manager = nullptr;
    /// The planet asset model's purge (pools, then the manager).
    void (*purge)() = nullptr;
    /// The planet asset model's kind table, whose bullet kinds the controller registers.
    const std::vector<PlanetKind>& (*kinds)() = nullptr;
    std::vector<PlanetStage> stages;
    std::string firstStage;
    std::string titleNotice; ///< the argument of `IngameNotifications::show_planet`; empty: none
    /// The loader starts `firstStage` even on a planet return (`fromShop`).
    bool alwaysFirstStage = false;
    /// `setStage` builds the level before it sets the backdrop's intro, so that the intro also
    /// holds the start gear the level has just granted; false: the intro first.
    bool introAfterLevel = false;
    std::string reachAchievement; ///< setting name unlocked on entering; empty: none
    PlanetEnd end;                ///< the end of the planet's last level (`PlanetKit::planetEnd`)

    /// A campaign planet's descriptor from its asset model `Model` and its level classes in
    /// order: the stages by rule (`PlanetStage::byRule` with `prefix` and `planet`), the first of
    /// them first, and the planet's banner on arrival. The reach achievement and the end are the
    /// planet's own to add.
    template <class Model, class... Levels>
    static PlanetDescriptor campaign(std::string name, const std::string& state, const std::string& prefix,
                                     const std::string& planet) {
        PlanetDescriptor d;
        d.name = std::move(name);
        d.state = state;
        d.artName = Model::ART_NAME;
        d.manager = &Model::AM;
        d.purge = &Model::purge;
        d.kinds = &Model::kinds;
        d.stages = PlanetStage::byRule<Levels...>(prefix, planet);
        d.firstStage = d.stages.front().id;
        d.titleNotice = state;
        return d;
    }

    /// The stage `id`, or nullptr.
    const PlanetStage* stage(const std::string& id) const {
        for (const auto& s : stages)
            if (s.id == id)
                return &s;
        return nullptr;
    }
};
