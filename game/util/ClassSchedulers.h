#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Juggler;
}

/// The class-wide schedulers of play (a stage's three, the controls' gear countdowns, each bonus
/// game's): each is made where it is defined, through `make`, which enrols it here, so that one
/// call ends them all, whichever parts of the game the program links.
class ClassSchedulers {
public:
    /// A new scheduler, enrolled under `name` ("AStage::STAGE_JUGGLER").
    static std::shared_ptr<engine::Juggler> make(std::string name);
    /// Takes every enrolled scheduler off the engine's root scheduler and empties it (its
    /// tweens, calls and animations go): the end of a session, or of a test's level.
    static void releaseAll();
    /// The names enrolled, in the order they were made.
    static std::vector<std::string> names();
};
