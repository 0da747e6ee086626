#pragma once

#include "game/view/game/PoolObject.h"

#include <string>

class PlanetLooks;

/// A planet's enemy bullet: one look "patrol" from the planet's art, no hit box (levels test its
/// own bounds), and a straight fall of two screen heights in `speed` x 2 seconds on the bullets
/// scheduler. Not a player bullet (`ABullet`), which is how the collision passes tell them apart.
class PlanetEnemyBullet : public PoolObject {
public:
    /// Starts the flight from the unfreeze point. A bullet handed out again while it still flies
    /// starts this one new flight and stands once in the bullet collection.
    void unfreeze() override;
    /// Parks the bullet and takes it out of the stage's bullet collection.
    void freeze() override;
    /// The class-wide flight time per screen height, in seconds.
    virtual double speed() const = 0;

protected:
    /// `kind`: the bullet kind (`ModelLocator::BULLET_...`); the look is `texture` of `looks`,
    /// `heightUnits` high.
    PlanetEnemyBullet(const PlanetLooks& looks, const std::string& kind, const std::string& texture,
                      float heightUnits);
};
