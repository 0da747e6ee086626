#pragma once

#include "game/view/game/bullet/ABullet.h"

#include <string>

/// The shared body of the twelve player bullet classes: one look "normal" (an image, or a pair
/// of images side by side), a 0.4 s linear flight to just above the top edge on the bullets
/// scheduler, straight or half a screen width to one side.
class PlayerBullet : public ABullet {
public:
    /// The flight time in seconds (a duration, not a speed).
    static constexpr double SPEED = 0.4;

    struct Look {
        const char* texture; ///< image of one bullet
        float width;         ///< width of one image, design units
        float pairGap;       ///< < 0: a single image; else the gap of a pair, unscaled
        int sideways;        ///< -1 left, +1 right, 0 straight
        bool pierces;        ///< jackpot bullets: pierce once
    };

    explicit PlayerBullet(const Look& look);
    /// Places the bullet at its spawn point, shows "normal" and starts the flight.
    void unfreeze() override;

private:
    int _sideways;
};
