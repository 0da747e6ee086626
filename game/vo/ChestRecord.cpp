/*
 * Turns a list of chests into compact JSON text and back. Writing appends straight to a string,
 * while reading goes through a JSON parser and checks each record's shape; the store's validity
 * check reuses that same reader.
 */
#include "game/vo/ChestRecord.h"

#include "platform/StoreJson.h"

using nlohmann::json;

const std::string ChestRecord::kListKind = "chest-list";

const platform::StoreDocumentKind& ChestRecord::listKind() {
    // Copies kListKind on the first call, so it must not be called before that constant is
    // initialised.
    static const platform::StoreDocumentKind kind{kListKind, [](const std::string& text, std::string& error) {
                                                      return decodeList(text, error).has_value();
                                                  }};
    return kind;
}

platform::StoreDocument ChestRecord::encodeList(const std::vector<ChestRecord>& chests) {
    platform::StoreDocument document{kListKind, {}};
    encodeListText(chests, document.json);
    return document;
}

void ChestRecord::encodeListText(const std::vector<ChestRecord>& chests, std::string& out) {
    using platform::StoreJson;
    out.clear();
    out += '[';
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const ChestRecord& c = chests[i];
        // The comma goes before each record but the first, so an empty list comes out as "[]".
        out += i == 0 ? "[" : ",[";
        StoreJson::appendText(c.kind, out);
        out += ',';
        StoreJson::appendText(c.id, out);
        out += c.ready ? ",true," : ",false,";
        StoreJson::appendReal(c.openAt, out);
        out += ']';
    }
    out += ']';
}

std::optional<std::vector<ChestRecord>> ChestRecord::decodeList(const std::string& text, std::string& error) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "value is not JSON";
        return std::nullopt;
    }
    if (!j.is_array()) {
        error = "value does not hold a list of chest records";
        return std::nullopt;
    }
    std::vector<ChestRecord> chests;
    for (const auto& e : j) {
        // Stays empty when the shape or the number is wrong, so both share one error. A single bad
        // record rejects the whole list.
        std::optional<double> openAt;
        if (e.is_array() && e.size() == 4 && e[0].is_string() && e[1].is_string() && e[2].is_boolean())
            openAt = platform::StoreJson::decodeReal(e[3]);
        if (!openAt) {
            error = "value does not hold a list of chest records [kind, id, ready, openAt]";
            return std::nullopt;
        }
        chests.push_back({e[0].get<std::string>(), e[1].get<std::string>(), e[2].get<bool>(), *openAt});
    }
    return chests;
}
