// The notice overlay: queued versus immediate notices, the 2-second retry while busy, title
// notices and the dialogs.
#include "game/view/IngameNotifications.h"

#include "support/GameWorld.h"
#include "support/Settings.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using World = support::GameWorld;

// Drives the overlay frame by frame and keeps a log of icon changes, so a test can ask afterwards
// when a notice came up instead of stopping at the right moment. Time is counted in now, which
// runUntil() alone moves forward; frames stepped by other helpers have to be added by hand.
class Notifications : public ::testing::Test {
protected:
    Notifications() {
        overlay = std::make_shared<IngameNotifications>();
        world.root->addChild(overlay);
    }
    /// Steps until `seconds` after the start of the test and samples what shows each frame.
    void runUntil(double seconds) {
        // The small margin absorbs the rounding of many added frame lengths. Without it a sum that
        // lands a hair below the target would cost one frame too many.
        while (now + 1e-9 < seconds) {
            world.frame();
            now += engine::Engine::kFrameSeconds;
            // Sampled after the frame, so a notice asked for before the first frame is logged one
            // frame in; the tests allow 0.02 s for that. Going blank is logged as an entry with an
            // empty icon. The same icon is logged twice only if another one or a blank was sampled
            // in between.
            const std::string icon = overlay->shownIcon();
            if (icon != lastIcon) {
                starts.push_back({icon, now});
                lastIcon = icon;
            }
        }
    }
    /// When the notice with this icon first showed, or -1.
    double startOf(const std::string& icon, int nth = 0) const {
        // The counter is touched only when the icon matches, so nth counts showings of that icon
        // alone. With nth at 1 the first match lowers it to 0 and the second is returned.
        for (const auto& s : starts)
            if (s.icon == icon && nth-- == 0)
                return s.at;
        return -1;
    }

    // Declared before the overlay, so it exists when the constructor makes the overlay and is
    // destroyed after it.
    World world{World::Options::menus()};
    std::shared_ptr<IngameNotifications> overlay;
    double now = 0;
    struct Start {
        std::string icon;
        double at;
    };
    std::vector<Start> starts;
    std::string lastIcon;
};

TEST_F(Notifications, SmallNoticeRunsItsStepsAndEndsAfter1point8Seconds) {
    overlay->show_shield_down();
    EXPECT_TRUE(overlay->isBusy());
    EXPECT_EQ(overlay->shownIcon(), "shield");
    EXPECT_EQ(overlay->shownTitle(), "") << "the title comes with the icon's fade-out step";
    runUntil(0.75);
    EXPECT_EQ(overlay->shownTitle(), "SHIELD DOWN");
    runUntil(1.05);
    EXPECT_EQ(overlay->shownValue(), "-1");
    // This sample and the next one lie 0.05 s either side of the end at 1.8 s, which keeps frame
    // rounding from deciding the result.
    runUntil(1.75);
    EXPECT_TRUE(overlay->isBusy());
    runUntil(1.85);
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_EQ(overlay->shownIcon(), "");
    EXPECT_EQ(overlay->shownValue(), "");
    EXPECT_EQ(overlay->numChildren(), 0) << "a finished notice leaves nothing on the overlay";
}

TEST_F(Notifications, ABusyOverlayMakesSmallNoticesRetryEveryTwoSeconds) {
    // A life and a chest in the same moment: the chest starts at its first retry, 2 s later.
    overlay->show_extra_live();
    overlay->show_silver_chest_ready_to_open();
    runUntil(6.0);
    EXPECT_NEAR(startOf("ships-left"), 0.0, 0.02);
    EXPECT_NEAR(startOf("silver-chest-close"), 2.0, 0.05);
}

