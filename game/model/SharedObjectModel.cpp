#include "game/model/SharedObjectModel.h"

#include "engine/core/Log.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/vo/SharedObjectVO.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

using VO = SharedObjectVO;

std::shared_ptr<platform::KeyValueStore> g_store;

enum class Read { DefaultStoring, Plain, OneShot };

/// Keys already reported as holding a value outside what they allow, in the store in use.
std::set<std::string> g_reported;

/// Logs once per key and opened store that a stored value is outside what the key allows.
void reportInvalid(const std::string& key, const std::string& what) {
    if (g_reported.insert(key).second)
        engine::Log::write("platform",
                           VO::PHOENIX + ": key \"" + key + "\" holds " + what + "; it reads as absent");
}

void write(const std::string& key, platform::StoreValue value) {
    // A failed commit is logged by the store, which keeps the value and retries with the next write.
    (void)SharedObjectModel::store().set(key, std::move(value));
}

bool readFlag(const std::string& key, Read kind) {
    auto& s = SharedObjectModel::store();
    if (auto v = s.getBool(key))
        return *v;
    switch (kind) {
    case Read::DefaultStoring:
        write(key, false);
        return false;
    case Read::OneShot:
        write(key, true);
        return false;
    case Read::Plain:
        return false;
    }
    return false;
}

/// A text key whose value must pass `valid`; anything else is treated as absent.
std::string readText(const std::string& key, const std::string& fallback,
                     const std::function<bool(const std::string&)>& valid) {
    auto& s = SharedObjectModel::store();
    if (auto v = s.getText(key)) {
        if (valid(*v))
            return *v;
        reportInvalid(key, "\"" + *v + "\"");
    }
    write(key, fallback);
    return fallback;
}

/// A saved counter: a stored value below `min` (a hand-edited or damaged store; no play path
/// stores one) reads as absent, so it never becomes a debt the player cannot pay off.
/// Values beyond 32 bits never load at all (the store reads them as absent).
std::optional<std::int32_t> readCounter(const std::string& key, std::int32_t min, const char* what) {
    auto v = SharedObjectModel::store().getInt(key);
    if (v && *v < min) {
        reportInvalid(key, std::to_string(*v) + ", " + what);
        v.reset();
    }
    return v;
}

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void keepMaximum(const std::string& key, std::int32_t score) {
    auto stored = readCounter(key, 0, "not a score");
    write(key, stored && *stored >= score ? *stored : score);
}

bool isShip(const std::string& v) {
    return v == "SHIP_1" || v == "SHIP_2" || v == "SHIP_3";
}

bool isValidChest(const ChestRecord& c) {
    return (c.kind == "silver" || c.kind == "card") && !c.id.empty() && std::isfinite(c.openAt);
}

/// The saved chests as stored, malformed records included; absent when the key holds no chest list.
std::optional<ChestList> readChests() {
    auto document = SharedObjectModel::store().getDocument(VO::CHEST_COLLECTION, ChestRecord::kListKind);
    if (!document)
        return std::nullopt;
    std::string error; // the store checked the list when it loaded it
    return ChestRecord::decodeList(document->json, error);
}

/// Room for one chest's text ([kind, id, ready, openAt]) when the text's room is reserved.
constexpr std::size_t kChestTextRoom = 64;
constexpr std::size_t kChestIdRoom = 32;

/// The saved chests kept in memory, so that a chest awarded in play neither decodes the list nor
/// builds a document. The list is what the store's chest list reads as; it is current while the
/// store holds exactly the text the list was read from or last written as (any other write of
/// the key, or another store, makes it read the store again).
struct ChestCache {
    bool loaded = false;
    bool present = false; // the key held a readable chest list (else absent, or something else)
    ChestList chests;
    ChestList spares; // records with room for an id, taken by an award
    platform::StoreValue document{platform::StoreDocument{ChestRecord::kListKind, {}}};
    platform::StoreValue spare; // a document with room, for the store to take as its first list
    bool spareReady = false;
    std::size_t loadedIndex = std::variant_npos; // the kind of value the key held when read

    std::string& text() { return std::get<platform::StoreDocument>(document).json; }
    const std::string& text() const { return std::get<platform::StoreDocument>(document).json; }

    bool current(const platform::KeyValueStore& store) const {
        if (!loaded)
            return false;
        const platform::StoreValue* held = store.find(VO::CHEST_COLLECTION);
        const auto* stored = held ? std::get_if<platform::StoreDocument>(held) : nullptr;
        if (!present) // still no list: absent, or still a value of the kind it held
            return !stored && heldIndex(held) == loadedIndex;
        return stored && stored->kind == ChestRecord::kListKind && stored->json == text();
    }

