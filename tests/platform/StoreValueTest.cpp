// How the save store writes a value: counts and flags take a short way that must write what the
// JSON writer writes, so a save reads back the same whichever way it was written.
#include "platform/StoreValue.h"
#include "platform/StoreJson.h"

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
