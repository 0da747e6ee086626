#pragma once

#include "engine/geom/Rect.h"

#include <memory>
#include <string>
#include <string_view>

class AEnemy;
class AStage;
class PoolObject;
struct StateScore;

/// The hit rules every level's collision pass shares.
struct LevelHits {
    /// An enemy bullet on the ship (not already hit): the bullet is parked; the force field takes
    /// it, else the armour, else a life. True when the bullet met the ship.
    static bool enemyBulletOnShip(AStage& stage, PoolObject& bullet, const engine::Rect& bounds);
    /// A hazard that meets the ship by its own test (a bomb's blast), by the enemy-bullet rule:
    /// the force field takes it, else the armour, else a life. False when the ship was already
    /// hit (or there is none), and nothing happens then.
    static bool hazardOnShip(AStage& stage);
    /// The state score of a player-bullet kill: the points of the look the enemy shows now (read
    /// before the kill changes it); a bonus look parks it without explosion. Adds the points and
    /// redraws the score counter. Answers the points.
    static int scoreByState(AStage& stage, const std::shared_ptr<AEnemy>& enemy, const StateScore& table);
    /// The hit box of an object in stage coordinates (its bounds when it has none).
    static engine::Rect hitBox(const PoolObject& object);
    /// Adds points to the run's score and redraws the counter.
    static void addScore(int points);
    /// The rampage earned: its sound, `points` added to the score and the rampage's awards.
    static void awardRampage(AStage& stage, int points);
    /// The pooled bonus popup `shell` with `points` at the enemy's top right corner, on the
    /// stage's top layer.
    static void popupAtTopRight(AStage& stage, const AEnemy& enemy, const std::string& shell, int points);
    /// The same at the middle of the enemy's top edge (half its displayed width).
    static void popupAtTopCentre(AStage& stage, const AEnemy& enemy, const std::string& shell, int points);
    /// Plays a sound of the global art (the view kit's `playSound`; kept for the squadron levels).
    /// The name is looked up as it stands: no string is made for it.
    static void play(std::string_view sound, float volume = 1.f);
};
