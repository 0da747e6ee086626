#pragma once

#include "game/view/game/PoolObject.h"

#include <string>

class ASpawner;

/// What coins, crystals and upgrade pickups share: one look with a 160 x 100 unit hit box
/// centred on it, a fall of one screen height ending in the park, and the magnet flight to the
/// ship (re-aimed every frame on the stage scheduler) for coins and crystals.
class Pickup : public PoolObject {
public:
    static constexpr double MAGNET_TIME = 0.5;

    void freeze() override;
    /// One re-aim of the magnet flight.
    void advanceTime(double seconds) override;

protected:
    /// Sizes the object by `look` and adds it under `lookName` with the hit box.
    void setLook(const std::string& lookName, std::shared_ptr<engine::DisplayObject> look);
    /// Falls one screen height in `seconds` on the stage scheduler, then parks.
    void startFall(double seconds);
    /// Puts the pickup on the stage scheduler, which re-aims it at the ship every frame.
    void startMagnet();
    /// The spawner whose collection holds this kind (none when no stage exists).
    virtual ASpawner* ownSpawner() const = 0;
};