TEST_F(Notifications, AChestAfterARampageStartsAtItsSecondRetry) {
    overlay->show_rampage(1500);
    EXPECT_EQ(overlay->shownIcon(), "rampage-skull");
    overlay->show_silver_chest_ready_to_open();
    runUntil(1.5);
    EXPECT_EQ(overlay->shownValue(), "1500") << "the points show after the skull's fade-out";
    runUntil(7.0);
    EXPECT_NEAR(startOf("silver-chest-close"), 4.0, 0.05) << "the rampage lasts 2.4 s, past the first retry";
}

TEST_F(Notifications, AWaitingRampageKeepsItsPoints) {
    overlay->show_shield_up();
    overlay->show_rampage(777);
    // The shield notice ends at 1.8 s, so the rampage gets in at its retry at 2 s and lasts until
    // 4.4 s. At 3.5 s it is 1.5 s old, when its points are already showing.
    runUntil(3.5);
    EXPECT_EQ(overlay->shownIcon(), "rampage-skull");
    EXPECT_EQ(overlay->shownValue(), "777");
}

// More notices wait at once than the overlay keeps slots for: each retry shows what was asked,
// every rampage with its own points, each exactly once, and the waiting slots are used again.
TEST_F(Notifications, ManyWaitingNoticesEachShowWhatWasAskedOnce) {
    overlay->show_shield_up();
    std::vector<std::string> asked;
    // Ten different amounts, 111 to 1110, so that a lost, doubled or mixed-up one can be told from
    // the others.
    for (int i = 1; i <= 10; ++i) {
        overlay->show_rampage(i * 111);
        asked.push_back(std::to_string(i * 111));
    }
    overlay->show_silver_chest_ready_to_open();
    std::vector<std::string> shown;
    std::string last;
    // One frame per round, so that no value slips by unseen. The retries fall on even seconds and
    // a rampage of 2.4 s covers two of those slots, so ten take about 40 s and the chest 2 s more,
    // well within the limit.
    while (now < 60.0) {
        runUntil(now + engine::Engine::kFrameSeconds);
        const std::string value = overlay->shownIcon() == "rampage-skull" ? overlay->shownValue() : "";
        // An amount counts when it differs from the previous frame's value. As last is emptied
        // between notices, a rampage shown twice would be added twice and fail the comparison.
        if (!value.empty() && value != last)
            shown.push_back(value);
        last = value;
    }
    // The order in which waiting notices get in is left open, so both lists are sorted. Text order
    // puts 1110 before 222, which does no harm as both sides are sorted alike.
    std::sort(shown.begin(), shown.end());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(shown, asked);
    EXPECT_GE(startOf("silver-chest-close"), 0.0) << "the chest waited among them and showed too";
    EXPECT_LT(startOf("silver-chest-close", 1), 0.0);
    EXPECT_FALSE(overlay->isBusy());

    // Waiting again after all that: the next notice still comes at its first free retry.
    overlay->show_bomb_up();
    overlay->show_shield_down();
    const double asking = now;
    runUntil(asking + 5.0);
    // The second showing is the one meant, because the shield notice that opened the test uses the
    // same icon.
    EXPECT_NEAR(startOf("shield", 1) - asking, 2.0, 0.05);
}

TEST_F(Notifications, TheSameNoticeTwiceShowsTwice) {
    overlay->show_bomb_up();
    overlay->show_bomb_up();
    runUntil(5.0);
    EXPECT_NEAR(startOf("bomb", 0), 0.0, 0.02);
    // The first notice ends at 1.8 s and the second starts at 2 s; the blank in between is what
    // makes it a second entry in the log.
    EXPECT_NEAR(startOf("bomb", 1), 2.0, 0.05);
}

TEST_F(Notifications, JackpotStartCutsTheRunningNoticeOffForGood) {
    overlay->show_shield_down();
    runUntil(0.8);
    overlay->show_jackpot_start();
    EXPECT_EQ(overlay->shownIcon(), "skull");
    EXPECT_EQ(overlay->shownTitle(), "") << "the shield's title went with it";
    // The notice took over at 0.8 s without waiting, so its 2.2 s end at 3 s, between this sample
    // and the next.
    runUntil(2.95);
    EXPECT_EQ(overlay->shownIcon(), "skull") << "the jackpot notice runs its full 2.2 s";
    runUntil(3.05);
    EXPECT_FALSE(overlay->isBusy());
    runUntil(8.0);
    EXPECT_LT(startOf("shield", 1), 0) << "the cut-off notice never comes back";
}

