#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the jackpot single shot, piercing once.
class ShipBullet_jackpot : public PlayerBullet {
public:
    ShipBullet_jackpot() : PlayerBullet({"bullet-ship-super", 20.f, -1.f, 0, true}) {}
};
