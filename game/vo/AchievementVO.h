/*
 * Supplies the fixed list of 27 achievement setting names, 12 of them for cards, as one shared
 * read-only vector.
 */
#pragma once

#include <string>
#include <vector>

/// The game's achievements: the settings.json key of each (its value is the games service's id).
/// The program does not start while one is missing from the settings.
class AchievementVO {
public:
    // The vector is built on the first call and lives until the program ends, so callers may keep
    // the reference. Being local to the function, it is also ready when another static object's
    // initialiser asks for it. The entries are in alphabetical order, but a lookup by position
    // would shift whenever a key is inserted.
    static const std::vector<std::string>& settingKeys() {
        static const std::vector<std::string> keys = {
            "ACHIEVEMENT_ANCIENT_SHIP",
            "ACHIEVEMENT_ASTEROIDS",
            "ACHIEVEMENT_BOSS_JUPITER",
            "ACHIEVEMENT_BOSS_SATURN",
            "ACHIEVEMENT_CARD_DOUBLE_COINS",
            "ACHIEVEMENT_CARD_DOUBLE_CRYSTALS",
            "ACHIEVEMENT_CARD_DOUBLE_SCORE",
            "ACHIEVEMENT_CARD_EXTRA_FORCEFIELD",
            "ACHIEVEMENT_CARD_EXTRA_LIFE",
            "ACHIEVEMENT_CARD_EXTRA_SPEED",
            "ACHIEVEMENT_CARD_EXTRA_TIME",
            "ACHIEVEMENT_CARD_FULL_CONTROL",
            "ACHIEVEMENT_CARD_MAGNETIC",
            "ACHIEVEMENT_CARD_PERMANENT_AUTOFIRE",
            "ACHIEVEMENT_CARD_SHIP_SHIELD",
            "ACHIEVEMENT_CARD_SUPER_WEAPON",
            "ACHIEVEMENT_FIRST_BONUS_SHELL",
            "ACHIEVEMENT_FIRST_JACKPOT",
            "ACHIEVEMENT_FORTRESS_DESTROYED",
            "ACHIEVEMENT_MEMORY",
            "ACHIEVEMENT_REACH_JUPITER",
            "ACHIEVEMENT_REACH_MARS",
            "ACHIEVEMENT_REACH_NEPTUNE",
            "ACHIEVEMENT_REACH_SATURN",
            "ACHIEVEMENT_REACH_URANUS",
            "ACHIEVEMENT_SCORE_3000",
            "ACHIEVEMENT_SHOOTER",
        };
        return keys;
    }
};