TEST_F(Notifications, ReplacingNoticesLeaveWaitingOnesWaiting) {
    overlay->show_autofire_down();
    overlay->show_shield_up(); // waits
    runUntil(0.5);
    // A planet title doesn't queue; it takes the place of the running notice at 0.5 s and lasts
    // 1.4 s.
    overlay->show_planet(ModelLocator::APP_STATE_MARS);
    EXPECT_EQ(overlay->shownIcon(), "mars");
    runUntil(6.0);
    EXPECT_NEAR(startOf("shield"), 2.0, 0.05)
        << "the title ended at 1.9 s; the waiting notice's retry at 2 s finds it free";
}

TEST_F(Notifications, PlanetTitleTiming) {
    overlay->show_planet(ModelLocator::APP_STATE_EARTH);
    EXPECT_EQ(overlay->shownIcon(), "earth") << "the planet shows from the first frame";
    runUntil(0.65);
    EXPECT_EQ(overlay->shownTitle(), "");
    runUntil(0.75);
    EXPECT_EQ(overlay->shownTitle(), "EARTH");
    runUntil(1.35);
    EXPECT_TRUE(overlay->isBusy());
    runUntil(1.45);
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_EQ(overlay->numChildren(), 0);
}

TEST_F(Notifications, BossTitlesAndUnknownArguments) {
    overlay->show_boss("mothership");
    runUntil(0.8);
    EXPECT_EQ(overlay->shownIcon(), "helmet");
    EXPECT_EQ(overlay->shownTitle(), "MOTHER SHIP");
    overlay->show_planet("APP_STATE_PLUTO");
    EXPECT_EQ(overlay->shownIcon(), "helmet") << "an unknown planet shows nothing and cuts nothing";
    runUntil(3.0);
    EXPECT_FALSE(overlay->isBusy());
}

TEST_F(Notifications, NoticesLetTouchesThroughDialogsTakeThem) {
    // A game screen beneath the overlay that counts the touches reaching it.
    auto beneath = std::make_shared<engine::Quad>(540.f, 960.f, 0x000000);
    int reached = 0;
    beneath->addEventListener(engine::TouchEvent::TOUCH, [&](engine::Event& e) {
        // Counts the release alone, so one tap adds one, not one for each of its phases.
        if (static_cast<engine::TouchEvent&>(e).getTouch(beneath.get(), engine::TouchPhase::Ended))
            ++reached;
    });
    // Index 0 puts it below the overlay, so a touch arrives here only if the overlay lets it
    // through.
    world.root->addChildAt(beneath, 0);
    overlay->show_shield_down();
    world.tap(270, 480); // on the notice's window
    EXPECT_EQ(reached, 1);
    overlay->show_pvp_not_available();
    world.tap(270, 480);
    world.tap(20, 20);
    EXPECT_EQ(reached, 1) << "an open dialog takes every touch outside its buttons";
    EXPECT_TRUE(overlay->isDialogOpen());
    world.tapOn(*overlay->getChildByName("save-world-button"));
    world.tap(20, 20);
    // Two taps since the last check but one more counted: the okay button kept its own, and with
    // the dialog closed the tap in the corner passes through again.
    EXPECT_EQ(reached, 2);
}

