/*
 * Carries reals and texts between C++ values and JSON, keeping the three kinds of real that JSON
 * has no number for: NaN and the two infinities travel as strings. encodeReal and decodeReal work
 * on JSON nodes, while appendReal and appendText add finished text to the end of the caller's
 * string. appendText takes a short path for plain ASCII and hands other text to dump.
 */
#include "platform/StoreJson.h"

#include <array>
#include <cmath>
#include <limits>

namespace platform {

nlohmann::json StoreJson::encodeReal(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

std::optional<double> StoreJson::decodeReal(const nlohmann::json& j) {
    // Integers are accepted too, so a stored 3 comes back as 3.0.
    if (j.is_number())
        return j.get<double>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::string StoreJson::dump(const nlohmann::json& j) {
    // Bytes that are not valid UTF-8 become the replacement character; the library's default
    // handler would throw instead.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void StoreJson::appendReal(double value, std::string& out) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        // The digits the document writer gives a number: its own shortest round-trip form.
        std::array<char, 64> digits{};
        // to_chars takes finite values only, hence the two tests above, and writes no terminator,
        // so the length comes from the returned end.
        const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
        out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
}

bool StoreJson::isPlainText(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Quotes, backslashes and control characters need escapes, and bytes above 0x7e may be
        // UTF-8 that has to be checked.
        if (u < 0x20 || u > 0x7e || c == '"' || c == '\\')
            return false;
    }
    return true;
}

void StoreJson::appendText(std::string_view text, std::string& out) {
    if (!isPlainText(text)) {
        out += dump(nlohmann::json(std::string(text)));
        return;
    }
    out += '"';
    out.append(text);
    out += '"';
}

} // namespace platform
