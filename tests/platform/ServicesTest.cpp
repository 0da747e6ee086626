/*
 * Runs the service layer on temporary install and save folders: start-up options, ad cards, the
 * leaderboard view and the bridge to the engine. The fixture builds a Services object with a fixed
 * seed, and the tests drive it with ticks of 1/60 s, because ad loads and opening views take
 * effect in later ticks. Texts are built as quads named after their words, so hasText() can read a
 * card or view from the display tree. Touches go through a Stage, and back keys through the
 * runtime or the engine's queue.
 */
#include "platform/Services.h"
#include "platform/ServiceOverlay.h"
#include "platform/TextFactory.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <engine/core/Engine.h>
#include <engine/display/Quad.h>
#include <engine/display/Stage.h>
#include <engine/null/NullAudioBackend.h>
#include <engine/render/RenderBackend.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using engine::TouchPhase;
using support::LogCapture;
using support::TempDir;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Draws nothing and counts the draw calls since the last beginFrame(), so a test can tell whether
// one render drew anything.
class CountingRenderBackend : public engine::RenderBackend {
public:
    engine::TextureId createTexture(int, int, const std::uint8_t*, bool) override { return ++_next; }
    void destroyTexture(engine::TextureId) override {}
    int width() const override { return 1080; }
    int height() const override { return 1920; }
    void beginFrame(std::uint32_t) override { _stats = {}; }
    void draw(const engine::DrawCommand&) override { ++_stats.drawCalls; }
    void setClip(const engine::Rect*) override {}
    void endFrame() override {}
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    const engine::RenderStats& stats() const override { return _stats; }

private:
    engine::RenderStats _stats;
    engine::TextureId _next = 0;
};

/// Texts become named quads, so tests can find what a view wrote.
struct FakeText {
    FakeText() {
        TextFactory::setMaker([](const TextSpec& text) {
            auto q = std::make_shared<engine::Quad>(text.width, text.height, text.color);
            q->setName("text:" + text.text);
            return q;
        });
    }
    // The maker is static and would outlive the test, so an empty one is put back.
    ~FakeText() { TextFactory::setMaker({}); }
};

// Searches the children depth first and compares whole names, so "CLOSE" does not match a child
// that reads "CLOSE IN 1". Visibility is not looked at: a hidden child counts as found, which is
// why the tests check visible() apart.
bool hasText(const engine::DisplayObjectContainer& node, const std::string& text) {
    for (int i = 0; i < node.numChildren(); ++i) {
        const auto& child = node.getChildAt(i);
        if (child->name() == "text:" + text)
            return true;
        if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(child.get()); c && hasText(*c, text))
            return true;
    }
    return false;
}

// The member order matters: `services` comes last and so is destroyed first, while the log
// capture, the text maker and both folders still exist.
struct ServicesTest : ::testing::Test {
    TempDir install, saves;
    FakeText text;
    LogCapture log;
    std::unique_ptr<Services> services;

    // Services looks for settings.json in the install folder, so the shipped file is copied there
    // before the constructor runs.
    void SetUp() override {
        std::filesystem::copy_file(std::filesystem::path(OSTREVANE_SOURCE_DIR) /
                                       "platform/data/settings.json",
                                   install / "settings.json");
        ServiceOptions options;
        options.installDir = install.path();
        options.saveDir = saves.path().string();
        options.seed = 77;
        services = std::make_unique<Services>(options);
    }
    // Ticks the services alone; no engine or stage advances with them.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            services->tick(kFrame);
    }
    const Settings& settings() { return services->settings(); }
};

} // namespace

TEST_F(ServicesTest, FlagsDecideTheFoldersTheSeedAndSupport) {
    EXPECT_EQ(services->saveFolder(), saves.path());
    EXPECT_EQ(services->seed(), 77u);
    EXPECT_EQ(&Services::current(), services.get());
    EXPECT_TRUE(services->games().isSupported());
    EXPECT_TRUE(services->ads().isSupported());
    // A count of exactly one also shows that start-up does not log the line twice.
    EXPECT_EQ(log.count("saves in " + saves.path().string() + " (from --save-dir), random seed 77"), 1u);

    ServiceOptions off;
    off.installDir = install.path();
    off.saveDir = saves.path().string();
    off.ads = false;
    off.gamesService = false;
    // The first instance has to go before the second is built, since Services::current() names a
    // single one; exists() confirms that it is gone.
    services.reset();
    EXPECT_FALSE(Services::exists());
    Services other(off);
    EXPECT_FALSE(other.games().isSupported());
    EXPECT_FALSE(other.ads().isSupported());
}

