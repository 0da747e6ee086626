#pragma once

#include "Options.h"

#include "engine/events/Touch.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Point.h"

#include <memory>

struct SDL_Window;
namespace engine {
class DisplayObject;
class Engine;
class RenderSupport;
} // namespace engine

namespace app {

/// Starts decoding the built-in pictures the splash and the main menu show, on threads of their
/// own, before the window opens: the game's decodes of them then find the pixels ready.
void decodeStartupPicturesAhead();
/// Lets go of start-up pictures decoded ahead that the game did not take (the run ended first).
void dropStartupPictures();
/// THE place where the game plugs into the program: makes the root display object the engine
/// shows (and hands the game whatever it needs from the options: seed, save folder, install
/// folder, services switched off, the window for links and the back key). Called once, after the
/// engine exists and before it starts. `window` is nullptr when headless.
std::shared_ptr<engine::DisplayObject> createGameRoot(engine::Engine& engine, const Options& options,
                                                      SDL_Window* window);
/// Called once after the last frame (also when the run ends by an error), while the engine
/// still exists: the game lets go of everything it keeps (sessions, services, saved store), so
/// nothing of it outlives the engine, the window or SDL.
void endGame();
/// True once the game asked to quit (the back key on the main menu, the quit button): the loop
/// ends at that frame and writes nothing more.
bool gameQuitRequested();
/// Offers a finger (stage coordinates) to the game's window layer (splash, pause buttons) before
/// the engine; true when the layer took it, and then the engine must not get it.
bool windowLayerTakesTouch(int touchId, engine::TouchPhase phase, engine::Point position);
/// Where the desktop's second finger (Space, the right button) goes down, given the pointer: in
/// play, on the open field above every steering area, so that it fires as a thumb's tap does
/// while the mouse steers; elsewhere under the pointer.
engine::Point secondFingerSpot(engine::Point pointer);
/// Draws the game's window layer over the frame being drawn; `view` maps stage to target pixels.
void drawWindowLayer(engine::RenderSupport& support, const engine::Matrix& view);

} // namespace app
