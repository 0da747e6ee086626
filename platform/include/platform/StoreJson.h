#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The JSON habits of the saved store, for the documents a program keeps in it: reals, finite or
/// not, and the text a value is written as.
class StoreJson {
public:
    /// A real as the store writes it: a number, or the string "NaN", "Infinity" or "-Infinity".
    static nlohmann::json encodeReal(double value);
    /// What encodeReal wrote; nullopt for anything else.
    static std::optional<double> decodeReal(const nlohmann::json& j);
    /// Compact text; invalid UTF-8 in a text is replaced, never dropped and never a failed write.
    static std::string dump(const nlohmann::json& j);

    // Writers that append to `out` exactly what dump() writes for the same value, without building
    // a document: in the capacity `out` has, so a kept buffer writes a value without the heap.

    /// encodeReal(value) as dump() writes it.
    static void appendReal(double value, std::string& out);
    /// A JSON string. A text holding only printable ASCII other than '"' and '\' is copied as it
    /// stands; any other goes through dump() (escapes, UTF-8 checks: allocates).
    static void appendText(std::string_view text, std::string& out);
    /// True when appendText copies `text` as it stands.
    static bool isPlainText(std::string_view text);
};

} // namespace platform
