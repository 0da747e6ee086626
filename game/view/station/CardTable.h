#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One row of the card table: what a card kind looks like and which saved flag it sets.
struct CardRow {
    const std::string* kind;
    const char* rarity;  ///< "common", "rare" or "epic"
    const char* texture; ///< the card's picture
    const char* label;   ///< the name shown under the picture
    bool (*isSet)();     ///< the saved flag's reader
    void (*set)(bool);   ///< the saved flag's writer
};

/// The twelve card kinds and what installing one does. A card works only while it sits in a
/// station slot: install stores its flag true and switches its live setting, uninstall undoes
/// both. Play reads the flags (and the two run-model switches) where each perk takes effect.
class CardTable {
public:
    static const std::vector<CardRow>& rows();
    /// The row of `kind`; nullptr for a text that is no card kind (a damaged save).
    static const CardRow* find(const std::string& kind);

    /// "COMMON", "RARE" or "EPIC".
    static std::string rarityWord(const std::string& rarity);
    /// The label colour of a rarity (0xRRGGBB).
    static std::uint32_t rarityColor(const std::string& rarity);

    /// Stores the flag true and applies the live setting; an unknown kind does nothing.
    static void install(const std::string& kind);
    /// Stores the flag false and undoes the live setting; an unknown kind does nothing.
    static void uninstall(const std::string& kind);
    static bool isInstalled(const std::string& kind);
};