    static std::size_t heldIndex(const platform::StoreValue* held) {
        return held ? held->index() : std::variant_npos;
    }

    /// Reads the store again unless the list is current.
    void sync() {
        auto& store = SharedObjectModel::store();
        if (current(store))
            return;
        auto stored = readChests();
        loaded = true;
        loadedIndex = heldIndex(store.find(VO::CHEST_COLLECTION));
        present = stored.has_value();
        chests.clear();
        text().clear();
        if (!stored)
            return;
        for (auto& chest : *stored)
            chests.push_back(std::move(chest));
        text() = std::get<platform::StoreDocument>(*store.find(VO::CHEST_COLLECTION)).json;
    }

    void write() {
        ChestRecord::encodeListText(chests, text());
        auto& store = SharedObjectModel::store();
        if (!present && spareReady) {
            // The store holds no list yet (a fresh save's first chest): it takes the spare
            // document, room and all, rather than a copy of ours.
            std::get<platform::StoreDocument>(spare).json.assign(text());
            spareReady = false;
            (void)store.set(VO::CHEST_COLLECTION, std::move(spare));
        } else {
            // Copied into the text the store holds, in its capacity (reserveForPlay keeps room there).
            (void)store.set(VO::CHEST_COLLECTION, document);
        }
        loaded = present = true;
    }

    ChestRecord takeSpare() {
        if (spares.empty())
            return {};
        ChestRecord record = std::move(spares.back());
        spares.pop_back();
        return record;
    }

    void reserve(std::size_t room) {
        chests.reserve(chests.size() + room);
        spares.reserve(room);
        while (spares.size() < room) {
            ChestRecord spare;
            spare.id.reserve(kChestIdRoom);
            spares.push_back(std::move(spare));
        }
        text().reserve(kChestTextRoom * chests.capacity());
        if (!spareReady) {
            spare = platform::StoreDocument{ChestRecord::kListKind, {}};
            spareReady = true;
        }
        std::get<platform::StoreDocument>(spare).json.reserve(text().capacity());
    }

    void forget() {
        loaded = present = false;
        chests.clear();
        text().clear();
    }
};

ChestCache g_chests;

std::optional<std::string> readSlot(const std::string& key) {
    auto v = SharedObjectModel::store().getText(key);
    if (v && !ModelLocator::isCardKind(*v)) {
        reportInvalid(key, "\"" + *v + "\", not a card kind");
        return std::nullopt;
    }
    return v;
}

} // namespace

// ---- Store

void SharedObjectModel::open(const std::filesystem::path& folder) {
    g_store.reset(); // close the old file before another store opens it
    g_reported.clear();
    g_chests.forget();
    g_store = std::make_shared<platform::KeyValueStore>(
        folder, VO::PHOENIX, std::vector<platform::StoreDocumentKind>{ChestRecord::listKind()});
    g_chests.reserve(kChestRoom);
}

void SharedObjectModel::use(std::shared_ptr<platform::KeyValueStore> store) {
    g_store = std::move(store);
    g_reported.clear();
    g_chests.forget();
    g_chests.reserve(kChestRoom);
}

void SharedObjectModel::reserveForPlay() {
    auto& s = store();
    s.reserveNewKeys();
    g_chests.sync();
    g_chests.reserve(kChestRoom);
    s.reserveText(VO::CHEST_COLLECTION, g_chests.text().capacity());
}

platform::KeyValueStore& SharedObjectModel::store() {
    if (!g_store)
        throw std::logic_error(
            "SharedObjectModel: the saved store \"PHOENIX\" was used before it was opened");
    return *g_store;
}

bool SharedObjectModel::isOpen() {
    return static_cast<bool>(g_store);
}
void SharedObjectModel::close() {
    g_store.reset();
    g_chests.forget();
}

// ---- Settings, story and ship

std::string SharedObjectModel::getOptionControl() {
    return readText(VO::CONTROL, ModelLocator::CONTROL_TILT, ModelLocator::isControlScheme);
}
void SharedObjectModel::setOptionControl(const std::string& scheme) {
    write(VO::CONTROL, scheme);
}

std::string SharedObjectModel::getCurrentPlanet() {
    return readText(VO::CURRENT_PLANET, ModelLocator::APP_STATE_EARTH, ModelLocator::isPlanetState);
}
void SharedObjectModel::setCurrentPlanet(const std::string& planet) {
    write(VO::CURRENT_PLANET, planet);
}

