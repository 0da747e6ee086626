#pragma once

#include "game/view/game/PoolObject.h"

#include <string>

/// The player's ship: one pooled object for the whole application run, with the looks of the
/// three ships and one movement operation per steering scheme. Tested with its whole bounds.
class Ship : public PoolObject {
public:
    inline static const std::string SHIP_1 = "SHIP_1";
    inline static const std::string SHIP_2 = "SHIP_2";
    inline static const std::string SHIP_3 = "SHIP_3";

    Ship();

    /// Tilt: x decreases by accelerationX x 500 units, clamped to 0 .. W - ship width.
    void updatePosition(double accelerationX);
    /// Joystick: "left" or "right" restarts a 3 s move of one screen width; anything else stops.
    void updateFromJoystick(const std::string& direction);
    /// Finger: centred on the finger in x (no clamp).
    void updateFromFinger(float fingerX);
    /// Finger with full control: also y, two ship heights above the finger.
    void updateFromFinger_full(float fingerX, float fingerY);

    /// Width of the look shown for the saved ship `savedShip`.
    float lookWidth(const std::string& savedShip) const;

private:
    bool steeringBlocked() const;
    std::shared_ptr<engine::Tween> _moveTween;
};
