/*
 * Gathers the names under which progress is saved, as string constants grouped by the part of the
 * game they serve. They carry no logic, but several belong together: the tutorial steps form a
 * sequence, and each slot that can be bought has both a card key and an unlock key. Being inline,
 * they have one definition shared by the sources that include the header.
 */
#pragma once

#include <string>

/// The saved store's name and every key it holds. Each key's text equals its constant's name and
/// is part of the saved format: never rename one.
class SharedObjectVO {
public:
    // Names the store itself; the constants after it are keys inside that store.
    inline static const std::string PHOENIX = "PHOENIX";

    // Settings, story and ship
    inline static const std::string CONTROL = "CONTROL";
    inline static const std::string CURRENT_PLANET = "CURRENT_PLANET";
    inline static const std::string CURRENT_SHIP = "CURRENT_SHIP";
    inline static const std::string IS_INTRO_PLAYED = "IS_INTRO_PLAYED";

    // Counts, coins and scores
    inline static const std::string RUN_COUNT = "RUN_COUNT";
    inline static const std::string COINS = "COINS";
    inline static const std::string SCORE = "SCORE";
    inline static const std::string SCORE_ENDLESS = "SCORE_ENDLESS";

    // Installed-card flags (nine keyed by their card kind, three by an older name)
    inline static const std::string CARD_SIN_DOUBLE_COINS = "CARD_SIN_DOUBLE_COINS";
    inline static const std::string CARD_SIN_DOUBLE_CRYSTALS = "CARD_SIN_DOUBLE_CRYSTALS";
    inline static const std::string CARD_SIN_DOUBLE_SCORE = "CARD_SIN_DOUBLE_SCORE";
    inline static const std::string CARD_SIN_EXTRA_FORCEFIELD = "CARD_SIN_EXTRA_FORCEFIELD";
    inline static const std::string CARD_SIN_EXTRA_LIFE = "CARD_SIN_EXTRA_LIFE";
    inline static const std::string CARD_SIN_EXTRA_TIME = "CARD_SIN_EXTRA_TIME";
    inline static const std::string CARD_SIN_FULL_CONTROL = "CARD_SIN_FULL_CONTROL";
    inline static const std::string CARD_SIN_MAGNETIC = "CARD_SIN_MAGNETIC";
    inline static const std::string CARD_SIN_PERMANENT_AUTOFIRE = "CARD_SIN_PERMANENT_AUTOFIRE";
    // Differs from IS_SUPER_WEAPON further down by its suffix alone. The two are separate saved
    // entries, so using one in place of the other would read or write the wrong flag without a
    // compile error.
    inline static const std::string IS_SUPER_WEAPON_AFTER_UPDATE = "IS_SUPER_WEAPON_AFTER_UPDATE";
    inline static const std::string IS_SUPER_SPEED_AFTER_UPDATE = "IS_SUPER_SPEED_AFTER_UPDATE";
    inline static const std::string IS_ARMOR_AFTER_UPDATE = "IS_ARMOR_AFTER_UPDATE";

    // Per-launch flag
    inline static const std::string IS_SUPER_WEAPON = "IS_SUPER_WEAPON";

