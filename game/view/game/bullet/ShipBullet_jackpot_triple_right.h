#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the jackpot right diagonal, piercing once.
class ShipBullet_jackpot_triple_right : public PlayerBullet {
public:
    ShipBullet_jackpot_triple_right() : PlayerBullet({"bullet-ship-super", 20.f, -1.f, 1, true}) {}
};
