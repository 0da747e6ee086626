#include "platform/StoreValue.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace platform {

using nlohmann::json;

namespace {

constexpr std::array<const char*, std::variant_size_v<StoreValue>> kKindNames = {
    "text", "bool", "int32", "double", "text-list", "chest-list"};

json encodeReal(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

std::optional<double> decodeReal(const json& j) {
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

std::optional<ChestRecord> decodeChest(const json& j) {
    if (!j.is_array() || j.size() != 4 || !j[0].is_string() || !j[1].is_string() || !j[2].is_boolean())
        return std::nullopt;
    auto openAt = decodeReal(j[3]);
    if (!openAt)
        return std::nullopt;
    return ChestRecord{j[0].get<std::string>(), j[1].get<std::string>(), j[2].get<bool>(), *openAt};
}

} // namespace

const char* storeKindName(std::size_t index) {
    return index < kKindNames.size() ? kKindNames[index] : "unknown";
}

const char* storeKindName(const StoreValue& value) {
    return storeKindName(value.index());
}

std::string encodeStoreValue(const StoreValue& value) {
    json j = std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                return encodeReal(v);
            } else if constexpr (std::is_same_v<T, ChestList>) {
                json list = json::array();
                for (const auto& c : v)
                    list.push_back(json::array({c.kind, c.id, c.ready, encodeReal(c.openAt)}));
                return list;
            } else {
                return v;
            }
        },
        value);
    // Invalid UTF-8 in a text must not make the write fail: it is replaced, never dropped.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<StoreValue> decodeStoreValue(const std::string& kind, const std::string& text,
                                           std::string& error) {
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
        auto v = decodeReal(j);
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
    if (kind == "chest-list") {
        if (!j.is_array())
            return bad("a list of chest records");
        ChestList list;
        for (const auto& e : j) {
            auto c = decodeChest(e);
            if (!c)
                return bad("a list of chest records [kind, id, ready, openAt]");
            list.push_back(std::move(*c));
        }
        return StoreValue(std::move(list));
    }
    error = "unknown value kind \"" + kind + "\"";
    return std::nullopt;
}

} // namespace platform
