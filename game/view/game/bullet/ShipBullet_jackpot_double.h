#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the jackpot double shot, a piercing pair.
class ShipBullet_jackpot_double : public PlayerBullet {
public:
    ShipBullet_jackpot_double() : PlayerBullet({"bullet-ship-super", 20.f, 80.f, 0, true}) {}
};
