/*
 * Holds the descriptors in a list created on first use and finds them by application state with a
 * linear search. The endless descriptor lives in a separate static, and played is the lookup that
 * joins the two, trying endless first. Callers get pointers or references into this storage, so
 * entries must stay in place once registered.
 */
#include "game/view/game/stage/Planets.h"

#include "game/view/game/stage/earth/EarthPlanet.h"
#include "game/view/game/stage/endless/EndlessMode.h"
#include "game/view/game/stage/jupiter/JupiterPlanet.h"
#include "game/view/game/stage/mars/MarsPlanet.h"
#include "game/view/game/stage/neptune/NeptunePlanet.h"
#include "game/view/game/stage/saturn/SaturnPlanet.h"
#include "game/view/game/stage/uranus/UranusPlanet.h"

#include <deque>
#include <stdexcept>

namespace {

std::deque<PlanetDescriptor>& registry() {
    // The built-in planets, one line each. A deque: the levels' routing keeps pointers to the
    // planets' ends, which a planet added later must not move.
    static std::deque<PlanetDescriptor> planets = {
        EarthPlanet::descriptor(),  MarsPlanet::descriptor(),   JupiterPlanet::descriptor(),
        SaturnPlanet::descriptor(), UranusPlanet::descriptor(), NeptunePlanet::descriptor(),
    };
    return planets;
}

} // namespace

const PlanetDescriptor* Planets::of(const std::string& state) {
    if (state.empty())
        return nullptr;
    for (const auto& planet : registry())
        if (planet.state == state)
            return &planet;
    return nullptr;
}

std::vector<const PlanetDescriptor*> Planets::all() {
    std::vector<const PlanetDescriptor*> planets;
    for (const auto& planet : registry())
        planets.push_back(&planet);
    return planets;
}

// The checks run before the push, so a refused planet leaves the list unchanged. The duplicate
// check goes through of, which doesn't consider the endless state.
void Planets::add(const PlanetDescriptor& planet) {
    if (planet.state.empty())
        throw std::logic_error("Planets: a planet needs its application state");
    if (of(planet.state))
        throw std::logic_error("Planets: the planet " + planet.state + " is registered already");
    if (!planet.manager)
        throw std::logic_error("Planets: the planet " + planet.state + " has no asset manager slot");
    registry().push_back(planet);
}

const PlanetDescriptor& Planets::endless() {
    static const PlanetDescriptor endless = EndlessMode::descriptor();
    return endless;
}

const PlanetDescriptor* Planets::played(const std::string& state) {
    // An empty state skips the endless comparison and falls to of, which answers nullptr.
    if (!state.empty() && state == endless().state)
        return &endless();
    return of(state);
}
