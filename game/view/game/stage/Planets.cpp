#include "game/view/game/stage/Planets.h"

#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/earth/EarthStagesController.h"
#include "game/view/game/stage/jupiter/JupiterStagesController.h"
#include "game/view/game/stage/mars/MarsStagesController.h"
#include "game/view/game/stage/neptune/NeptuneStagesController.h"
#include "game/view/game/stage/saturn/SaturnStagesController.h"
#include "game/view/game/stage/uranus/UranusStagesController.h"

#include <deque>
#include <stdexcept>

namespace {

std::deque<PlanetDescriptor>& registry() {
    // The built-in planets, one line each.
    static std::deque<PlanetDescriptor> planets = {
        EarthStagesController::descriptor(),   MarsStagesController::descriptor(),
        JupiterStagesController::descriptor(), SaturnStagesController::descriptor(),
        UranusStagesController::descriptor(),  NeptuneStagesController::descriptor(),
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

void Planets::add(const PlanetDescriptor& planet) {
    if (planet.state.empty())
        throw std::logic_error("Planets: a planet needs its application state");
    if (of(planet.state))
        throw std::logic_error("Planets: the planet " + planet.state + " is registered already");
    if (!planet.manager)
        throw std::logic_error("Planets: the planet " + planet.state + " has no asset manager slot");
    registry().push_back(planet);
}

std::shared_ptr<PlanetStagesController> Planets::makeController(const PlanetDescriptor& planet) {
    if (planet.controller)
        return planet.controller();
    return std::make_shared<PlanetStagesController>(planet);
}
