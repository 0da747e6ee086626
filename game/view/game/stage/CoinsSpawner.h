#pragma once

#include "game/view/game/ASpawner.h"

#include "engine/geom/Point.h"

/// Drops coins from the global pool onto the stage's middle layer.
class CoinsSpawner : public ASpawner {
public:
    using ASpawner::ASpawner;
    void spawn(engine::Point point);
};
