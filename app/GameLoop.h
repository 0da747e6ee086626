#pragma once

#include "Options.h"

namespace app {

/// Runs the program: makes the window (or the headless stand-in), the backends, the engine and
/// the game root, then steps frames until the window closes or the last frame is done.
/// Headless: frames are stepped as fast as they go, each load step waiting for its picture (the
/// same run gives the same pictures). Windowed: fixed 1/60 s logic frames against the clock,
/// catching up at most 4 frames, drawing once per loop; pictures come over frames, none waits.
/// Every finger goes to the game's window layer first (the pause buttons take taps while the
/// engine is stopped); each picture is the engine's stage with the window layer above it.
/// The run ends in the frame in which the game asks to quit; nothing of it is written.
/// Screenshots and dumps are written after their frame's logic. Returns the exit code; throws
/// std::runtime_error for a bad input script, a missing install folder or a failed write.
int runGame(const Options& options);

} // namespace app
