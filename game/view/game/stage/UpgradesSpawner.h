#pragma once

#include "game/view/game/ASpawner.h"

#include "engine/geom/Point.h"

#include <string>

/// Drops the endless mode's upgrade pickups; at most two are in play at once.
class UpgradesSpawner : public ASpawner {
public:
    static constexpr std::size_t MAX_IN_PLAY = 2;

    using ASpawner::ASpawner;
    void spawn(const std::string& kind, engine::Point point);
};
