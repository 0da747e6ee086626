/*
 * Drives the ad cards by hand-fed frames and checks when units become ready, how long a card stays
 * up and which events follow. The fixture subscribes to the three events and writes them into one
 * list, so their order can be compared as well as their content. A unit goes through load, a
 * number of ticks, show and close, and must be loaded again after it was shown. Events arrive in a
 * tick after the card has closed, so the tests run one more frame before reading the list.
 */
#include "platform/AdNetwork.h"

#include "support/LogCapture.h"
#include "support/Settings.h"

#include <gtest/gtest.h>

using namespace platform;
using support::LogCapture;
using support::shippedSettings;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AdNetworkTest : ::testing::Test {
    // Declared first because the members below are initialised from it in this order.
    const Settings& settings = shippedSettings();
    const std::string interstitial = settings.get("AD_INTERSTITIAL_UNIT");
    const std::string continueUnit = settings.get("AD_REWARDED_CONTINUE_UNIT");
    const std::string chestUnit = settings.get("AD_REWARDED_CHEST_UNIT");
    AdNetwork ads{settings, true};
    std::vector<std::string> events;

    void SetUp() override {
        // The listeners are added before init(), so no event can be missed.
        ads.interstitialDismissed.add([this] { events.push_back("dismissed"); });
        ads.rewarded.add([this](const std::string& u) { events.push_back("rewarded " + u); });
        ads.rewardedVideoClosed.add([this](const std::string& u) { events.push_back("closed " + u); });
        ads.init(settings.get("AD_APP_ID"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ads.tick(kFrame);
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when the product
    // falls just under a whole number. 1.9 seconds make 114 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The order matters: the continue unit is loaded before the chest unit and is therefore shown
    // first.
    void loadAll() {
        ads.load(interstitial);
        ads.load(continueUnit);
        ads.load(chestUnit);
        frames(AdNetwork::kLoadFrames);
    }
};

} // namespace

TEST_F(AdNetworkTest, UnitsBecomeReadyAFewFramesAfterLoading) {
    ads.load(interstitial);
    ads.load(continueUnit);
    // Ticks one frame fewer than the load needs, so the single tick after the loop is the one that
    // makes the units ready.
    for (int i = 1; i < AdNetwork::kLoadFrames; ++i) {
        ads.tick(kFrame);
        EXPECT_FALSE(ads.isInterstitialReady()) << "frame " << i;
        EXPECT_FALSE(ads.isRewardedVideoReady()) << "frame " << i;
    }
    ads.tick(kFrame);
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_TRUE(ads.isRewardedVideoReady());
    EXPECT_TRUE(ads.isUnitReady(continueUnit));
    EXPECT_FALSE(ads.isUnitReady(chestUnit));
}

TEST_F(AdNetworkTest, InterstitialClosesOnlyAfterTwoSecondsThenReportsDismissed) {
    loadAll();
    ASSERT_TRUE(ads.showInterstitial());
    EXPECT_FALSE(ads.isInterstitialReady()) << "a shown unit must be loaded again";
    EXPECT_FALSE(ads.showInterstitial());
    seconds(1.9);
    EXPECT_FALSE(ads.canClose());
    EXPECT_FALSE(ads.close());
    // The key is used up but the card stays, since its two seconds are not over.
    EXPECT_TRUE(ads.handleBackKey()) << "the back key is taken while the card is up";
    EXPECT_TRUE(ads.isShowing());
    // Brings the total to 2.1 seconds, just past the limit.
    seconds(0.2);
    EXPECT_TRUE(ads.canClose());
    EXPECT_TRUE(ads.close());
    EXPECT_FALSE(ads.isShowing());
    EXPECT_TRUE(events.empty()) << "the event comes in a later frame";
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"dismissed"});
    EXPECT_FALSE(ads.handleBackKey()) << "no card: the back key goes on";
}

