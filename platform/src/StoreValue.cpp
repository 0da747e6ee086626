/*
 * Turns a StoreValue into JSON text and back. The text alone does not say which alternative it
 * came from, so the kind name from storeKindView has to accompany it and decodeStoreValue chooses
 * its checks by that name. Encoding visits the variant and writes straight into a string; decoding
 * parses first, then tries the built-in kinds and last the caller's document kinds. A failed
 * decode returns nothing and leaves the reason to the error string.
 */
#include "platform/StoreValue.h"

#include "platform/StoreJson.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace platform {

using nlohmann::json;

namespace {

// Indexed by the variant's index(), so the order must follow StoreValue's alternatives. The size
// follows the variant by itself: an alternative added without a name here would leave a null
// pointer at the end.
constexpr std::array<const char*, std::variant_size_v<StoreValue>> kKindNames = {
    "text", "bool", "int32", "double", "text-list", "document"};

} // namespace

std::string storeKindName(std::size_t index) {
    return index < kKindNames.size() ? kKindNames[index] : "unknown";
}

std::string storeKindName(const StoreValue& value) {
    return std::string(storeKindView(value));
}

// A document answers with its own kind, not with "document", because that is the name
// decodeStoreValue looks up. The other names are literals.
std::string_view storeKindView(const StoreValue& value) {
    if (const auto* document = std::get_if<StoreDocument>(&value))
        return document->kind;
    return kKindNames[value.index()];
}

std::string encodeStoreValue(const StoreValue& value) {
    std::string out;
    encodeStoreValueInto(value, out);
    return out;
}

void encodeStoreValueInto(const StoreValue& value, std::string& out) {
    // Replaces what the string held, unlike the append functions of StoreJson, so one buffer can
    // serve many values in turn.
    out.clear();
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, StoreDocument>) {
                out.append(v.json); // written as it stands
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out
                // of room.
                std::array<char, 16> digits{};
                const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
                out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, double>) {
                StoreJson::appendReal(v, out);
            } else if constexpr (std::is_same_v<T, std::string>) {
                StoreJson::appendText(v, out);
            } else {
                // A new alternative in StoreValue stops the build here until it gets a branch of
                // its own.
                static_assert(std::is_same_v<T, TextList>);
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0)
                        out += ',';
                    StoreJson::appendText(v[i], out);
                }
                out += ']';
            }
        },
        value);
}

std::optional<StoreValue> decodeStoreValue(const std::string& kind, const std::string& text,
                                           std::string& error,
                                           const std::vector<StoreDocumentKind>& documents) {
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "value is not JSON";
        return std::nullopt;
    }
    auto bad = [&](const char* what) -> std::optional<StoreValue> {
        error = std::string("value does not hold ") + what;
        return std::nullopt;
    };
    if (kind == "text")
        return j.is_string() ? std::optional<StoreValue>(j.get<std::string>()) : bad("a text");
    if (kind == "bool")
        return j.is_boolean() ? std::optional<StoreValue>(j.get<bool>()) : bad("a boolean");
    if (kind == "int32") {
        // A number written with a fraction, such as 3.0, is refused here even though it is whole.
        if (!j.is_number_integer())
            return bad("an integer");
        // Read wide first, so that 2147483648 is refused by the range test instead of wrapping to
        // a negative number.
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return bad("a 32-bit integer");
        return StoreValue(static_cast<std::int32_t>(v));
    }
    if (kind == "double") {
        auto v = StoreJson::decodeReal(j);
        return v ? std::optional<StoreValue>(*v) : bad("a real");
    }
    if (kind == "text-list") {
        if (!j.is_array())
            return bad("a list of texts");
        TextList list;
        for (const auto& e : j) {
            if (!e.is_string())
                return bad("a list of texts");
            list.push_back(e.get<std::string>());
        }
        return StoreValue(std::move(list));
    }
    // Reached only when no built-in name matched, so a document kind named "text" would never be
    // used. A kind without a check accepts any valid JSON; a check that fails has the error string
    // to fill in itself.
    for (const auto& document : documents) {
        if (document.name != kind)
            continue;
        if (document.check && !document.check(text, error))
            return std::nullopt;
        // Keeps the text as given, not the parsed form written out again, so spacing and key order
        // survive.
        return StoreValue(StoreDocument{kind, text});
    }
    error = "unknown value kind \"" + kind + "\"";
    return std::nullopt;
}

} // namespace platform
