#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the left diagonal of the triple shot.
class ShipBullet_triple_left : public PlayerBullet {
public:
    ShipBullet_triple_left() : PlayerBullet({"bullet-ship", 10.f, -1.f, -1, false}) {}
};
