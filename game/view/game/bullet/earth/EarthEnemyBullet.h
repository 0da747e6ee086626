#pragma once

#include "game/view/game/PoolObject.h"

#include <string>

namespace earth {

/// An Earth enemy bullet: one look "patrol", no hit box (levels test its own bounds), and a
/// straight fall of two screen heights in `speed` x 2 seconds on the bullets scheduler.
/// Not a player bullet (`ABullet`), which is how the collision passes tell them apart.
class EarthEnemyBullet : public PoolObject {
public:
    /// Starts the flight from the unfreeze point. A bullet handed out again while it still flies
    /// starts this one new flight and stands once in the bullet collection.
    void unfreeze() override;
    /// Parks the bullet and takes it out of the stage's bullet collection.
    void freeze() override;
    /// The class-wide flight time per screen height, in seconds.
    virtual double speed() const = 0;

protected:
    EarthEnemyBullet(const std::string& kind, const std::string& texture, float heightUnits);
};

} // namespace earth