// The error must leave the constructor itself and begin with the full path of the file, so the
// player's log tells where it was looked for.
TEST_F(ServicesTest, MissingSettingsFileIsAClearError) {
    TempDir empty;
    ServiceOptions options;
    options.installDir = empty.path();
    try {
        Services broken(options);
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (empty / "settings.json").string() + ": settings file not found or unreadable");
    }
}

TEST_F(ServicesTest, InterstitialCardDrawsItsCountdownAndClosesByItsButton) {
    auto& ads = services->ads();
    auto card = services->overlay()->adCard();
    services->overlay()->setScreenSize(1080.f, 1920.f);
    ads.init(settings().get("AD_APP_ID"));
    ads.load(settings().get("AD_INTERSTITIAL_UNIT"));
    // The ad is shown only after kLoadFrames ticks, when the load has finished.
    frames(AdNetwork::kLoadFrames);
    int dismissed = 0;
    ads.interstitialDismissed.add([&] { ++dismissed; });
    ASSERT_TRUE(ads.showInterstitial());
    frames(1);
    ASSERT_TRUE(card->visible());
    EXPECT_TRUE(hasText(*card, "CLOSE IN 2"));
    EXPECT_LT(card->closeButton()->alpha(), 1.f);
    // Sixty ticks of 1/60 s make one second: the label goes from 2 to 1, and sixty more end the
    // countdown and bring the button to full alpha.
    frames(60);
    EXPECT_TRUE(hasText(*card, "CLOSE IN 1"));
    frames(60);
    EXPECT_TRUE(hasText(*card, "CLOSE"));
    EXPECT_EQ(card->closeButton()->alpha(), 1.f);

    // A tap on the close button, through a stage as the engine would deliver it.
    auto stage = std::make_shared<engine::Stage>(1080.f, 1920.f);
    stage->addChild(services->overlay());
    // Taken once the overlay is on the stage, so that the centre of the bounds can serve as the
    // touch point.
    const engine::Rect b = card->closeButton()->getBounds(nullptr);
    const engine::Point centre{b.x + b.width / 2, b.y + b.height / 2};
    stage->processTouch(1, TouchPhase::Began, centre);
    stage->processTouch(1, TouchPhase::Ended, centre);
    // The ad stops showing within the touch itself, while the dismissal and the hidden card are
    // checked after one more tick.
    EXPECT_FALSE(ads.isShowing());
    frames(1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(card->visible());
}

TEST_F(ServicesTest, RewardedCardCountsDownAndTheBackKeyEndsItWithoutReward) {
    auto& ads = services->ads();
    auto card = services->overlay()->adCard();
    services->overlay()->setScreenSize(1080.f, 1920.f);
    ads.init(settings().get("AD_APP_ID"));
    ads.load(settings().get("AD_REWARDED_CHEST_UNIT"));
    frames(AdNetwork::kLoadFrames);
    int rewards = 0, closes = 0, shellKeys = 0;
    ads.rewarded.add([&](const std::string&) { ++rewards; });
    ads.rewardedVideoClosed.add([&](const std::string&) { ++closes; });
    // Stands for the game's own key handler, to show which back keys get past the overlay.
    services->runtime().keyDown.add([&](KeyEvent&) { ++shellKeys; });
    ASSERT_TRUE(ads.showRewardedVideo());
    frames(1);
    EXPECT_TRUE(hasText(*card, "REWARD IN 5"));
    frames(60);
    EXPECT_TRUE(hasText(*card, "REWARD IN 4"));
    // With a card up, the overlay takes the key and the ad closes without a reward. Once the card
    // is hidden, the same call passes through and reaches keyDown, so shellKeys goes from 0 to 1.
    EXPECT_EQ(services->runtime().pushBackKey(), Runtime::BackKeyResult::TakenByOverlay);
    EXPECT_EQ(shellKeys, 0) << "the game does not see the back key that closed the card";
    frames(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(card->visible());
    EXPECT_EQ(services->runtime().pushBackKey(), Runtime::BackKeyResult::PassedThrough);
    EXPECT_EQ(shellKeys, 1);
}

TEST_F(ServicesTest, LeaderboardViewListsRanksAndClosesOnTapOrBackKey) {
    auto& games = services->games();
    auto view = services->overlay()->leaderboard();
    services->overlay()->setScreenSize(1080.f, 1920.f);
    const std::string campaign = settings().get("LEADERBOARD_CAMPAIGN");
    games.signIn();
    frames(1);
    games.submitScore(campaign, 100); // below every house score: rank 11, listed under the top ten
    games.showLeaderboard(campaign);
    EXPECT_FALSE(view->isOpen()) << "the view opens in a later frame";
    frames(1);
    ASSERT_TRUE(view->isOpen());
    const auto& house = settings().houseScores("LEADERBOARD_CAMPAIGN");
    // Ten house rows and the player's own row. House scores are sorted best first, so house[0]
    // must be the row of rank 1, and the player's 100 points land in the last row, index 10.
    ASSERT_EQ(view->rowTexts().size(), 11u);
    EXPECT_EQ(view->rowTexts()[0], "1 " + house[0].name + " " + std::to_string(house[0].score));
    EXPECT_EQ(view->rowTexts()[10], "11 YOU 100");
    EXPECT_TRUE(hasText(*view, "CAMPAIGN"));
    EXPECT_EQ(services->runtime().pushBackKey(), Runtime::BackKeyResult::TakenByOverlay);
    EXPECT_FALSE(view->isOpen());

    games.showLeaderboard(settings().get("LEADERBOARD_ENDLESS"));
    frames(1);
    ASSERT_TRUE(view->isOpen());
    EXPECT_TRUE(hasText(*view, "ENDLESS"));
    auto stage = std::make_shared<engine::Stage>(1080.f, 1920.f);
    stage->addChild(services->overlay());
    // The tap is at the top centre of the 1080 by 1920 screen, with no button looked up first.
    stage->processTouch(1, TouchPhase::Began, {540.f, 100.f});
    stage->processTouch(1, TouchPhase::Ended, {540.f, 100.f});
    EXPECT_FALSE(view->isOpen());
}

TEST_F(ServicesTest, BridgeCarriesTheEnginesInputAndKeepsTheOverlayOnTop) {
    engine::Engine eng(std::make_shared<CountingRenderBackend>(),
                       std::make_shared<engine::NullAudioBackend>());
    services->bridge(eng);
    std::vector<std::string> seen;
    services->runtime().keyDown.add([&](KeyEvent& e) {
        seen.push_back("back");
        e.preventDefault();
    });
    services->runtime().deactivated.add([&] { seen.push_back("deactivate"); });
    services->runtime().activated.add([&] { seen.push_back("activate"); });
    eng.start();
    // The root is set after the bridge, so the check of the last child below shows that a new root
    // does not end up above the overlay.
    eng.setRoot(std::make_shared<engine::Sprite>());
    eng.queueBackKey();
    eng.queueDeactivate();
    eng.queueActivate();
    eng.setTilt(0.5);
    // Input is only queued until here. One engine frame and one service tick must deliver it in
    // the order it was queued.
    eng.advanceFrame();
    services->tick(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"back", "deactivate", "activate"}));
    EXPECT_DOUBLE_EQ(services->runtime().accelerometerX(), 0.5);
    engine::Stage& stage = eng.stage();
    // Later children are drawn over earlier ones, so the last child is the one on top.
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), services->overlay());
    EXPECT_FALSE(services->overlay()->adCard()->visible());
    // Nothing of the overlay is drawn while no service screen is up.
    eng.render();
    // beginFrame() clears the count, so this covers the render just made, and the root is a bare
    // sprite that adds no draw of its own.
    EXPECT_EQ(eng.renderBackend()->stats().drawCalls, 0);
}
