// The game-over screen's pure rules: which continue offers open, and how the score reads.
#include "game/view/GameOver.h"

#include <gtest/gtest.h>

namespace {

// One row of the decision table: the three inputs of chooseOffer and the offer they must give.
struct OfferCase {
    bool continued;
    int coins;
    bool video;
    GameOver::Offer expected;
};

class GameOverOffer : public ::testing::TestWithParam<OfferCase> {};

// The order of the checks decides the result. A run already continued beats everything, then 50
// coins or more, then a ready video, and what remains is the row that loads one.
TEST_P(GameOverOffer, FollowsTheFirstMatchingRow) {
    const OfferCase& c = GetParam();
    EXPECT_EQ(GameOver::chooseOffer(c.continued, c.coins, c.video), c.expected)
        << "continued=" << c.continued << " coins=" << c.coins << " video=" << c.video;
}

using O = GameOver::Offer;
// The values 49 and 50 pin the price boundary. A balance of -5 counts as too little, so a ready
// video still gives VideoOnly, and even 5000 coins do not reopen an offer after a continue.
INSTANTIATE_TEST_SUITE_P(Table, GameOverOffer,
                         ::testing::Values(OfferCase{false, 50, false, O::CoinsAndMaybeVideo},
                                           OfferCase{false, 50, true, O::CoinsAndMaybeVideo},
                                           OfferCase{false, 1000, false, O::CoinsAndMaybeVideo},
                                           OfferCase{false, 49, true, O::VideoOnly},
                                           OfferCase{false, 49, false, O::NoneLoadVideo},
                                           OfferCase{false, 0, false, O::NoneLoadVideo},
                                           OfferCase{false, -5, true, O::VideoOnly},
                                           OfferCase{true, 50, true, O::AlreadyContinued},
                                           OfferCase{true, 49, false, O::AlreadyContinued},
                                           OfferCase{true, 5000, false, O::AlreadyContinued}));

// Six digits are a minimum width, not a limit: 100 gains three zeros, while 1234567 keeps all
// seven digits. A negative score reads as zero instead of showing a sign.
TEST(GameOverScoreText, PadsToSixDigitsAndShowsLongerScoresInFull) {
    EXPECT_EQ(GameOver::formatScore(0), "000000");
    EXPECT_EQ(GameOver::formatScore(100), "000100");
    EXPECT_EQ(GameOver::formatScore(999999), "999999");
    EXPECT_EQ(GameOver::formatScore(1234567), "1234567");
    EXPECT_EQ(GameOver::formatScore(-3), "000000");
}

} // namespace