    // Unlocks
    inline static const std::string IS_MARS_REVEAL = "IS_MARS_REVEAL";
    // The planet reveals run from Mars to Neptune and have no entry for Earth, while the chest
    // awards below do include Earth: five keys against six.
    inline static const std::string IS_JUPITER_REVEAL = "IS_JUPITER_REVEAL";
    inline static const std::string IS_SATURN_REVEAL = "IS_SATURN_REVEAL";
    inline static const std::string IS_URANUS_REVEAL = "IS_URANUS_REVEAL";
    inline static const std::string IS_NEPTUNE_REVEAL = "IS_NEPTUNE_REVEAL";
    inline static const std::string IS_ARTIFACT_1_REVEAL = "IS_ARTIFACT_1_REVEAL";
    inline static const std::string IS_ARTIFACT_2_REVEAL = "IS_ARTIFACT_2_REVEAL";
    inline static const std::string IS_ARTIFACT_3_REVEAL = "IS_ARTIFACT_3_REVEAL";
    inline static const std::string IS_SUPERSHIP_REVEAL = "IS_SUPERSHIP_REVEAL";
    inline static const std::string IS_CHEST_AWARDED_FROM_COMPLETE_EARTH =
        "IS_CHEST_AWARDED_FROM_COMPLETE_EARTH";
    inline static const std::string IS_CHEST_AWARDED_FROM_COMPLETE_MARS =
        "IS_CHEST_AWARDED_FROM_COMPLETE_MARS";
    inline static const std::string IS_CHEST_AWARDED_FROM_COMPLETE_JUPITER =
        "IS_CHEST_AWARDED_FROM_COMPLETE_JUPITER";
    inline static const std::string IS_CHEST_AWARDED_FROM_COMPLETE_SATURN =
        "IS_CHEST_AWARDED_FROM_COMPLETE_SATURN";
    inline static const std::string IS_CHEST_AWARDED_FROM_COMPLETE_URANUS =
        "IS_CHEST_AWARDED_FROM_COMPLETE_URANUS";
    inline static const std::string IS_CHEST_AWARDED_FROM_COMPLETE_NEPTUNE =
        "IS_CHEST_AWARDED_FROM_COMPLETE_NEPTUNE";

    // Hints and the first-card tutorial
    inline static const std::string IS_HINT_CONTROL_TILT_SHOWED = "IS_HINT_CONTROL_TILT_SHOWED";
    inline static const std::string IS_HINT_CONTROL_JOYSTICK_SHOWED = "IS_HINT_CONTROL_JOYSTICK_SHOWED";
    inline static const std::string IS_HINT_CONTROL_FOLLOW_SHOWED = "IS_HINT_CONTROL_FOLLOW_SHOWED";
    inline static const std::string IS_HOW_TO_USE_BOMB_SHOWED = "IS_HOW_TO_USE_BOMB_SHOWED";
    inline static const std::string IS_FIRST_CHEST_AWARDED = "IS_FIRST_CHEST_AWARDED";
    // The four steps are stored as separate flags, not as a counter. The station sets step 3 when
    // it opens with step 2 seen, shows its pointing hand while steps 1 to 3 are seen and step 4 is
    // not, and sets step 4 at the first install.
    inline static const std::string IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_1_VIEWED =
        "IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_1_VIEWED";
    inline static const std::string IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_2_VIEWED =
        "IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_2_VIEWED";
    inline static const std::string IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_3_VIEWED =
        "IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_3_VIEWED";
    inline static const std::string IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_4_VIEWED =
        "IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_4_VIEWED";

    // Station and collections
    inline static const std::string SLOT_1_CARD = "SLOT_1_CARD";
    // The slot number is part of the key, so a sixth slot would need a new card key and a new
    // unlock key as well as new entries in the station's slot tables.
    inline static const std::string SLOT_2_CARD = "SLOT_2_CARD";
    inline static const std::string SLOT_3_CARD = "SLOT_3_CARD";
    inline static const std::string SLOT_4_CARD = "SLOT_4_CARD";
    inline static const std::string SLOT_5_CARD = "SLOT_5_CARD";
    // Unlock keys begin at slot 2 because the station treats slot 1 as open without asking the
    // store.
    inline static const std::string IS_SLOT_2_UNLOCKED = "IS_SLOT_2_UNLOCKED";
    inline static const std::string IS_SLOT_3_UNLOCKED = "IS_SLOT_3_UNLOCKED";
    inline static const std::string IS_SLOT_4_UNLOCKED = "IS_SLOT_4_UNLOCKED";
    inline static const std::string IS_SLOT_5_UNLOCKED = "IS_SLOT_5_UNLOCKED";
    // May overlap with the slot keys: installing a card in the station does not take it out of
    // this collection, and the list there leaves out kinds that are found in a slot. Code that
    // counts owned cards should not add the two together.
    inline static const std::string SINGLEPLAYER_CARDS_COLLECTION = "SINGLEPLAYER_CARDS_COLLECTION";
    inline static const std::string CHEST_COLLECTION = "CHEST_COLLECTION";
};
