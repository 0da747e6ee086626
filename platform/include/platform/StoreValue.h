#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// A saved chest: kind ("silver", "card"), its id, whether it can be opened now, and when it opens.
struct ChestRecord {
    std::string kind;
    std::string id;
    bool ready = false;
    double openAt = 0.0;

    bool operator==(const ChestRecord&) const = default;
};

using TextList = std::vector<std::string>;
using ChestList = std::vector<ChestRecord>;

/// Every kind of value the saved store keeps. The alternative is the value's type on disk too.
using StoreValue = std::variant<std::string, bool, std::int32_t, double, TextList, ChestList>;

/// The kind names written beside each value ("text", "bool", "int32", "double", "text-list",
/// "chest-list"), in the order of the StoreValue alternatives.
const char* storeKindName(std::size_t index);
const char* storeKindName(const StoreValue& value);

/// Encodes a value as JSON text (non-finite reals as the strings "NaN", "Infinity", "-Infinity").
std::string encodeStoreValue(const StoreValue& value);
/// Decodes what encodeStoreValue wrote under `kind`; nullopt with `error` set when it does not fit.
std::optional<StoreValue> decodeStoreValue(const std::string& kind, const std::string& json,
                                           std::string& error);

} // namespace platform
