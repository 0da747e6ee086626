/*
 * Holds the table that links each card kind to its look and to a getter and setter in
 * SharedObjectModel, and switches cards on and off through it. Installing looks up the row, sets
 * its flag and then lets `applyLive` carry the change into the running game for the kinds that
 * need it. An unknown kind finds no row and changes nothing.
 */
#include "game/view/station/CardTable.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/station/Card.h"

#include "game/view/game/Control.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

const std::vector<CardRow>& CardTable::rows() {
    // Each row keeps the address of the kind's name, so the name is read when compared, not copied
    // here. Textures can't be derived from labels: EXTRA FORCEFIELD uses "card-double-forcefield".
    static const std::vector<CardRow> table = {
        {&ML::CARD_SIN_DOUBLE_COINS, "common", "card-double-coins", "DOUBLE COINS", &SOM::is_double_coins,
         &SOM::set_double_coins},
        {&ML::CARD_SIN_DOUBLE_CRYSTALS, "common", "card-double-crystals", "DOUBLE CRYSTALS",
         &SOM::is_double_crystals, &SOM::set_double_crystals},
        {&ML::CARD_SIN_DOUBLE_SCORE, "rare", "card-double-score", "DOUBLE SCORE", &SOM::is_double_score,
         &SOM::set_double_score},
        {&ML::CARD_SIN_EXTRA_FORCEFIELD, "common", "card-double-forcefield", "EXTRA FORCEFIELD",
         &SOM::is_extra_forcefield, &SOM::set_extra_forcefield},
        {&ML::CARD_SIN_EXTRA_LIFE, "common", "card-extra-life", "EXTRA LIFE", &SOM::is_extra_life,
         &SOM::set_extra_life},
        {&ML::CARD_SIN_EXTRA_SPEED, "common", "card-extra-speed", "EXTRA SPEED",
         &SOM::is_super_speed_after_update, &SOM::set_super_speed_after_update},
        {&ML::CARD_SIN_EXTRA_TIME, "common", "card-extra-time", "EXTRA TIME", &SOM::is_extra_time,
         &SOM::set_extra_time},
        {&ML::CARD_SIN_FULL_CONTROL, "epic", "card-full-control", "FULL CONTROL", &SOM::is_full_control,
         &SOM::set_full_control},
        {&ML::CARD_SIN_MAGNETIC, "common", "card-magnetic", "MAGNETIC", &SOM::is_magnetic,
         &SOM::set_magnetic},
        {&ML::CARD_SIN_PERMANENT_AUTOFIRE, "epic", "card-permanent-autofire", "PERMANENT AUTOFIRE",
         &SOM::is_permanent_autofire, &SOM::set_permanent_autofire},
        {&ML::CARD_SIN_SHIP_SHIELD, "common", "card-shield", "SPACECRAFT SHIELD", &SOM::is_armor_after_update,
         &SOM::set_armor_after_update},
        {&ML::CARD_SIN_SUPER_WEAPON, "rare", "card-super-weapon", "SUPER WEAPON",
         &SOM::is_super_weapon_after_update, &SOM::set_super_weapon_after_update},
    };
    return table;
}

// Compares the names' contents. The pointer stays valid because the table is static and const;
// callers must check for nullptr.
const CardRow* CardTable::find(const std::string& kind) {
    for (const CardRow& row : rows())
        if (*row.kind == kind)
            return &row;
    return nullptr;
}

std::string CardTable::rarityWord(const std::string& rarity) {
    if (rarity == "rare")
        return "RARE";
    if (rarity == "epic")
        return "EPIC";
    // Any word other than "rare" and "epic" counts as common, and `rarityColor` falls back the
    // same way, so word and colour agree.
    return "COMMON";
}

std::uint32_t CardTable::rarityColor(const std::string& rarity) {
    if (rarity == "rare")
        return Card::COLOR_RARE;
    if (rarity == "epic")
        return Card::COLOR_EPIC;
    return Card::COLOR_COMMON;
}

namespace {

// Only extra speed, the ship shield and full control have live state to switch here; for the other
// nine kinds the flag set by the caller is the whole effect.
void applyLive(const std::string& kind, bool on) {
    if (kind == ML::CARD_SIN_EXTRA_SPEED)
        ML::isSuperSpeed = on;
    else if (kind == ML::CARD_SIN_SHIP_SHIELD)
        ML::isArmor = on;
    else if (kind == ML::CARD_SIN_FULL_CONTROL) {
        // With no control object present, only the flag in SharedObjectModel changes.
        if (Game::CONTROL) {
            if (on)
                Game::CONTROL->enableFullControl();
            else
                Game::CONTROL->disableFullControl();
        }
    }
}

} // namespace

// Repeating the call for an installed card sets the same flag again; nothing is counted.
void CardTable::install(const std::string& kind) {
    if (const CardRow* row = find(kind)) {
        row->set(true);
        applyLive(kind, true);
    }
}

// Mirrors `install`, so a kind added to `applyLive` needs both its on and its off branch.
void CardTable::uninstall(const std::string& kind) {
    if (const CardRow* row = find(kind)) {
        row->set(false);
        applyLive(kind, false);
    }
}

bool CardTable::isInstalled(const std::string& kind) {
    const CardRow* row = find(kind);
    // The row is tested first, so an unknown kind reads as not installed.
    return row && row->isSet();
}
