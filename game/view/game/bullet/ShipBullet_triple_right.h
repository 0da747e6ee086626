#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the right diagonal of the triple shot.
class ShipBullet_triple_right : public PlayerBullet {
public:
    ShipBullet_triple_right() : PlayerBullet({"bullet-ship", 10.f, -1.f, 1, false}) {}
};
