// Steering under the three schemes on the tests' own level: scripted tilt readings and touches,
// one fixed frame at a time.
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/Control.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/sdl/TiltKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using playfield::Harness;
using M = ModelLocator;

namespace {

// Distances in these tests are written in the units of scaleValue, while ship and touch positions
// are in screen coordinates, so a literal distance goes through here before it is added to a
// position. The result is a float because positions are floats and EXPECT_FLOAT_EQ compares two
// floats.
float units(double v) {
    return static_cast<float>(M::scaleValue(v));
}
float screenW() {
    return static_cast<float>(M::landscapeWidth);
}
float screenH() {
    return static_cast<float>(M::landscapeHeight);
}

/// A level played under one saved scheme; the scheme and the reading are put back afterwards.
class Steering : public ::testing::Test {
protected:
    // The saved scheme alone changes nothing in a running Control: updateAfterOptionControlChange
    // has to follow the store write. Each test calls this first, since ship and level are null
    // until then.
    void play(const std::string& scheme) {
        level = h().newLevel(5);
        ASSERT_TRUE(level && level->ship);
        SharedObjectModel::setOptionControl(scheme); // after the level: it plays on our store
        control()->updateAfterOptionControlChange();
        ship = level->ship;
    }
    // Harness and its Control are shared by all tests, so a tilt reading, full control or a scheme
    // left behind would steer the next test's ship. Googletest runs this after a fatal assertion
    // in the test body too. The scheme goes back to tilt only after the level has ended.
    void TearDown() override {
        h().engine().setTilt(0.0);
        h().control()->disableFullControl();
        Harness::get().endLevel();
        SharedObjectModel::setOptionControl(M::CONTROL_TILT);
        h().control()->updateAfterOptionControlChange();
    }
    Harness& h() { return Harness::get(); }
    std::shared_ptr<Control> control() const { return Harness::get().control(); }
    /// One frame with touch `id` in `phase` at (x, y).
    void touch(int id, engine::TouchPhase phase, float x, float y) {
        // The queued touch is handled within the one frame that follows, and that frame also moves
        // everything else. A call therefore counts as a frame in the timing sums below: a Moved
        // touch plus 29 frames makes 30.
        h().engine().queueTouch(id, phase, x, y);
        h().frames(1);
    }
    /// The upper middle of the joystick pad, clear of every other area.
    engine::Point joystickPad() const {
        const auto b = control()->joystick->getBounds(nullptr);
        return {b.x + b.width / 2.f, b.y + units(40)};
    }
    // The ship's x is its left edge, so the free width is the screen less the ship: 0 touches the
    // left edge and this value the right one.
    float maxX() const { return screenW() - ship->width(); }

    std::shared_ptr<playfield::TestLevel> level;
    // Shares ownership of the ship, so its position can still be read after endLevel.
    std::shared_ptr<Ship> ship;
};

// ---- Tilt

struct TiltCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* what;
    float startFraction; // of the free width, 0 = left edge
    // A positive reading moves the ship left, a negative one right.
    double tilt;         // the reading each frame
    int frames;
    // Equals -500 * tilt * frames: -0.1 over 3 frames gives 150, to the right. The edge cases give
    // the full unclamped distance, such as -5000 for a reading of 1.0 over 10 frames.
    double expectedMoveUnits; // from the start, before the clamp
};

