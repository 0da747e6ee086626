/*
 * Drives a fresh Runtime in each test through its public calls and observes the effects through
 * hooks, listeners, getters and captured log lines. Hooks are filled in before construction
 * because the constructor receives them, while listeners and overlays are added to the finished
 * object. The recording lambdas capture test locals by reference, so a test can change a
 * listener's behaviour between calls without registering it again. Where log lines are counted,
 * the capture is created before the calls that write them.
 */
#include "platform/Runtime.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using support::LogCapture;

TEST(Runtime, BackKeyGoesToOverlaysFirstThenListenersThenThePlatform) {
    int platformDefaults = 0;
    Runtime::Hooks hooks;
    hooks.backKeyDefault = [&] { ++platformDefaults; };
    Runtime runtime(hooks);
    LogCapture log;
    std::vector<std::string> calls;
    bool consume = true;
    runtime.keyDown.add([&](KeyEvent& e) {
        calls.push_back("shell");
        if (consume) {
            // The two calls have separate effects, both checked below: the first keeps the
            // platform hook from running, the second keeps the "after" listener from being called.
            e.preventDefault();
            e.stopImmediatePropagation();
        }
    });
    runtime.keyDown.add([&](KeyEvent&) { calls.push_back("after"); });

    EXPECT_EQ(runtime.pushBackKey(), Runtime::BackKeyResult::Consumed);
    EXPECT_EQ(calls, std::vector<std::string>{"shell"}) << "propagation stopped";
    EXPECT_EQ(platformDefaults, 0);

    consume = false;
    calls.clear();
    EXPECT_EQ(runtime.pushBackKey(), Runtime::BackKeyResult::PassedThrough);
    EXPECT_EQ(calls, (std::vector<std::string>{"shell", "after"}));
    EXPECT_EQ(platformDefaults, 1);
    // The capture spans both presses, so a count of one also shows that the consumed press did not
    // log this line.
    EXPECT_EQ(log.count("back key left to the platform"), 1u);

    // This pointer is handed over as the overlay's owner. Resetting it later ends the interceptor
    // without a remove call, whereas the upper overlay is removed through its returned handle.
    auto lower = std::make_shared<int>(0);
    bool upperTakes = true;
    runtime.addBackKeyInterceptor(
        [&] {
            calls.push_back("lower overlay");
            return true;
        },
        lower);
    auto upper = runtime.addBackKeyInterceptor([&] {
        calls.push_back("upper overlay");
        return upperTakes;
    });
    calls.clear();
    // The overlay added last is asked first. Returning true ends the press there, so neither the
    // lower overlay nor the key listeners are called.
    EXPECT_EQ(runtime.pushBackKey(), Runtime::BackKeyResult::TakenByOverlay);
    EXPECT_EQ(calls, std::vector<std::string>{"upper overlay"});
    upperTakes = false;
    calls.clear();
    runtime.pushBackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"upper overlay", "lower overlay"}));
    runtime.removeBackKeyInterceptor(upper);
    // The lower overlay would still return true if asked, so the press reaching the listeners
    // proves that its interceptor lapsed with its owner.
    lower.reset();
    calls.clear();
    runtime.pushBackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"shell", "after"})) << "a gone overlay takes nothing";
}

TEST(Runtime, OtherKeysReachListenersAndNeverThePlatform) {
    int platformDefaults = 0;
    Runtime::Hooks hooks;
    hooks.backKeyDefault = [&] { ++platformDefaults; };
    Runtime runtime(hooks);
    int seen = 0;
    runtime.keyDown.add([&](KeyEvent& e) { seen = e.keyCode(); });
    // No overlay or listener claims this key, so the hook stays unused purely because it is not
    // the back key.
    runtime.pushKey(65);
    EXPECT_EQ(seen, 65);
    EXPECT_EQ(platformDefaults, 0);
}