std::string SharedObjectModel::get_current_ship() {
    return readText(VO::CURRENT_SHIP, "SHIP_2", isShip);
}
void SharedObjectModel::set_current_ship(const std::string& ship) {
    write(VO::CURRENT_SHIP, ship);
}

bool SharedObjectModel::isIntroPlayed() {
    return readFlag(VO::IS_INTRO_PLAYED, Read::DefaultStoring);
}
void SharedObjectModel::setIntroPlayed(bool value) {
    write(VO::IS_INTRO_PLAYED, value);
}

// ---- Counts, coins and scores

std::int32_t SharedObjectModel::getRunCount() {
    return readCounter(VO::RUN_COUNT, 1, "not a launch count").value_or(1);
}

void SharedObjectModel::setRunCount() {
    write(VO::RUN_COUNT, clampToInt32(std::int64_t{getRunCount()} + 1));
}

std::int32_t SharedObjectModel::get_coins() {
    return readCounter(VO::COINS, 0, "not a coin count").value_or(0);
}

void SharedObjectModel::update_coins(std::int32_t amount) {
    // No bound of its own below (every spender checks its price first); a sum beyond 32 bits
    // stays at the end of the range rather than wrapping round.
    auto stored = readCounter(VO::COINS, 0, "not a coin count");
    write(VO::COINS, stored ? clampToInt32(std::int64_t{*stored} + amount) : amount);
}

void SharedObjectModel::updateScore(std::int32_t score) {
    keepMaximum(VO::SCORE, score);
}
void SharedObjectModel::updateScoreEndless(std::int32_t score) {
    keepMaximum(VO::SCORE_ENDLESS, score);
}

// ---- Flags: one reader and one writer per key

#define OSTREVANE_FLAG(reader, writer, key, kind)                                                            \
    bool SharedObjectModel::reader() {                                                                       \
        return readFlag(VO::key, Read::kind);                                                                \
    }                                                                                                        \
    void SharedObjectModel::writer(bool value) {                                                             \
        write(VO::key, value);                                                                               \
    }
#define OSTREVANE_FLAG_TRUE(reader, writer, key, kind)                                                       \
    bool SharedObjectModel::reader() {                                                                       \
        return readFlag(VO::key, Read::kind);                                                                \
    }                                                                                                        \
    void SharedObjectModel::writer() {                                                                       \
        write(VO::key, true);                                                                                \
    }

OSTREVANE_FLAG(is_double_coins, set_double_coins, CARD_SIN_DOUBLE_COINS, DefaultStoring)
OSTREVANE_FLAG(is_double_crystals, set_double_crystals, CARD_SIN_DOUBLE_CRYSTALS, DefaultStoring)
OSTREVANE_FLAG(is_double_score, set_double_score, CARD_SIN_DOUBLE_SCORE, DefaultStoring)
OSTREVANE_FLAG(is_extra_forcefield, set_extra_forcefield, CARD_SIN_EXTRA_FORCEFIELD, DefaultStoring)
OSTREVANE_FLAG(is_extra_life, set_extra_life, CARD_SIN_EXTRA_LIFE, DefaultStoring)
OSTREVANE_FLAG(is_extra_time, set_extra_time, CARD_SIN_EXTRA_TIME, DefaultStoring)
OSTREVANE_FLAG(is_full_control, set_full_control, CARD_SIN_FULL_CONTROL, DefaultStoring)
OSTREVANE_FLAG(is_magnetic, set_magnetic, CARD_SIN_MAGNETIC, DefaultStoring)
OSTREVANE_FLAG(is_permanent_autofire, set_permanent_autofire, CARD_SIN_PERMANENT_AUTOFIRE, DefaultStoring)
OSTREVANE_FLAG(is_super_weapon_after_update, set_super_weapon_after_update, IS_SUPER_WEAPON_AFTER_UPDATE,
               DefaultStoring)
OSTREVANE_FLAG(is_super_speed_after_update, set_super_speed_after_update, IS_SUPER_SPEED_AFTER_UPDATE,
               DefaultStoring)
OSTREVANE_FLAG(is_armor_after_update, set_armor_after_update, IS_ARMOR_AFTER_UPDATE, DefaultStoring)
OSTREVANE_FLAG(is_super_weapon, set_super_weapon, IS_SUPER_WEAPON, DefaultStoring)