class TiltReadings : public Steering, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltReadings, MoveAgainstTheReadingBy500UnitsAFrameWithinTheScreen) {
    const TiltCase& c = GetParam();
    play(M::CONTROL_TILT);
    const float start = maxX() * c.startFraction;
    ship->setX(start);
    // One call is enough for all frames of the case: the reading stands until the next setTilt.
    h().engine().setTilt(c.tilt);
    h().frames(c.frames);
    // A single clamp at the end matches a ship stopped at the edge frame by frame, because the
    // reading is constant and the ship never turns back within a case.
    const float expected = std::clamp(start + units(c.expectedMoveUnits), 0.f, maxX());
    EXPECT_NEAR(ship->x(), expected, 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TiltReadings,
    ::testing::Values(TiltCase{"LeftOneFrame", "0.1 g left for one frame", 0.5f, 0.1, 1, -50},
                      TiltCase{"RightThreeFrames", "0.1 g right for three frames", 0.5f, -0.1, 3, 150},
                      TiltCase{"NoDeadZone", "no dead zone", 0.5f, 0.002, 1, -1},
                      TiltCase{"Level", "level: no move", 0.5f, 0.0, 30, 0},
                      TiltCase{"LeftEdge", "full tilt stops at the left edge", 0.5f, 1.0, 10, -5000},
                      TiltCase{"RightEdge", "full tilt stops at the right edge", 0.5f, -1.0, 10, 5000},
                      TiltCase{"PressedLeft", "pressed against the left edge", 0.f, 0.3, 2, -300},
                      TiltCase{"AwayFromRight", "away from the right edge", 1.f, 0.2, 1, -100}),
    [](const ::testing::TestParamInfo<TiltCase>& info) { return std::string(info.param.name); });

// The desktop's tilt keys, read once a frame as the program reads them: each key steers the
// ship its own way, and a held key crosses the screen in about a second.
struct KeyCase {
    const char* name;
    bool right;
    float startFraction;
};

class TiltKeysSteer : public Steering, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TiltKeysSteer, AHeldKeyCrossesTheScreenInAboutASecondItsOwnWay) {
    const KeyCase& c = GetParam();
    play(M::CONTROL_TILT);
    ship->setX(maxX() * c.startFraction);
    engine::TiltKeys keys;
    (c.right ? keys.setRight(true) : keys.setLeft(true));
    const float target = c.right ? maxX() : 0.f;
    int frames = 0;
    float previous = ship->x();
    // The limit of 300 frames ends the loop when the ship never arrives. At 60 frames a second
    // that is 5 s, so the upper time bound below then reports the failure.
    while (std::fabs(ship->x() - target) > 0.5f && frames < 300) {
        // The keys are advanced first, then their reading is handed to the engine, then the frame
        // runs, so each frame steers by the key state of that same frame.
        keys.advance(engine::Engine::kFrameSeconds);
        h().engine().setTilt(keys.reading());
        h().frames(1);
        ++frames;
        // Equality is allowed: a frame in which the ship stands still passes, only a step the
        // wrong way stops the test.
        if (c.right)
            ASSERT_GE(ship->x(), previous) << "frame " << frames << ": Right moved the ship left";
        else
            ASSERT_LE(ship->x(), previous) << "frame " << frames << ": Left moved the ship right";
        previous = ship->x();
    }
    const double seconds = frames * engine::Engine::kFrameSeconds;
    // At 60 frames a second the two bounds admit a crossing of about 43 to 77 frames.
    EXPECT_GT(seconds, 0.7) << "too fast to steer";
    EXPECT_LT(seconds, 1.3) << "too slow to dodge";

    keys.release();
    // The keys need advancing after the release as well, since the reading changes in advance().
    // Thirty frames are the half second named in the message below.
    for (int i = 0; i < 30; ++i) {
        keys.advance(engine::Engine::kFrameSeconds);
        h().engine().setTilt(keys.reading());
        h().frames(1);
    }
    const float rest = ship->x();
    // No new reading is handed over in these ten frames, so the ship runs on the last one set
    // above.
    h().frames(10);
    EXPECT_FLOAT_EQ(ship->x(), rest) << "a released key levels out within half a second";
}

