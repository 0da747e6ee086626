#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the single shot.
class ShipBullet : public PlayerBullet {
public:
    ShipBullet() : PlayerBullet({"bullet-ship", 10.f, -1.f, 0, false}) {}
};