TEST_F(AdNetworkTest, RewardedCountsDownThenRewardsAndClosesThePendingUnit) {
    loadAll();
    ASSERT_TRUE(ads.showRewardedVideo());
    ASSERT_TRUE(ads.card().has_value());
    EXPECT_EQ(ads.card()->unit, continueUnit) << "the unit loaded first is the pending one";
    EXPECT_TRUE(ads.isRewardedVideoReady()) << "the chest unit is still ready";
    EXPECT_FALSE(ads.close()) << "no early close button on a rewarded card";
    // The countdown is 5 seconds: 294 frames leave 0.1, and the next 6 end it and close the card
    // without a call to close().
    seconds(4.9);
    EXPECT_NEAR(ads.remaining(), 0.1, 0.02);
    EXPECT_TRUE(events.empty());
    seconds(0.1);
    EXPECT_FALSE(ads.isShowing());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded " + continueUnit, "closed " + continueUnit}));
    events.clear();
    ASSERT_TRUE(ads.showRewardedVideo());
    EXPECT_EQ(ads.card()->unit, chestUnit);
    // Leaves in the middle of the countdown. Here the back key does close the card, unlike on an
    // interstitial that is too young.
    seconds(2);
    EXPECT_TRUE(ads.handleBackKey());
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"closed " + chestUnit}) << "back key: no reward";
    EXPECT_FALSE(ads.isRewardedVideoReady());
}

TEST_F(AdNetworkTest, ReloadingAfterAShowMakesTheUnitReadyAgain) {
    loadAll();
    ads.showInterstitial();
    // Loading the unit while its own card is still up is allowed, and it becomes ready behind that
    // card.
    ads.load(interstitial);
    frames(AdNetwork::kLoadFrames);
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.showInterstitial()) << "one card at a time";
    seconds(2);
    ads.close();
    // One frame delivers the dismissal before the next card is shown.
    frames(1);
    EXPECT_TRUE(ads.showInterstitial());
}

TEST_F(AdNetworkTest, ShowOnLoadShowsWhenReady) {
    // With true as second argument the card opens by itself once the unit is ready, without a show
    // call.
    ads.load(chestUnit, true);
    frames(AdNetwork::kLoadFrames);
    ASSERT_TRUE(ads.isShowing());
    EXPECT_EQ(ads.card()->kind, AdNetwork::Kind::Rewarded);
}

TEST_F(AdNetworkTest, UnknownUnitsAndLoadsBeforeStartAreRefusedWithALogLine) {
    LogCapture log;
    ads.load("no-such-unit");
    // This one never gets init(), so its load must be refused, and the ticks below must not make
    // the unit ready.
    AdNetwork fresh(settings, true);
    fresh.load(interstitial);
    frames(AdNetwork::kLoadFrames);
    for (int i = 0; i < AdNetwork::kLoadFrames; ++i)
        fresh.tick(kFrame);
    EXPECT_FALSE(fresh.isInterstitialReady());
    EXPECT_EQ(log.count("no such unit"), 1u);
    EXPECT_EQ(log.count("was not started"), 1u);
}

TEST(AdNetworkUnsupported, NothingIsEverReadyOrShown) {
    const Settings& settings = shippedSettings();
    // False marks the platform as unsupported. The calls that follow are the normal ones and must
    // simply have no effect.
    AdNetwork ads(settings, false);
    ads.init(settings.get("AD_APP_ID"));
    ads.load(settings.get("AD_INTERSTITIAL_UNIT"));
    ads.load(settings.get("AD_REWARDED_CONTINUE_UNIT"));
    for (int i = 0; i < 10; ++i)
        ads.tick(kFrame);
    EXPECT_FALSE(ads.isSupported());
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.isRewardedVideoReady());
    EXPECT_FALSE(ads.showInterstitial());
    EXPECT_FALSE(ads.showRewardedVideo());
    EXPECT_FALSE(ads.handleBackKey());
}
