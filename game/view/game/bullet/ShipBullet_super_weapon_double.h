#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the super-weapon double shot, a pair.
class ShipBullet_super_weapon_double : public PlayerBullet {
public:
    ShipBullet_super_weapon_double() : PlayerBullet({"bullet-super-weapon-2", 50.f, 50.f, 0, false}) {}
};
