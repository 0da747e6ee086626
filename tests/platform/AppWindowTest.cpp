/*
 * Drives a window through start, tick and touches without a real screen. Each test builds its own
 * 1080 by 1920 window and sets the positions it needs. The result of processTouch says who gets a
 * touch: true means the window's own layer took it, false leaves it to the engine. The owner is
 * chosen when a finger goes down and holds until that finger is lifted.
 */
#include "platform/AppWindow.h"

#include <engine/display/Quad.h>

#include <gtest/gtest.h>

using engine::TouchPhase;
using platform::AppWindow;

TEST(AppWindow, InitialisationComesBeforeApplicationComplete) {
    AppWindow window(1080.f, 1920.f);
    std::vector<std::string> events;
    window.initialised.add([&] { events.push_back("init"); });
    window.applicationComplete.add([&] { events.push_back("complete"); });
    window.tick();
    // A tick before start must not count, or completion could be reported ahead of initialisation.
    EXPECT_TRUE(events.empty()) << "nothing before start";
    window.start();
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    window.tick();
    // The second tick shows that completion is sent once, not once per frame.
    window.tick();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "complete"}));
    EXPECT_TRUE(window.isComplete());
}

TEST(AppWindow, ButtonsShowAndHideTogetherAndStartHidden) {
    AppWindow window(1080.f, 1920.f);
    EXPECT_FALSE(window.isOverlayUp());
    window.setButtonsVisible(true);
    EXPECT_TRUE(window.isOverlayUp());
    EXPECT_TRUE(window.backToMainButton()->visible());
    EXPECT_TRUE(window.quitButton()->visible());
    window.setButtonsVisible(false);
    EXPECT_FALSE(window.quitButton()->visible());
}

TEST(AppWindow, TouchesOnTheWindowLayerStayThereAndTheRestGoToTheEngine) {
    AppWindow window(1080.f, 1920.f);
    auto& resume = window.resumeButton();
    // The button spans x 190 to 890 and y 700 to 950, so (500, 800) and (520, 820) both hit it.
    resume->setSize(700.f, 250.f);
    resume->setX(190.f);
    resume->setY(700.f);
    window.backToMainButton()->setY(1000.f);
    window.quitButton()->setY(1300.f);
    int clicks = 0;
    resume->clicked.add([&] { ++clicks; });

    // Hidden buttons take nothing.
    EXPECT_FALSE(window.processTouch(1, TouchPhase::Began, {500.f, 800.f}));
    EXPECT_FALSE(window.processTouch(1, TouchPhase::Ended, {500.f, 800.f}));
    window.setButtonsVisible(true);
    EXPECT_TRUE(window.processTouch(1, TouchPhase::Began, {500.f, 800.f}));
    // A finger that began on the layer stays with it, wherever it goes.
    EXPECT_TRUE(window.processTouch(1, TouchPhase::Moved, {10.f, 10.f}));
    EXPECT_TRUE(window.processTouch(1, TouchPhase::Ended, {10.f, 10.f}));
    EXPECT_EQ(clicks, 0) << "released off the button: no click";
    EXPECT_TRUE(window.processTouch(2, TouchPhase::Began, {500.f, 800.f}));
    EXPECT_TRUE(window.processTouch(2, TouchPhase::Ended, {520.f, 820.f}));
    EXPECT_EQ(clicks, 1);
    // Outside the buttons the engine gets it, the whole touch long.
    EXPECT_FALSE(window.processTouch(3, TouchPhase::Began, {50.f, 50.f}));
    // This finger now passes over the button, but it went down outside, so the engine keeps it.
    EXPECT_FALSE(window.processTouch(3, TouchPhase::Moved, {500.f, 800.f}));
    EXPECT_FALSE(window.processTouch(3, TouchPhase::Ended, {500.f, 800.f}));
    EXPECT_EQ(clicks, 1);
}

TEST(AppWindow, SplashCoversTheGameUntilRemovedAndLiesBelowTheButtons) {
    AppWindow window(1080.f, 1920.f);
    auto splash = std::make_shared<engine::Quad>(1280.f, 1920.f, 0x102030);
    window.setSplash(splash);
    // The shell's layout: full height, right edge on the screen's right edge.
    splash->setHeight(1920.f);
    // The right edge rule gives x = 1080 - 1280 = -200, so the point (100, 100) lies on the
    // splash.
    splash->setX(1080.f - splash->width());
    EXPECT_TRUE(window.processTouch(1, TouchPhase::Began, {100.f, 100.f})) << "the splash takes touches";
    window.processTouch(1, TouchPhase::Ended, {100.f, 100.f});
    window.setButtonsVisible(true);
    EXPECT_LT(window.layer()->getChildIndex(splash.get()),
              window.layer()->getChildIndex(window.resumeButton().get()));
    window.setButtonsVisible(false);
    window.removeSplash();
    EXPECT_EQ(window.splash(), nullptr);
    // The test still holds the quad, so its parent shows that removal really detached it.
    EXPECT_EQ(splash->parent(), nullptr);
    EXPECT_FALSE(window.processTouch(2, TouchPhase::Began, {100.f, 100.f}));
}
