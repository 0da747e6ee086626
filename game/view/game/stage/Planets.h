#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

#include <memory>
#include <string>
#include <vector>

/// The one place planets are registered: the built-in planets and any added (tests). The state
/// machine plays every state found here with a planet stage controller.
class Planets {
public:
    /// The planet whose application state is `state`, or nullptr.
    static const PlanetDescriptor* of(const std::string& state);
    /// Every registered planet, in registration order: the built-in planets first, in campaign
    /// order, then the ones added.
    static std::vector<const PlanetDescriptor*> all();
    /// Registers a planet (a copy); throws std::logic_error when its state is taken already.
    static void add(const PlanetDescriptor& planet);
    /// A new stage controller for `planet` (its own class when it has one).
    static std::shared_ptr<PlanetStagesController> makeController(const PlanetDescriptor& planet);
};
