#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using TextList = std::vector<std::string>;

/// A value of a kind the program defines (the game's saved chests): the kind's name, written beside
/// the value, and the value's JSON text as the program wrote it.
struct StoreDocument {
    std::string kind;
    std::string json;

    bool operator==(const StoreDocument&) const = default;
};

/// A document kind a store reads back: its name, and the check its JSON must pass when the store
/// loads it (false with `error` set: the key reads as absent, logged).
struct StoreDocumentKind {
    std::string name;
    std::function<bool(const std::string& json, std::string& error)> check;
};

/// Every kind of value the saved store keeps. The alternative is the value's type on disk too.
using StoreValue = std::variant<std::string, bool, std::int32_t, double, TextList, StoreDocument>;

/// The kind names written beside each value ("text", "bool", "int32", "double", "text-list"), in
/// the order of the StoreValue alternatives; a document is written under its own kind's name.
std::string storeKindName(std::size_t index);
std::string storeKindName(const StoreValue& value);
/// The same name without a copy: it lives as long as `value` (a document's kind) or for ever.
std::string_view storeKindView(const StoreValue& value);

/// Encodes a value as JSON text (non-finite reals as the strings "NaN", "Infinity", "-Infinity");
/// a document's text is written as it stands.
std::string encodeStoreValue(const StoreValue& value);
/// The same text written into `out` (replacing what it held), in its capacity where it fits: a
/// plain value whose texts hold nothing JSON must escape is written without the heap.
void encodeStoreValueInto(const StoreValue& value, std::string& out);
/// Decodes what encodeStoreValue wrote under `kind`, one of `documents` included; nullopt with
/// `error` set when it does not fit.
std::optional<StoreValue> decodeStoreValue(const std::string& kind, const std::string& json,
                                           std::string& error,
                                           const std::vector<StoreDocumentKind>& documents = {});

} // namespace platform
