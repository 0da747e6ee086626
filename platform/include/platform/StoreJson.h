#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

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
};

} // namespace platform
