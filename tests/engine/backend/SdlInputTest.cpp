/*
 * Feeds SDL events to the input layer and checks what a running engine makes of them. The fixture
 * puts one touchable quad on the stage and records the touches it receives and the engine's
 * back-key and activation events, in order of arrival. Most tests hand events to handle(), call
 * advanceFrame() and then read those two lists; where time matters, input.advance() goes before it
 * with the length of a frame. Tilt and repaint requests are read directly from the engine and the
 * input, with no frame advanced.
 */
#include "engine/sdl/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest()
        : window(config()), engine(window.renderBackend(), std::make_shared<engine::NullAudioBackend>()),
          input(engine, window) {
        auto root = std::make_shared<engine::Sprite>();
        engine.setRoot(root);
        // Large enough to lie under every position the tests touch; a touch that missed it would
        // not be recorded.
        auto quad = std::make_shared<engine::Quad>(540.f, 960.f);
        root->addChild(quad);
        quad->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
            auto& te = static_cast<engine::TouchEvent&>(e);
            const engine::Touch& t = te.touches().front();
            // The values are copied out of the event, so the list stays valid after dispatch is
            // over.
            seen.push_back({t.id, t.phase, t.globalX, t.globalY});
        });
        for (const char* type :
             {engine::Engine::BACK_KEY, engine::Engine::ACTIVATE, engine::Engine::DEACTIVATE}) {
            engine.addEventListener(type, [this](engine::Event& e) { events.emplace_back(e.type()); });
        }
        engine.start();
    }
    static engine::WindowConfig config() {
        engine::WindowConfig c;
        c.headless = true;
        return c;
    }
    // Always fills in the left button; the right-button test overwrites that field afterwards.
    static SDL_Event mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, unlike the pixel
    // positions of the mouse. The fingers share one touch device and differ only in their finger
    // id.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }
    // SDL sends window changes under one event type, and the kind of change is in this second
    // field.
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    struct Seen {
        int id;
        engine::TouchPhase phase;
        float x, y;
    };
    // The order of these three matters: members are constructed as declared, the engine takes the
    // window's render backend, and the input takes both.
    engine::SdlWindow window;
    engine::Engine engine;
    engine::SdlInput input;
    std::vector<Seen> seen;
    std::vector<std::string> events;
};

TEST_F(SdlInputTest, MouseIsTouchZeroAndHoversWithNoButton) {
    input.handle(motion(10, 20));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.handle(motion(15, 25));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 15, 25));
    engine.advanceFrame();
    // Four changes handled before a single frame arrive as four touches, in order; they are not
    // merged into the last state.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Hover);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen[2].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(seen[3].phase, engine::TouchPhase::Ended);
    for (const Seen& s : seen)
        EXPECT_EQ(s.id, 0);
    EXPECT_FLOAT_EQ(seen[3].x, 15.f);
    EXPECT_FLOAT_EQ(seen[3].y, 25.f);
}

TEST_F(SdlInputTest, FingersGetTheirOwnIdsAndWindowPositions) {
    input.handle(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 1002, 0.25f, 0.75f));
    input.handle(finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERUP, 1002, 0.25f, 0.75f));
    input.handle(finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    engine.advanceFrame();
    ASSERT_EQ(seen.size(), 5u);
    // SDL's ids 1001 and 1002 become 1 and 2 in order of touching down, leaving 0 to the mouse.
    EXPECT_EQ(seen[0].id, 1);
    // Half of 540 is 270 and half of 960 is 480: the fractions are scaled to the window.
    EXPECT_FLOAT_EQ(seen[0].x, 270.f);
    EXPECT_FLOAT_EQ(seen[0].y, 480.f);
    EXPECT_EQ(seen[1].id, 2);
    EXPECT_EQ(seen[2].id, 1);
    EXPECT_EQ(seen[2].phase, engine::TouchPhase::Moved);
    // The second finger lifts first, so an id must follow its finger and not its place among those
    // still down.
    EXPECT_EQ(seen[3].id, 2);
    EXPECT_EQ(seen[3].phase, engine::TouchPhase::Ended);
}

