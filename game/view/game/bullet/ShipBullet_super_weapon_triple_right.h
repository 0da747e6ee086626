#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the super-weapon right diagonal.
class ShipBullet_super_weapon_triple_right : public PlayerBullet {
public:
    ShipBullet_super_weapon_triple_right() : PlayerBullet({"bullet-super-weapon-2", 50.f, -1.f, 1, false}) {}
};