// Each key starts at the edge opposite its target, so both cases measure the whole free width.
INSTANTIATE_TEST_SUITE_P(Keys, TiltKeysSteer,
                         ::testing::Values(KeyCase{"Right", true, 0.f}, KeyCase{"Left", false, 1.f}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Steering, TiltIsHeardOnlyUnderItsSchemeAndBetweenResumeAndPause) {
    play(M::CONTROL_TILT);
    const float centre = maxX() / 2.f;
    ship->setX(centre);
    // No frame runs between this and the pause, so the ship is still at the centre when the
    // readings stop being heard.
    h().engine().setTilt(0.1);
    control()->pause();
    h().frames(3);
    EXPECT_FLOAT_EQ(ship->x(), centre) << "paused: readings are not listened to";
    control()->resume();
    control()->resume(); // a second resume adds no second listener
    // One frame at 0.1 g is 50 units. A second listener would apply the same reading twice and
    // give 100.
    h().frames(1);
    EXPECT_NEAR(ship->x(), centre - units(50), 0.01f);

    SharedObjectModel::setOptionControl(M::CONTROL_JOYSTICK);
    control()->updateAfterOptionControlChange();
    ship->setX(centre);
    control()->resume(); // resume only listens under the tilt scheme
    // The 0.1 g reading is still set, so a listener left over from the tilt scheme would show as a
    // move of 150 units.
    h().frames(3);
    EXPECT_FLOAT_EQ(ship->x(), centre) << "the joystick scheme ignores the tilt";
}

TEST_F(Steering, TiltIsIgnoredUnderTheFieldAndWithoutAStage) {
    play(M::CONTROL_TILT);
    ship->setX(maxX() / 2.f);
    level->initializeShield();
    h().engine().setTilt(0.2);
    h().frames(5);
    EXPECT_FLOAT_EQ(ship->x(), maxX() / 2.f) << "the force field holds the ship";
    // TearDown calls endLevel again after this, so the harness has to accept that call with no
    // level running.
    h().endLevel();
    const float parked = ship->x();
    h().frames(5); // no stage: the readings go nowhere
    EXPECT_FLOAT_EQ(ship->x(), parked);
}

// ---- Joystick

TEST_F(Steering, TheJoystickPushesTheShipAtOneScreenWidthPerThreeSeconds) {
    play(M::CONTROL_JOYSTICK);
    const engine::Point pad = joystickPad();
    const float rest = control()->joystickBall->x();
    // The push below covers half a screen in all. From a quarter of the free width that fits
    // before the right edge as long as the ship is no wider than a third of the screen.
    const float x0 = maxX() / 4.f;
    ship->setX(x0);
    touch(1, engine::TouchPhase::Began, pad.x, pad.y);
    EXPECT_FLOAT_EQ(ship->x(), x0) << "a touch that begins moves nothing";
    touch(1, engine::TouchPhase::Moved, pad.x + 5.f, pad.y); // frame 1 of the push
    // The ball jumps a fixed 100 units although the finger moved by only 5: the stick has a
    // direction but no strength.
    EXPECT_FLOAT_EQ(control()->joystickBall->x(), rest + units(100));
    h().frames(29);
    // A screen width in 3 s is 180 frames. The Moved frame plus 29 makes 30 frames, which is
    // 30/180 or a sixth; 30 more make a third, and the restarted push adds another sixth to reach
    // a half.
    EXPECT_NEAR(ship->x(), x0 + screenW() / 6.f, 0.5f) << "0.5 s: a sixth of the screen";
    h().frames(30);
    EXPECT_NEAR(ship->x(), x0 + screenW() / 3.f, 0.5f) << "a resting finger: the push goes on";
    touch(1, engine::TouchPhase::Moved, pad.x + 6.f, pad.y); // restarted from where the ship is
    h().frames(29);
    EXPECT_NEAR(ship->x(), x0 + screenW() / 2.f, 0.5f) << "the same speed after a restart";
    touch(1, engine::TouchPhase::Ended, pad.x + 6.f, pad.y);
    const float stopped = ship->x();
    h().frames(30);
    EXPECT_FLOAT_EQ(ship->x(), stopped) << "releasing the stick stops the ship at once";
    EXPECT_FLOAT_EQ(control()->joystickBall->x(), rest);
    EXPECT_TRUE(level->bulletSpawner->collection.empty()) << "a touch on the pad fires nothing";
}

TEST_F(Steering, TheJoystickTakesTheDirectionAgainstWhereTheTouchBegan) {
    play(M::CONTROL_JOYSTICK);
    const engine::Point pad = joystickPad();
    const float rest = control()->joystickBall->x();
    const float x0 = maxX() / 2.f;
    ship->setX(x0);
    touch(1, engine::TouchPhase::Began, pad.x, pad.y);
    touch(1, engine::TouchPhase::Moved, pad.x, pad.y + 10.f);
    EXPECT_FLOAT_EQ(control()->joystickBall->x(), rest) << "no change of x: nothing";
    // A push is a tween on the stage's juggler with the ship as its target, so this shows that
    // none was started.
    EXPECT_FALSE(AStage::STAGE_JUGGLER->containsTweens(ship.get()));
    touch(1, engine::TouchPhase::Moved, pad.x + 40.f, pad.y);
    // Against the previous position this is a step left, against the start it is still 20 to the
    // right. The ball staying right tells the two readings apart.
    touch(1, engine::TouchPhase::Moved, pad.x + 20.f, pad.y); // back towards, still right of the start
    EXPECT_FLOAT_EQ(control()->joystickBall->x(), rest + units(100));
    EXPECT_GT(ship->x(), x0);
    // One pixel past the starting point is enough to turn the push round; the stick has no dead
    // zone.
    touch(1, engine::TouchPhase::Moved, pad.x - 1.f, pad.y);
    EXPECT_FLOAT_EQ(control()->joystickBall->x(), rest - units(100));
    const float turned = ship->x();
    h().frames(10);
    EXPECT_LT(ship->x(), turned);
    touch(1, engine::TouchPhase::Ended, pad.x - 1.f, pad.y);
}

TEST_F(Steering, TheStageStopsAJoystickPushAtEitherEdge) {
    play(M::CONTROL_JOYSTICK);
    const engine::Point pad = joystickPad();
    ship->setX(maxX() - units(20));
    touch(1, engine::TouchPhase::Began, pad.x, pad.y);
    touch(1, engine::TouchPhase::Moved, pad.x + 5.f, pad.y);
    // Ten frames of push cover 10/180 of the screen width, which must exceed the 20 units left to
    // the edge.
    h().frames(10);
    EXPECT_FLOAT_EQ(ship->x(), maxX());
    EXPECT_FALSE(AStage::STAGE_JUGGLER->containsTweens(ship.get())) << "the push is dropped at the edge";
    // The same touch goes on without a new Began, so the direction is still measured from pad.x.
    touch(1, engine::TouchPhase::Moved, pad.x - 5.f, pad.y);
    // The full screen width takes 180 frames, so 200 bring the ship from the right edge to the
    // left one with some to spare.
    h().frames(200);
    EXPECT_FLOAT_EQ(ship->x(), 0.f);
    EXPECT_FALSE(AStage::STAGE_JUGGLER->containsTweens(ship.get()));
    touch(1, engine::TouchPhase::Ended, pad.x - 5.f, pad.y);
}

TEST_F(Steering, UnderTheFieldTheShipKeepsItsPushAndTheBallStillMoves) {
    play(M::CONTROL_JOYSTICK);
    const engine::Point pad = joystickPad();
    const float rest = control()->joystickBall->x();
    ship->setX(maxX() / 4.f);
    touch(1, engine::TouchPhase::Began, pad.x, pad.y);
    touch(1, engine::TouchPhase::Moved, pad.x + 5.f, pad.y);
    // The field comes up after the push to the right has started; the order matters, as the test
    // is about a push already running.
    level->initializeShield();
    touch(1, engine::TouchPhase::Moved, pad.x - 5.f, pad.y);
    EXPECT_FLOAT_EQ(control()->joystickBall->x(), rest - units(100)) << "the ball follows the finger";
    const float before = ship->x();
    h().frames(5);
    EXPECT_GT(ship->x(), before) << "the new move is ignored: the old push runs on";
    touch(1, engine::TouchPhase::Ended, pad.x - 5.f, pad.y);
    const float released = ship->x();
    h().frames(5);
    EXPECT_GT(ship->x(), released) << "the release is ignored too";
}

TEST_F(Steering, OneFingerSteersWhileAnotherTaps) {
    play(M::CONTROL_JOYSTICK);
    const engine::Point pad = joystickPad();
    ship->setX(maxX() / 4.f);
    touch(1, engine::TouchPhase::Began, pad.x, pad.y);
    touch(1, engine::TouchPhase::Moved, pad.x + 5.f, pad.y);
    const float x = ship->x();
    // The second finger gets its own id and a frame for each phase, while the first one stays down
    // and sends nothing.
    h().engine().queueTouch(2, engine::TouchPhase::Began, screenW() / 2.f, units(300));
    h().frames(1);
    h().engine().queueTouch(2, engine::TouchPhase::Ended, screenW() / 2.f, units(300));
    h().frames(1);
    EXPECT_EQ(level->bulletSpawner->collection.size(), 1u) << "the second finger's tap fires";
    EXPECT_GT(ship->x(), x) << "the first finger's push goes on";
    touch(1, engine::TouchPhase::Ended, pad.x + 5.f, pad.y);
}

// ---- Finger

TEST_F(Steering, TheFingerCentresTheShipOnItInXOnly) {
    play(M::CONTROL_FINGER);
    const float y0 = ship->y();
    const float x0 = ship->x();
    // A height 350 units above the bottom edge, inside the strip where the finger scheme steers
    // instead of firing.
    const float stripY = screenH() - units(350);
    touch(1, engine::TouchPhase::Began, units(200), stripY);
    EXPECT_FLOAT_EQ(ship->x(), x0) << "a touch that begins without moving does not move the ship";
    touch(1, engine::TouchPhase::Moved, units(300), stripY);
    EXPECT_FLOAT_EQ(ship->x(), units(300) - ship->width() / 2.f);
    EXPECT_FLOAT_EQ(ship->y(), y0);
    touch(1, engine::TouchPhase::Moved, 0.f, stripY);
    EXPECT_FLOAT_EQ(ship->x(), -ship->width() / 2.f) << "no clamp: half off the left side";
    touch(1, engine::TouchPhase::Moved, screenW(), stripY);
    EXPECT_FLOAT_EQ(ship->x(), screenW() - ship->width() / 2.f);
    touch(1, engine::TouchPhase::Ended, screenW(), stripY);
    EXPECT_TRUE(level->bulletSpawner->collection.empty()) << "the strip takes the touch: no shot";
    touch(1, engine::TouchPhase::Hover, units(500), stripY);
    EXPECT_FLOAT_EQ(ship->x(), units(500) - ship->width() / 2.f) << "a hovering pointer steers too";
}

TEST_F(Steering, FullControlPutsTheShipTwoHeightsAboveTheFinger) {
    play(M::CONTROL_FINGER);
    control()->enableFullControl();
    const float fx = units(400), fy = units(1200);
    touch(1, engine::TouchPhase::Began, fx, fy);
    // The same point as the Began: under this scheme a Moved touch places the ship even when the
    // finger has not changed position.
    touch(1, engine::TouchPhase::Moved, fx, fy);
    EXPECT_FLOAT_EQ(ship->x(), fx - ship->width() / 2.f);
    // The ship's centre ends up two ship heights above the finger. With a height of 100 and a
    // finger at 1200, y is 1200 - 50 - 200 = 950 and the centre lies at 1000.
    EXPECT_FLOAT_EQ(ship->y(), fy - ship->height() / 2.f - 2.f * ship->height());
    touch(1, engine::TouchPhase::Ended, fx, fy);
    EXPECT_TRUE(level->bulletSpawner->collection.empty());
    h().touch({fx, units(700)}, {fx, units(700)});
    EXPECT_EQ(level->bulletSpawner->collection.size(), 1u) << "above the strip a tap fires";
}

// The mouse steers the finger scheme by hovering, so its button is free: a click in the strip
// fires as a tap above it does (one shot, then the fire interval), while the hover steers on. A
// touch screen's finger in the strip only steers, and a long drag down there is no shot.
TEST_F(Steering, AMouseClickInTheFingerStripFiresAsATapWhileTheHoverSteers) {
    play(M::CONTROL_FINGER);
    const int mouse = engine::kMouseTouchId;
    const float stripY = screenH() - units(350);
    // Counts the bullets in flight at the moment of the call, not the shots fired so far, so the
    // count falls again when one leaves the screen.
    const auto shots = [&] { return level->bulletSpawner->collection.size(); };
    touch(mouse, engine::TouchPhase::Hover, units(400), stripY);
    EXPECT_FLOAT_EQ(ship->x(), units(400) - ship->width() / 2.f) << "the hover steers";
    touch(mouse, engine::TouchPhase::Began, units(400), stripY);
    touch(mouse, engine::TouchPhase::Ended, units(400), stripY);
    EXPECT_EQ(shots(), 1u) << "the click fired";
    EXPECT_TRUE(control()->bulletLocked()) << "with a tap's fire interval";
    touch(mouse, engine::TouchPhase::Hover, units(900), stripY);
    EXPECT_FLOAT_EQ(ship->x(), units(900) - ship->width() / 2.f) << "the hover steers on";
    touch(mouse, engine::TouchPhase::Began, units(900), stripY);
    touch(mouse, engine::TouchPhase::Ended, units(900), stripY);
    EXPECT_EQ(shots(), 1u) << "a second click inside the fire interval does not fire";

    h().frames(60); // the interval passes, the shot leaves the screen
    // Both checks are preconditions: with the lock still on or a bullet still in flight, the zero
    // counts below would say nothing about the drag.
    ASSERT_FALSE(control()->bulletLocked());
    ASSERT_EQ(shots(), 0u);
    touch(mouse, engine::TouchPhase::Began, units(900), screenH() - units(650));
    // From 650 to 300 units above the bottom edge is 350 units down, well past the 200 a tap may
    // travel.
    touch(mouse, engine::TouchPhase::Moved, units(700), screenH() - units(300));
    EXPECT_FLOAT_EQ(ship->x(), units(700) - ship->width() / 2.f) << "dragging with the button down steers";
    touch(mouse, engine::TouchPhase::Ended, units(700), screenH() - units(300));
    EXPECT_EQ(shots(), 0u) << "more than 200 units down is no tap";
    EXPECT_FALSE(M::isFlyingBomb) << "and no bomb in the strip";
    touch(1, engine::TouchPhase::Began, units(700), stripY);
    touch(1, engine::TouchPhase::Ended, units(700), stripY);
    EXPECT_EQ(shots(), 0u) << "a finger of a touch screen only steers in the strip";
    // Same place and same phases as the finger just before, only the id differs. The shot also
    // shows that the finger's zero did not come from a running fire interval.
    touch(mouse, engine::TouchPhase::Began, units(700), stripY);
    touch(mouse, engine::TouchPhase::Ended, units(700), stripY);
    EXPECT_EQ(shots(), 1u);
}

TEST_F(Steering, TheFingerIsDeafWhileNotPlayingAndUnderTheField) {
    play(M::CONTROL_FINGER);
    const float x0 = ship->x();
    const float stripY = screenH() - units(350);
    M::isPlaying = false;
    touch(1, engine::TouchPhase::Began, units(100), stripY);
    touch(1, engine::TouchPhase::Moved, units(150), stripY);
    EXPECT_FLOAT_EQ(ship->x(), x0);
    // The gesture ends while play is still off, so the next one starts with a fresh Began and only
    // the field can hold the ship.
    touch(1, engine::TouchPhase::Ended, units(150), stripY);
    // Put back by hand, since the flag is static and TearDown does not touch it.
    M::isPlaying = true;
    level->initializeShield();
    touch(1, engine::TouchPhase::Began, units(100), stripY);
    touch(1, engine::TouchPhase::Moved, units(150), stripY);
    EXPECT_FLOAT_EQ(ship->x(), x0);
    touch(1, engine::TouchPhase::Ended, units(150), stripY);
}

} // namespace