OSTREVANE_FLAG_TRUE(is_Mars_reveal, set_Mars_reveal, IS_MARS_REVEAL, Plain)
OSTREVANE_FLAG_TRUE(is_Jupiter_reveal, set_Jupiter_reveal, IS_JUPITER_REVEAL, Plain)
OSTREVANE_FLAG_TRUE(is_Saturn_reveal, set_Saturn_reveal, IS_SATURN_REVEAL, Plain)
OSTREVANE_FLAG_TRUE(is_Uranus_reveal, set_Uranus_reveal, IS_URANUS_REVEAL, Plain)
OSTREVANE_FLAG_TRUE(is_Neptune_reveal, set_Neptune_reveal, IS_NEPTUNE_REVEAL, Plain)
OSTREVANE_FLAG(isArtifact_1_reveal, setArtifact_1_reveal, IS_ARTIFACT_1_REVEAL, DefaultStoring)
OSTREVANE_FLAG(isArtifact_2_reveal, setArtifact_2_reveal, IS_ARTIFACT_2_REVEAL, DefaultStoring)
OSTREVANE_FLAG(isArtifact_3_reveal, setArtifact_3_reveal, IS_ARTIFACT_3_REVEAL, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_supership_reveal, set_supership_reveal, IS_SUPERSHIP_REVEAL, Plain)
OSTREVANE_FLAG(is_chest_awarded_from_complete_earth, set_chest_awarded_from_complete_earth,
               IS_CHEST_AWARDED_FROM_COMPLETE_EARTH, DefaultStoring)
OSTREVANE_FLAG(is_chest_awarded_from_complete_mars, set_chest_awarded_from_complete_mars,
               IS_CHEST_AWARDED_FROM_COMPLETE_MARS, DefaultStoring)
OSTREVANE_FLAG(is_chest_awarded_from_complete_jupiter, set_chest_awarded_from_complete_jupiter,
               IS_CHEST_AWARDED_FROM_COMPLETE_JUPITER, DefaultStoring)
OSTREVANE_FLAG(is_chest_awarded_from_complete_saturn, set_chest_awarded_from_complete_saturn,
               IS_CHEST_AWARDED_FROM_COMPLETE_SATURN, DefaultStoring)
OSTREVANE_FLAG(is_chest_awarded_from_complete_uranus, set_chest_awarded_from_complete_uranus,
               IS_CHEST_AWARDED_FROM_COMPLETE_URANUS, DefaultStoring)
OSTREVANE_FLAG(is_chest_awarded_from_complete_neptune, set_chest_awarded_from_complete_neptune,
               IS_CHEST_AWARDED_FROM_COMPLETE_NEPTUNE, DefaultStoring)

OSTREVANE_FLAG_TRUE(isControlHint_tilt_showed, setControlHint_tilt_showed, IS_HINT_CONTROL_TILT_SHOWED,
                    OneShot)
OSTREVANE_FLAG_TRUE(isControlHint_joystick_showed, setControlHint_joystick_showed,
                    IS_HINT_CONTROL_JOYSTICK_SHOWED, OneShot)
OSTREVANE_FLAG_TRUE(isControlHint_follow_showed, setControlHint_follow_showed, IS_HINT_CONTROL_FOLLOW_SHOWED,
                    OneShot)
OSTREVANE_FLAG_TRUE(is_how_to_use_bomb_showed, set_how_to_use_bomb_showed, IS_HOW_TO_USE_BOMB_SHOWED,
                    DefaultStoring)
OSTREVANE_FLAG_TRUE(is_first_chest_awarded, set_first_chest_awarded, IS_FIRST_CHEST_AWARDED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_htp_first_chest_first_card_step_1_viewed, set_htp_first_chest_first_card_step_1_viewed,
                    IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_1_VIEWED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_htp_first_chest_first_card_step_2_viewed, set_htp_first_chest_first_card_step_2_viewed,
                    IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_2_VIEWED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_htp_first_chest_first_card_step_3_viewed, set_htp_first_chest_first_card_step_3_viewed,
                    IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_3_VIEWED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_htp_first_chest_first_card_step_4_viewed, set_htp_first_chest_first_card_step_4_viewed,
                    IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_4_VIEWED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_slot_2_unlocked, set_slot_2_unlocked, IS_SLOT_2_UNLOCKED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_slot_3_unlocked, set_slot_3_unlocked, IS_SLOT_3_UNLOCKED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_slot_4_unlocked, set_slot_4_unlocked, IS_SLOT_4_UNLOCKED, DefaultStoring)
OSTREVANE_FLAG_TRUE(is_slot_5_unlocked, set_slot_5_unlocked, IS_SLOT_5_UNLOCKED, DefaultStoring)

#undef OSTREVANE_FLAG
#undef OSTREVANE_FLAG_TRUE

// ---- Station slots

