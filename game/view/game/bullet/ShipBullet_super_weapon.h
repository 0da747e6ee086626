#pragma once

#include "game/view/game/bullet/PlayerBullet.h"

/// Player bullet: the super-weapon single shot.
class ShipBullet_super_weapon : public PlayerBullet {
public:
    ShipBullet_super_weapon() : PlayerBullet({"bullet-super-weapon-2", 50.f, -1.f, 0, false}) {}
};
