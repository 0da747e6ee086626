#pragma once

#include "game/vo/ChestRecord.h"
#include "platform/StoreValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class KeyValueStore;
}

/// The only code that touches the saved store "PHOENIX". Static operations, one reader and one
/// writer (or updater) per key; every write is committed before it returns, every read is answered
/// from memory.
///
/// Absent keys are answered by the reader's kind: default-storing (store the default, answer it),
/// plain (answer the default, store nothing) or one-shot (store true, answer false). A stored value
/// of the wrong type or outside the key's allowed values is treated as absent, so a hand-edited or
/// damaged store never crashes the game and never leaves it stuck.
class SharedObjectModel {
public:
    /// Opens (or creates) the store in `folder`; replaces any store opened before.
    static void open(const std::filesystem::path& folder);
    /// Uses an already opened store (tests share one between "launches").
    static void use(std::shared_ptr<platform::KeyValueStore> store);
    /// The store in use. Throws std::logic_error when none was opened: a programming error.
    static platform::KeyValueStore& store();
    static bool isOpen();
    /// Drops the store (tests; the next launch opens it again).
    static void close();
    /// Makes room, outside play (a level being built), for what play writes: spare entries for
    /// keys the store does not hold yet and room for kChestRoom more chests, so that neither a
    /// first write of a key nor an awarded chest takes the heap in a frame.
    static void reserveForPlay();
    /// Chests play can award after reserveForPlay() without the heap.
    static constexpr std::size_t kChestRoom = 16;

    // Settings, story and ship
    static std::string getOptionControl();
    static void setOptionControl(const std::string& scheme);
    static std::string getCurrentPlanet();
    static void setCurrentPlanet(const std::string& planet);
    static std::string get_current_ship();
    static void set_current_ship(const std::string& ship);
    static bool isIntroPlayed();
    static void setIntroPlayed(bool value);

    // Counts, coins and scores
    static std::int32_t getRunCount();
    static void setRunCount();
    static std::int32_t get_coins();
    static void update_coins(std::int32_t amount);
    static void updateScore(std::int32_t score);
    static void updateScoreEndless(std::int32_t score);

    // Installed-card flags
    static bool is_double_coins();
    static void set_double_coins(bool value);
    static bool is_double_crystals();
    static void set_double_crystals(bool value);
    static bool is_double_score();
    static void set_double_score(bool value);
    static bool is_extra_forcefield();
    static void set_extra_forcefield(bool value);
    static bool is_extra_life();
    static void set_extra_life(bool value);
    static bool is_extra_time();
    static void set_extra_time(bool value);
    static bool is_full_control();
    static void set_full_control(bool value);
    static bool is_magnetic();
    static void set_magnetic(bool value);
    static bool is_permanent_autofire();
    static void set_permanent_autofire(bool value);
    static bool is_super_weapon_after_update();
    static void set_super_weapon_after_update(bool value);
    static bool is_super_speed_after_update();
    static void set_super_speed_after_update(bool value);
    static bool is_armor_after_update();
    static void set_armor_after_update(bool value);

    // Per-launch flag
    static bool is_super_weapon();
    static void set_super_weapon(bool value);

    // Unlocks
    static bool is_Mars_reveal();
    static void set_Mars_reveal();
    static bool is_Jupiter_reveal();
    static void set_Jupiter_reveal();
    static bool is_Saturn_reveal();
    static void set_Saturn_reveal();
    static bool is_Uranus_reveal();
    static void set_Uranus_reveal();
    static bool is_Neptune_reveal();
    static void set_Neptune_reveal();
    static bool isArtifact_1_reveal();
    static void setArtifact_1_reveal(bool value);
    static bool isArtifact_2_reveal();
    static void setArtifact_2_reveal(bool value);
    static bool isArtifact_3_reveal();
    static void setArtifact_3_reveal(bool value);
    static bool is_supership_reveal();
    static void set_supership_reveal();
    static bool is_chest_awarded_from_complete_earth();
    static void set_chest_awarded_from_complete_earth(bool value);
    static bool is_chest_awarded_from_complete_mars();
    static void set_chest_awarded_from_complete_mars(bool value);
    static bool is_chest_awarded_from_complete_jupiter();
    static void set_chest_awarded_from_complete_jupiter(bool value);
    static bool is_chest_awarded_from_complete_saturn();
    static void set_chest_awarded_from_complete_saturn(bool value);
    static bool is_chest_awarded_from_complete_uranus();
    static void set_chest_awarded_from_complete_uranus(bool value);
    static bool is_chest_awarded_from_complete_neptune();
    static void set_chest_awarded_from_complete_neptune(bool value);

    // Hints (one-shot: the first query answers false and remembers the hint as shown)
    static bool isControlHint_tilt_showed();
    static void setControlHint_tilt_showed();
    static bool isControlHint_joystick_showed();
    static void setControlHint_joystick_showed();
    static bool isControlHint_follow_showed();
    static void setControlHint_follow_showed();
    static bool is_how_to_use_bomb_showed();
    static void set_how_to_use_bomb_showed();

    // First-card tutorial
    static bool is_first_chest_awarded();
    static void set_first_chest_awarded();
    static bool is_htp_first_chest_first_card_step_1_viewed();
    static void set_htp_first_chest_first_card_step_1_viewed();
    static bool is_htp_first_chest_first_card_step_2_viewed();
    static void set_htp_first_chest_first_card_step_2_viewed();
    static bool is_htp_first_chest_first_card_step_3_viewed();
    static void set_htp_first_chest_first_card_step_3_viewed();
    static bool is_htp_first_chest_first_card_step_4_viewed();
    static void set_htp_first_chest_first_card_step_4_viewed();

    // Station slots: a card kind, or none for an empty slot
    static std::optional<std::string> get_card_on_slot_1();
    static std::optional<std::string> get_card_on_slot_2();
    static std::optional<std::string> get_card_on_slot_3();
    static std::optional<std::string> get_card_on_slot_4();
    static std::optional<std::string> get_card_on_slot_5();
    static void insert_card_to_slot_1(const std::string& card);
    static void insert_card_to_slot_2(const std::string& card);
    static void insert_card_to_slot_3(const std::string& card);
    static void insert_card_to_slot_4(const std::string& card);
    static void insert_card_to_slot_5(const std::string& card);
    static bool is_slot_2_unlocked();
    static void set_slot_2_unlocked();
    static bool is_slot_3_unlocked();
    static void set_slot_3_unlocked();
    static bool is_slot_4_unlocked();
    static void set_slot_4_unlocked();
    static bool is_slot_5_unlocked();
    static void set_slot_5_unlocked();

    // Collections
    /// The owned card kinds, each once, in order of first award.
    static std::vector<std::string> get_singleplayer_cards_collection();
    static void award_singleplayer_card(const std::string& card);
    /// Takes a kind out of the owned cards again (a card sold in the chest opening that drew it).
    static void remove_singleplayer_card(const std::string& card);
    /// The saved chests, oldest first.
    static ChestList get_chests_collection();
    static void award_chest(std::string_view kind, std::string_view id, bool ready = false,
                            double openAt = 0.0);
    /// Awards a chest under a new id of kChestIdLength letters and digits, drawn as
    /// MathUtils::generateRandomString draws one, without the heap (chests are won in play).
    static void award_new_chest(std::string_view kind, bool ready = false, double openAt = 0.0);
    static constexpr std::size_t kChestIdLength = 20;
    /// Removes every chest whose id equals `id`.
    static void open_chest(const std::string& id);
};