// One mouse steers; Space or the right button is the second finger, lifting as a tap does: the
// frame after it went down at the earliest, where the spot function put it.
TEST_F(SdlInputTest, SpaceAndTheRightButtonAreASecondFingerThatTaps) {
    const int second = engine::SdlInput::kSecondFinger;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 900)); // the mouse steers: touch 0 held
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE, true)); // auto-repeat: the same finger
    // Pressed and released before any frame has passed: the lift has to be held back, or the game
    // would get Began and Ended in the same frame.
    input.handle(keyEvent(SDL_KEYUP, SDLK_SPACE));
    input.advance(engine::Engine::kFrameSeconds);
    engine.advanceFrame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[1].id, second);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[1].x, 100.f) << "no spot function: under the pointer";
    EXPECT_FLOAT_EQ(seen[1].y, 900.f);
    input.advance(engine::Engine::kFrameSeconds);
    engine.advanceFrame();
    ASSERT_EQ(seen.size(), 3u) << "the lift comes a frame later";
    EXPECT_EQ(seen[2].id, second);
    EXPECT_EQ(seen[2].phase, engine::TouchPhase::Ended);

    seen.clear();
    // The function receives the pointer's position and returns where the finger goes: a pointer at
    // (200, 800) gives (201, 300).
    input.setSecondFingerSpot([](engine::Point p) { return engine::Point{p.x + 1.f, 300.f}; });
    SDL_Event right = mouseButton(SDL_MOUSEBUTTONDOWN, 200, 800);
    right.button.button = SDL_BUTTON_RIGHT;
    input.handle(right);
    input.advance(engine::Engine::kFrameSeconds);
    engine.advanceFrame();
    right.type = SDL_MOUSEBUTTONUP;
    input.handle(right);
    input.advance(engine::Engine::kFrameSeconds);
    engine.advanceFrame();
    // Touch 0 is still held from the first half, yet only the second finger reports: the right
    // button neither moves nor lifts the steering touch.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, second);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[0].x, 201.f);
    EXPECT_FLOAT_EQ(seen[0].y, 300.f);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(seen[1].y, 300.f) << "it lifts where it went down";
}

TEST_F(SdlInputTest, BackKeyAndActivation) {
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true)); // auto-repeat is not a second press
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); // already inactive: once only
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    // Stopped before the frame is advanced, because back-key and activation events must reach
    // their listeners even when the game is not running.
    engine.stop();
    engine.advanceFrame();
    // Two back keys from three key-downs, since the repeat is dropped, and one deactivate for
    // losing focus and being minimized.
    EXPECT_EQ(events, (std::vector<std::string>{"backKey", "backKey", "deactivate", "activate"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result is how handle() reports a quit request.
    EXPECT_FALSE(input.handle(quit));
}

// The window system throws the window's picture away (uncovered, resized, shown again): the loop
// must draw the last frame again even while the game is stopped. Focus alone keeps the picture.
TEST_F(SdlInputTest, AWindowThatLostItsPictureAsksOnceForARepaint) {
    const struct {
        Uint8 event;
        bool repaint;
    } table[] = {{SDL_WINDOWEVENT_EXPOSED, true},       {SDL_WINDOWEVENT_RESIZED, true},
                 {SDL_WINDOWEVENT_SIZE_CHANGED, true},  {SDL_WINDOWEVENT_SHOWN, true},
                 {SDL_WINDOWEVENT_RESTORED, true},      {SDL_WINDOWEVENT_FOCUS_LOST, false},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_MOVED, false},
                 {SDL_WINDOWEVENT_ENTER, false}};
    // Nothing is pending at the start, so the first row measures only its own event.
    EXPECT_FALSE(input.takeRepaint());
    for (const auto& row : table) {
        SCOPED_TRACE(int(row.event));
        input.handle(windowEvent(row.event));
        // Taking the request also clears it, which lets each row start clean.
        EXPECT_EQ(input.takeRepaint(), row.repaint);
        EXPECT_FALSE(input.takeRepaint()) << "once per loss";
    }
    input.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    input.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_TRUE(input.takeRepaint());
    EXPECT_FALSE(input.takeRepaint()) << "two losses before the loop looks: one repaint";
}

TEST_F(SdlInputTest, TiltKeysReportWhatATiltedPhoneReports) {
    // A phone tilted to the right reads below 0 on x; the ship moves against the reading.
    using engine::TiltKeys;
    const double dt = engine::Engine::kFrameSeconds;
    const double full = TiltKeys::kFullTilt;
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    input.advance(dt);
    // One frame moves the reading by its share of the ramp: full tilt divided by the ramp time,
    // times the frame's length.
    EXPECT_NEAR(engine.tilt(), -full / TiltKeys::kRampSeconds * dt, 1e-9);
    for (int i = 0; i < 60; ++i)
        input.advance(dt);
    // Exact equality holds because the ramp stops at the limit; further frames with the key held
    // add nothing.
    EXPECT_DOUBLE_EQ(engine.tilt(), -full);
    input.handle(keyEvent(SDL_KEYUP, SDLK_RIGHT));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_a));
    input.advance(dt);
    // The opposite key turns the reading round gradually: after one frame it has left the limit
    // but is not yet past zero.
    EXPECT_GT(engine.tilt(), -full);
    EXPECT_LT(engine.tilt(), 0.0);
    for (int i = 0; i < 60; ++i)
        input.advance(dt);
    EXPECT_DOUBLE_EQ(engine.tilt(), full);
    input.handle(keyEvent(SDL_KEYUP, SDLK_a));
    for (int i = 0; i < 60; ++i)
        input.advance(dt);
    // With no key held the reading returns to exactly zero and stays there instead of swinging
    // past it.
    EXPECT_DOUBLE_EQ(engine.tilt(), 0.0);
}

TEST_F(SdlInputTest, PushedEventsArePolled) {
    SDL_Event e = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so this
    // confirms that there is something for poll() to fetch.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(input.poll());
    engine.advanceFrame();
    EXPECT_EQ(events, std::vector<std::string>{"backKey"});
}

} // namespace