TEST_F(Notifications, SmallNoticesWaitWhileADialogIsOpen) {
    overlay->show_rate_us_on_gp();
    overlay->show_shield_down();
    runUntil(5.0);
    EXPECT_LT(startOf("shield"), 0);
    // Not now: the dialog closes and the notice shows at its next retry.
    auto notNow = overlay->getChildByName("notnow-button");
    ASSERT_TRUE(notNow);
    world.tapOn(*notNow);
    // The tap steps frames that the fixture's clock doesn't see. Adding them keeps now in line
    // with the overlay's retries: those at 2 s and 4 s met the open dialog, and the next is due at
    // 6 s.
    now += 2 * engine::Engine::kFrameSeconds;
    EXPECT_FALSE(overlay->isDialogOpen());
    EXPECT_TRUE(world.runtime.openedLinks().empty()) << "not now opens nothing";
    runUntil(6.5);
    EXPECT_NEAR(startOf("shield"), 6.0, 0.05);
}

// The okay button has the same name in the dialogs used here, so an action left over from an
// earlier dialog would run on the next one's okay. The list of opened links is never cleared and
// shows that.
TEST_F(Notifications, EachDialogsOkayDoesOnlyItsOwnWork) {
    overlay->show_rate_us_on_gp();
    world.tapOn(*overlay->getChildByName("notnow-button"));
    overlay->show_pvp_not_available();
    EXPECT_EQ(overlay->getChildByName("notnow-button"), nullptr) << "the versus dialog has okay alone";
    world.tapOn(*overlay->getChildByName("save-world-button"));
    EXPECT_FALSE(overlay->isDialogOpen());
    EXPECT_TRUE(world.runtime.openedLinks().empty()) << "the rate-us link went with its dialog";

    overlay->show_set_gg_profile();
    world.tapOn(*overlay->getChildByName("save-world-button"));
    // Exactly one after three dialogs, so neither of the first two added a link. It also guards
    // the index below.
    ASSERT_EQ(world.runtime.openedLinks().size(), 1u);
    EXPECT_EQ(world.runtime.openedLinks()[0], support::shippedSettings().get("STORE_LINK_GAMES_APP"));
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_FALSE(overlay->touchable());
}

TEST_F(Notifications, ADialogOpensAtOnceOverARunningNotice) {
    overlay->show_silver_chest_ready_to_open();
    runUntil(0.5);
    overlay->show_set_gg_profile();
    EXPECT_TRUE(overlay->isDialogOpen());
    runUntil(2.5);
    EXPECT_FALSE(overlay->isBusy()) << "the notice's end clears the busy flag while the dialog stays open";
    EXPECT_TRUE(overlay->isDialogOpen());
}

TEST_F(Notifications, EverythingFreezesWhileTheEngineIsStopped) {
    overlay->show_shield_down();
    world.engine.stop();
    runUntil(5.0);
    EXPECT_TRUE(overlay->isBusy());
    world.engine.start();
    // The clock kept counting while the engine stood still. No frame had run before the stop, so
    // the notice still has its full 1.8 s ahead, measured from here.
    now = 0;
    runUntil(1.85);
    EXPECT_FALSE(overlay->isBusy());
}

} // namespace

TEST_F(Notifications, ClearingTakesBothWindowsButLeavesTheDialogsCanvasLinesAndButtons) {
    overlay->show_rate_us_on_gp();
    const int open = overlay->numChildren();
    overlay->clearAllNotifications();
    EXPECT_EQ(overlay->numChildren(), open - 1) << "the dialog window goes, nothing else of the dialog";
    EXPECT_TRUE(overlay->getChildByName("save-world-button"));
    EXPECT_TRUE(overlay->getChildByName("notnow-button"));
    EXPECT_TRUE(overlay->isDialogOpen());
    overlay->clearAllNotifications();
    EXPECT_EQ(overlay->numChildren(), open - 1) << "a second clear changes nothing";
    // The next dialog brings its window back.
    world.tapOn(*overlay->getChildByName("notnow-button"));
    overlay->show_pvp_not_available();
    // The same count as after the clearing, for another reason: the window is back, but this
    // dialog has one button fewer than the first.
    EXPECT_EQ(overlay->numChildren(), open - 1) << "canvas, window, lines and the okay button alone";
}
