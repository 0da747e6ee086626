#pragma once

#include "Options.h"

#include <memory>

namespace engine {
class DisplayObject;
class Engine;
}

namespace app {

/// THE place where the game plugs into the program: makes the root display object the engine
/// shows (and hands the game whatever it needs from the options: seed, save folder, install
/// folder, services switched off). Called once, after the engine exists and before it starts.
std::shared_ptr<engine::DisplayObject> createGameRoot(engine::Engine& engine, const Options& options);
/// Called once after the last frame (also when the run ends by an error), while the engine
/// still exists: the game lets go of everything it keeps (sessions, services, saved store), so
/// nothing of it outlives the engine, the window or SDL.
void endGame();

} // namespace app
