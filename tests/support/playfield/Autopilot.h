#pragma once
// A test-only pilot for whole levels in simulated time: it steers the ship under the nearest
// enemy, fires at the fire interval, drops and sets off a bomb when the screen is crowded, and
// (when asked) keeps the lives up so that no run ends. Nothing of it is part of the game.

#include <functional>

namespace engine {
class DisplayObject;
}
class AStage;

namespace playfield {

class Autopilot {
public:
    bool keepLivesUp = true;
    int livesFloor = 3;
    float speedPerFrame = 14.f; ///< pixels the ship may move in one frame
    int crowd = 6;              ///< enemies on screen that make it bomb
    /// A target aimed at before any enemy while it answers one: a level's own target that is in
    /// no squadron (an open fortress body). Unset, or nullptr: the nearest enemy.
    std::function<const engine::DisplayObject*(AStage&)> firstTarget;

    /// One frame of piloting; call before the engine advances.
    void step();

    int bombsUsed = 0;

private:
    long _frames = 0;
    long _lastShot = -1000;
    long _bombAt = -1000;
};

} // namespace playfield
