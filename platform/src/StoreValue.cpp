#include "platform/StoreValue.h"

#include "platform/StoreJson.h"

#include <array>
#include <limits>
#include <string>

namespace platform {

using nlohmann::json;

namespace {

constexpr std::array<const char*, std::variant_size_v<StoreValue>> kKindNames = {
    "text", "bool", "int32", "double", "text-list", "document"};

} // namespace

std::string storeKindName(std::size_t index) {
    return index < kKindNames.size() ? kKindNames[index] : "unknown";
}

std::string storeKindName(const StoreValue& value) {
    if (const auto* document = std::get_if<StoreDocument>(&value))
        return document->kind;
    return storeKindName(value.index());
}

std::string encodeStoreValue(const StoreValue& value) {
    if (const auto* document = std::get_if<StoreDocument>(&value))
        return document->json;
    // A count or a flag (a coin picked up in play) is written as JSON writes it, without
    // building a document: a short text needs no heap.
    if (const auto* count = std::get_if<std::int32_t>(&value))
        return std::to_string(*count);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    json j = std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                return StoreJson::encodeReal(v);
            } else if constexpr (std::is_same_v<T, StoreDocument>) {
                return nullptr; // written as it stands, above
            } else {
                return v;
            }
        },
        value);
    return StoreJson::dump(j);
}

std::optional<StoreValue> decodeStoreValue(const std::string& kind, const std::string& text,
                                           std::string& error,
                                           const std::vector<StoreDocumentKind>& documents) {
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
        if (!j.is_number_integer())
            return bad("an integer");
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
    for (const auto& document : documents) {
        if (document.name != kind)
            continue;
        if (document.check && !document.check(text, error))
            return std::nullopt;
        return StoreValue(StoreDocument{kind, text});
    }
    error = "unknown value kind \"" + kind + "\"";
    return std::nullopt;
}

} // namespace platform
