#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

#include <string>
#include <vector>

/// The one place the planets' descriptors are held: the built-in planets and any added (tests),
/// and apart from them the endless mode's. The state machine plays every planet state found
/// here with a planet stage controller made from the planet's descriptor.
class Planets {
public:
    /// The planet whose application state is `state`, or nullptr.
    static const PlanetDescriptor* of(const std::string& state);
    /// Every registered planet, in registration order: the built-in planets first, in campaign
    /// order, then the ones added.
    static std::vector<const PlanetDescriptor*> all();
    /// Registers a planet (a copy); throws std::logic_error when its state is taken already.
    static void add(const PlanetDescriptor& planet);
    /// The endless mode's descriptor: not a planet (`of` and `all` leave it out), since the state
    /// machine has a row of its own for the endless state.
    static const PlanetDescriptor& endless();
    /// What a stage controller plays for `state`: the planet's descriptor, or the endless mode's;
    /// nullptr for any other state.
    static const PlanetDescriptor* played(const std::string& state);
};
