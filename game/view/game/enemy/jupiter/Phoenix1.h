#pragma once

#include "game/view/game/enemy/PhoenixEnemy.h"

/// The phoenix of Jupiter level 1: the "phoenix1-" looks, the seven phoenix attack
/// paths with `WIDTH` 148, the Jupiter bullet by the fire-on-state rule (0.5 on "rotation-swoop",
/// 0.2 on "boost-right", a second shot 0.3 s later with 0.5), a crystal with chance 0.1.
class Phoenix1 : public PhoenixEnemy {
public:
    static constexpr int WIDTH = 148;
    static constexpr int HEIGHT = 140;
    static constexpr double DROP_RATE = 0.1;

    Phoenix1();
};
