#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the super-weapon left diagonal.
class ShipBullet_super_weapon_triple_left : public PlayerBullet {
public:
    ShipBullet_super_weapon_triple_left() : PlayerBullet({"bullet-super-weapon-2", 50.f, -1.f, -1, false}) {}
};
