// How the save store writes a value: counts and flags take a short way that must write what the
// JSON writer writes, so a save reads back the same whichever way it was written; the writer into
// a kept buffer writes every kind byte for byte as the JSON writer does.
#include "platform/StoreValue.h"
#include "platform/StoreJson.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace platform;

TEST(StoreValue, CountsAndFlagsAreWrittenAsJsonWritesThemAndReadBack) {
    const std::vector<StoreValue> values{
        std::int32_t{0},
        std::int32_t{1},
        std::int32_t{-1},
        std::int32_t{1234567},
        std::numeric_limits<std::int32_t>::max(),
        std::numeric_limits<std::int32_t>::min(),
        true,
        false,
    };
    for (const StoreValue& value : values) {
        const std::string text = encodeStoreValue(value);
        SCOPED_TRACE(text);
        const nlohmann::json asJson = std::holds_alternative<bool>(value)
                                          ? nlohmann::json(std::get<bool>(value))
                                          : nlohmann::json(std::get<std::int32_t>(value));
        EXPECT_EQ(text, StoreJson::dump(asJson));
        std::string error;
        const auto back = decodeStoreValue(storeKindName(value), text, error, {});
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(*back, value);
    }
}

namespace {

/// What the store wrote for a value before its own writer: the value as a JSON document, dumped.
std::string documentText(const StoreValue& value) {
    if (const auto* document = std::get_if<StoreDocument>(&value))
        return document->json;
    const nlohmann::json j = std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>)
                return StoreJson::encodeReal(v);
            else if constexpr (std::is_same_v<T, StoreDocument>)
                return nullptr;
            else
                return v;
        },
        value);
    return StoreJson::dump(j);
}

} // namespace

TEST(StoreValue, EveryKindIsWrittenByteForByteAsTheJsonWriterWritesIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<StoreValue> values{
        std::string(),
        std::string("CONTROL_TILT"),
        std::string("a b ~!@#$%^&*()[]{}<>?/|'`"),
        std::string("quote \" and back \\ slash"),
        std::string("tab\tnew\nline\x01\x1f del\x7f"),
        std::string("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"), // UTF-8
        std::string("bad \xff\xfe utf-8 \xc3"),        // replaced by the writer
        0.0,
        -0.0,
        1.0,
        -3.0,
        0.5,
        0.1 + 0.2,
        1234.5,
        1e15,
        1e16,
        1e17,
        123456789012345678.0,
        1e-4,
        1e-5,
        -2.5e-300,
        4.9e-324,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::quiet_NaN(),
        inf,
        -inf,
        TextList{},
        TextList{""},
        TextList{"CARD_SIN_MAGNETIC", "CARD_SIN_EXTRA_LIFE"},
        TextList{"plain", "with \"quote\"", "\xc3\xa9", "ctl\x02"},
        StoreDocument{"pair-list", R"([["silver",3]])"},
    };
    std::string kept;
    for (const StoreValue& value : values) {
        const std::string expected = documentText(value);
        SCOPED_TRACE(expected);
        EXPECT_EQ(encodeStoreValue(value), expected);
        kept = "left over from the last value";
        encodeStoreValueInto(value, kept);
        EXPECT_EQ(kept, expected);
    }
}

TEST(StoreValue, PlainValuesAreWrittenIntoAKeptBufferWithoutTheHeap) {
    const std::vector<StoreValue> values{
        std::string("IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_1_VIEWED"),
        std::int32_t{-2147483647},
        true,
        -1.2345678901234567e-300,
        std::numeric_limits<double>::quiet_NaN(),
        TextList{"CARD_SIN_MAGNETIC", "CARD_SIN_EXTRA_LIFE", "CARD_SIN_PERMANENT_AUTOFIRE"},
        StoreDocument{"pair-list", std::string(200, '[')},
    };
    std::string kept;
    kept.reserve(256);
    for (const StoreValue& value : values) {
        const std::size_t before = support::allocationCount();
        encodeStoreValueInto(value, kept);
        EXPECT_EQ(support::allocationCount() - before, 0u) << kept;
    }
    // A text that must be escaped takes the JSON writer, which allocates: the count sees it.
    const std::size_t before = support::allocationCount();
    encodeStoreValueInto(std::string("new\nline"), kept);
    EXPECT_GT(support::allocationCount() - before, 0u);
    EXPECT_EQ(kept, "\"new\\nline\"");
}
