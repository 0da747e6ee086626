#pragma once

#include "game/view/game/stage/LevelRouting.h"

#include <functional>
#include <memory>
#include <string>

class AEnemy;

/// The row of data that makes one meteor shower level.
struct MeteorShowerSettings {
    std::string levelId;
    double fireInterval = 0.5;
    int enemiesNumber = 100; ///< more than a shower spawns: kills never complete the level
    std::string meteoriteKind;
    std::function<std::shared_ptr<AEnemy>()> nextMeteorite;
    unsigned int meteoritePool = 40;
    bool (*isPoolBuilt)(const std::string& kind) = nullptr;
    void (*buildPool)(const std::string& kind, unsigned int n) = nullptr;
    unsigned int bonusPopups = 4, crystals = 10;
    int lastSpawnSecond = 15;     ///< primary spawns on every tick while `seconds` <= this
    int primarySpawnsPerTick = 1; ///< each schedules its own follow-up
    double followUpMin = 1.0, followUpMax = 2.0;
    double aimedChance = 0.5; ///< a follow-up starts above the ship
    int normalPoints = 50;
    int bonusPoints = 100;
    std::string bonusShell = "SHELL_2";
    int rampageSecond = 18, rampageKills = 20, rampagePoints = 100;
    int completionSecond = 19;
    int fallbackAfter = 25; ///< completion asked on every tick after this second
    LevelRouting routing;
};
