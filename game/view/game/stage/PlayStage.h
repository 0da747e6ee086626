#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Juggler;
}
class AEnemy;
class BombExplosion;
class BulletSpawner;
class CoinsSpawner;
class CrystalSpawner;
class Ship;
class ShipBomb;
class UpgradesSpawner;

/// What the pieces in play (enemies, bullets, pickups, the ship) see of the level they fly in:
/// the three stage schedulers, the ship and the four spawners, and the few calls they make back.
/// `AStage` is the one that implements it; the pieces include this and not the whole level.
class PlayStage : public engine::Sprite {
public:
    ~PlayStage() override = default;

    /// Made with the level's base in AStage.cpp, so that they are enrolled in the class-wide
    /// list in the order they always were; named `AStage::STAGE_JUGGLER` and so on where used.
    static const std::shared_ptr<engine::Juggler> STAGE_JUGGLER;
    static const std::shared_ptr<engine::Juggler> ENEMIES_JUGGLER;
    static const std::shared_ptr<engine::Juggler> BULLETS_JUGGLER;

    /// A kill of `enemy` to count; `bonus` when it was a bonus kill.
    virtual void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) = 0;
    /// The stage takes `enemy` out of its squadron.
    virtual void removeEnemy(const AEnemy* enemy) = 0;
    /// `enemy` is back in its squadron's formation, at its slot.
    virtual void returnToSquadron(const std::shared_ptr<AEnemy>& enemy) = 0;
    /// The fortress's armour and magnetic field keep their state across a reload.
    virtual void saveFortressArmorState(const std::string& column, const std::string& state) = 0;
    virtual void saveMagneticFieldState(const std::string& segment, const std::string& state) = 0;
    /// The jackpot's bonus score over `enemy`.
    virtual void showJackpotBonusScore(const AEnemy& enemy) = 0;
    /// The ship's bomb in flight, and its blast over the squadrons.
    virtual void setUpFlyingBomb(const std::shared_ptr<ShipBomb>& bomb) = 0;
    virtual void checkBombArea(BombExplosion& blast) = 0;
    /// A hazard (a blast, a fall) reached the ship: the shield or the armour takes it, or the
    /// ship is hit.
    virtual void hazardOnShip() = 0;

    std::shared_ptr<Ship> ship;
    std::shared_ptr<BulletSpawner> bulletSpawner;
    std::shared_ptr<CrystalSpawner> crystalSpawner;
    std::shared_ptr<UpgradesSpawner> upgradesSpawner;
    std::shared_ptr<CoinsSpawner> coinsSpawner;
    std::shared_ptr<ShipBomb> _flyingBomb;
    bool isShieldActive = false;
    bool isEndless = false;
};