TEST(Runtime, ActivationEventsFireOnChangeOnly) {
    Runtime runtime;
    std::vector<std::string> events;
    runtime.activated.add([&] { events.push_back("activate"); });
    runtime.deactivated.add([&] { events.push_back("deactivate"); });
    runtime.setActive(true); // starts active
    runtime.setActive(false);
    // Repeating the current state adds no event, so four calls yield just two entries.
    runtime.setActive(false);
    runtime.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Runtime, IdleModeQuitAndScreenSizeReachTheHooks) {
    std::vector<Runtime::IdleMode> modes;
    int quits = 0;
    Runtime::Hooks hooks;
    hooks.setIdleMode = [&](Runtime::IdleMode m) { modes.push_back(m); };
    hooks.quit = [&] { ++quits; };
    Runtime runtime(hooks);
    runtime.setIdleMode(Runtime::IdleMode::KeepAwake);
    runtime.setIdleMode(Runtime::IdleMode::Normal);
    EXPECT_EQ(modes,
              (std::vector<Runtime::IdleMode>{Runtime::IdleMode::KeepAwake, Runtime::IdleMode::Normal}));
    EXPECT_FALSE(runtime.quitRequested());
    runtime.quit();
    // The second request must not reach the hook again, which is why quits stays at 1.
    runtime.quit();
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(quits, 1);
    runtime.setFullScreenSize(1080, 1920);
    EXPECT_EQ(runtime.fullScreenWidth(), 1080);
    EXPECT_EQ(runtime.fullScreenHeight(), 1920);
}

TEST(Runtime, AccelerometerReadsEverySecondFrameWhileListenedTo) {
    Runtime runtime;
    std::vector<double> readings;
    runtime.setTilt(0.25);
    // An even number of unheard frames keeps the expected readings the same whether or not those
    // frames count towards the every-second-frame rhythm.
    for (int i = 0; i < 4; ++i)
        runtime.tick(); // nobody listens
    auto id = runtime.accelerometerUpdate.add([&](double x) { readings.push_back(x); });
    for (int i = 0; i < 6; ++i) {
        runtime.setTilt(i * 0.1);
        runtime.tick();
    }
    // Of the six frames, those with i = 1, 3 and 5 deliver, giving tilts of 0.1, 0.3 and 0.5.
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_DOUBLE_EQ(readings[0], 0.1);
    runtime.accelerometerUpdate.remove(id);
    // A tilt that is not a number must read back as zero. NaN equals nothing, itself included, so
    // letting it through would fail the comparison.
    runtime.setTilt(std::nan(""));
    EXPECT_EQ(runtime.accelerometerX(), 0.0);
}

TEST(Runtime, OnlyHttpAndHttpsLinksOpenAndEveryOpeningIsLogged) {
    std::vector<std::string> opened;
    Runtime::Hooks hooks;
    hooks.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Runtime runtime(hooks);
    LogCapture log;
    struct Case {
        const char* url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://ostrevane.example/store/rate", true},
        {"HTTP://ostrevane.example/x?y=1", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtime.openLink(c.url), c.opens) << c.url;
    // Accepted links reach the hook in call order and unaltered, with the upper-case scheme kept
    // as written.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ostrevane.example/store/rate",
                                                "HTTP://ostrevane.example/x?y=1"}));
    EXPECT_EQ(runtime.openedLinks(), opened);
    // Two openings and eight refusals add up to the ten cases, so refused links leave a log line
    // too.
    EXPECT_EQ(log.count("opening web link"), 2u);
    EXPECT_EQ(log.count("web link refused"), 8u);
}

TEST(Runtime, HeadlessLinkIsLoggedAndCountsAsOpened) {
    // With no hooks supplied, openLink still reports success, and the log line carries the full
    // address.
    Runtime runtime;
    LogCapture log;
    EXPECT_TRUE(runtime.openLink("https://ostrevane.example/store/games-service"));
    EXPECT_EQ(log.count("opening web link https://ostrevane.example/store/games-service"), 1u);
}
