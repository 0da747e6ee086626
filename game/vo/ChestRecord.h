#pragma once

#include "platform/StoreValue.h"

#include <optional>
#include <string>
#include <vector>

/// One saved chest: its kind ("silver", "card"), an id of 20 letters and digits, whether it can be
/// opened now, and when it opens.
struct ChestRecord {
    std::string kind;
    std::string id;
    bool ready = false;
    double openAt = 0.0;

    bool operator==(const ChestRecord&) const = default;

    /// The saved store's kind for a list of chests, "chest-list": each chest written as
    /// [kind, id, ready, openAt]. The saved format depends on it: never change it.
    static const std::string kListKind;
    /// The kind as the store is opened with it; its check is decodeList.
    static const platform::StoreDocumentKind& listKind();
    static platform::StoreDocument encodeList(const std::vector<ChestRecord>& chests);
    /// The list's text as encodeList writes it, into `out` (replacing what it held) within its
    /// capacity: a list whose kinds and ids hold plain characters is written without the heap.
    static void encodeListText(const std::vector<ChestRecord>& chests, std::string& out);
    /// nullopt with `error` set when `json` is not a list of chest records.
    static std::optional<std::vector<ChestRecord>> decodeList(const std::string& json, std::string& error);
};

using ChestList = std::vector<ChestRecord>;