std::optional<std::string> SharedObjectModel::get_card_on_slot_1() {
    return readSlot(VO::SLOT_1_CARD);
}
std::optional<std::string> SharedObjectModel::get_card_on_slot_2() {
    return readSlot(VO::SLOT_2_CARD);
}
std::optional<std::string> SharedObjectModel::get_card_on_slot_3() {
    return readSlot(VO::SLOT_3_CARD);
}
std::optional<std::string> SharedObjectModel::get_card_on_slot_4() {
    return readSlot(VO::SLOT_4_CARD);
}
std::optional<std::string> SharedObjectModel::get_card_on_slot_5() {
    return readSlot(VO::SLOT_5_CARD);
}
void SharedObjectModel::insert_card_to_slot_1(const std::string& card) {
    write(VO::SLOT_1_CARD, card);
}
void SharedObjectModel::insert_card_to_slot_2(const std::string& card) {
    write(VO::SLOT_2_CARD, card);
}
void SharedObjectModel::insert_card_to_slot_3(const std::string& card) {
    write(VO::SLOT_3_CARD, card);
}
void SharedObjectModel::insert_card_to_slot_4(const std::string& card) {
    write(VO::SLOT_4_CARD, card);
}
void SharedObjectModel::insert_card_to_slot_5(const std::string& card) {
    write(VO::SLOT_5_CARD, card);
}

// ---- Collections

std::vector<std::string> SharedObjectModel::get_singleplayer_cards_collection() {
    auto stored = store().getTextList(VO::SINGLEPLAYER_CARDS_COLLECTION);
    if (!stored) {
        write(VO::SINGLEPLAYER_CARDS_COLLECTION, platform::TextList{});
        return {};
    }
    // Unknown kinds and repeats are dropped from the answer; the stored list is left as it is.
    std::vector<std::string> cards;
    for (const auto& card : *stored) {
        if (!ModelLocator::isCardKind(card)) {
            reportInvalid(VO::SINGLEPLAYER_CARDS_COLLECTION, "\"" + card + "\", not a card kind");
            continue;
        }
        if (std::find(cards.begin(), cards.end(), card) == cards.end())
            cards.push_back(card);
    }
    return cards;
}

void SharedObjectModel::award_singleplayer_card(const std::string& card) {
    auto stored = store().getTextList(VO::SINGLEPLAYER_CARDS_COLLECTION);
    if (!stored) {
        write(VO::SINGLEPLAYER_CARDS_COLLECTION, platform::TextList{card});
        return;
    }
    for (auto it = stored->rbegin(); it != stored->rend(); ++it)
        if (*it == card)
            return;
    stored->push_back(card);
    write(VO::SINGLEPLAYER_CARDS_COLLECTION, std::move(*stored));
}

void SharedObjectModel::remove_singleplayer_card(const std::string& card) {
    auto stored = store().getTextList(VO::SINGLEPLAYER_CARDS_COLLECTION);
    if (!stored)
        return;
    const auto before = stored->size();
    stored->erase(std::remove(stored->begin(), stored->end(), card), stored->end());
    if (stored->size() != before)
        write(VO::SINGLEPLAYER_CARDS_COLLECTION, std::move(*stored));
}

ChestList SharedObjectModel::get_chests_collection() {
    g_chests.sync();
    if (!g_chests.present) {
        g_chests.chests.clear();
        g_chests.write();
        return {};
    }
    ChestList chests;
    for (const auto& chest : g_chests.chests) {
        if (isValidChest(chest))
            chests.push_back(chest);
        else
            reportInvalid(VO::CHEST_COLLECTION, "a malformed chest record (kind \"" + chest.kind + "\")");
    }
    return chests;
}

void SharedObjectModel::award_new_chest(std::string_view kind, bool ready, double openAt) {
    std::array<char, kChestIdLength> id{};
    MathUtils::fillRandomString(id.data(), id.size());
    award_chest(kind, std::string_view(id.data(), id.size()), ready, openAt);
}

void SharedObjectModel::award_chest(std::string_view kind, std::string_view id, bool ready, double openAt) {
    g_chests.sync();
    if (!g_chests.present)
        g_chests.chests.clear(); // a key holding anything else is replaced by a list of this chest
    ChestRecord record = g_chests.takeSpare();
    record.kind.assign(kind);
    record.id.assign(id);
    record.ready = ready;
    record.openAt = ready ? 0.0 : openAt;
    g_chests.chests.push_back(std::move(record));
    g_chests.write();
}

void SharedObjectModel::open_chest(const std::string& id) {
    g_chests.sync();
    if (!g_chests.present)
        return;
    auto& chests = g_chests.chests;
    chests.erase(
        std::remove_if(chests.begin(), chests.end(), [&](const ChestRecord& c) { return c.id == id; }),
        chests.end());
    g_chests.write();
}
