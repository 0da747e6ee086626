#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the double shot, a pair.
class ShipBullet_double : public PlayerBullet {
public:
    ShipBullet_double() : PlayerBullet({"bullet-ship", 10.f, 90.f, 0, false}) {}
};
