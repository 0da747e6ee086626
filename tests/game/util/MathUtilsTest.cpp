// Random ids: an id written in place draws what the text version draws, in the same order, so a
// seeded run gives the same ids whichever way they are made.
#include "game/util/MathUtils.h"
#include "platform/Random.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

TEST(MathUtils, AnIdWrittenInPlaceDrawsWhatTheTextDraws) {
    auto& random = platform::Random::runtime();
    for (std::uint64_t seed : {1ull, 42ull, 20261228ull}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        const std::string text = MathUtils::generateRandomString(20);
        const double nextAfterText = random.fraction();

        random.seed(seed);
        std::array<char, 20> id{};
        const std::size_t before = support::allocationCount();
        MathUtils::fillRandomString(id.data(), id.size());
        EXPECT_EQ(support::allocationCount() - before, 0u);
        EXPECT_EQ(std::string(id.data(), id.size()), text);
        EXPECT_EQ(random.fraction(), nextAfterText) << "both take exactly one draw a character";

        ASSERT_EQ(text.size(), 20u);
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        })) << text;
    }
}
