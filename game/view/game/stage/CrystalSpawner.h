#pragma once

#include "game/view/game/ASpawner.h"

#include "engine/geom/Point.h"

/// Drops crystals from the global pool onto the stage's middle layer.
class CrystalSpawner : public ASpawner {
public:
    using ASpawner::ASpawner;
    void spawn(engine::Point point);
};
