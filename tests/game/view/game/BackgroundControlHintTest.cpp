// The one-shot control hint: its overlay per steering scheme, shown once per scheme on the
// device (also across launches), the got-it press, and the straight way on to the planet.
#include "game/view/game/SceneryFixture.h"
#include "support/NoWindow.h"
#include "support/Settings.h"
#include "support/TempDir.h"

#include "game/view/Main.h"
#include "game/view/game/Control.h"

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"

#include <filesystem>
#include <unistd.h>

using namespace scenery_test;

namespace {

// Sets the background to its control-hint state under a steering scheme and compares the overlay
// it builds with the expected lines kept here. The scheme has to be chosen in SharedObjectModel
// first, because the state change itself decides between building an overlay and moving straight
// on to the planet. ControlHint keeps the store in a temporary folder, so spent hints stay apart
// from the harness's own store, and relaunch() shows that they were written to the file. Shell
// stands in as the application when a test has to choose whether there is a touch screen.
struct HintLine {
    std::string text;
    float size; ///< design units
    engine::HAlign align;
    float y; ///< pixels
    // Negative on the right-aligned lines: -u(20) shifts the field about 6.3 pixels to the left.
    float x; ///< pixels
};

// The design is 1718 units wide and the screen 540 pixels, so a unit is about 0.314 pixels: u(100)
// gives 31.4 and a font size of 68 gives 21.4. The checks allow 0.01 for rounding to float.
float u(double units) {
    return static_cast<float>(units * 540.0 / 1718);
}

// Lists the lines in the order in which the overlay holds them as children, since the test walks
// both side by side; a changed order fails even when the texts are right. A name other than the
// joystick's or the finger's falls through to the tilt lines.
std::vector<HintLine> expected(const std::string& scheme) {
    using A = engine::HAlign;
    // Screen height in pixels. Offsets from H / 2 place a line around the middle, offsets from H
    // count up from the bottom: H - u(400) is about 834.3.
    const float H = 960;
    if (scheme == "CONTROL_JOYSTICK")
        return {{"TAP TO SHOOT", 68, A::Center, H / 2 - u(100), 0},
                {"JOYSTICK STEERING", 58, A::Left, H - u(400), u(20)},
                {"FORCEFIELD BUTTON", 58, A::Right, H - u(500), -u(20)}};
    // This scheme also has a bar at about y 740: the steering line at about 856 goes below it, the
    // forcefield line at about 614 above it.
    if (scheme == "CONTROL_FINGER")
        return {{"TAP TO SHOOT", 68, A::Center, H / 2 - u(100), 0},
                {"FINGER STEERING", 68, A::Center, H - u(330), u(20)},
                {"FORCEFIELD BUTTON", 58, A::Right, H - u(1100), -u(20)}};
    return {{"TAP TO SHOOT", 68, A::Center, H / 2 - u(300), 0},
            {"TILT TO STEER", 68, A::Center, H / 2 - u(100), 0},
            {"FORCEFIELD BUTTON", 58, A::Right, H - u(500), -u(20)}};
}

/// The line a hint adds for the mouse and keys where there is no touch screen.
std::string desktopLine(const std::string& scheme) {
    if (scheme == "CONTROL_JOYSTICK")
        return "DRAG ON THE PAD, SPACE OR RIGHT CLICK SHOOTS";
    if (scheme == "CONTROL_FINGER")
        return "MOUSE OVER THE STRIP STEERS, CLICK SHOOTS";
    return "LEFT/RIGHT KEYS TILT, CLICK OR SPACE SHOOTS";
}

/// The application shell with a runtime that says whether the game is played on a touch screen.
struct Shell {
    // Publishes its own Main through ModelLocator::main for as long as the object lives. The
    // touch-screen answer is set before that, so code that reaches the runtime through the pointer
    // meets the chosen value.
    explicit Shell(const std::filesystem::path& saveFolder, bool touchScreen)
        : games(support::shippedSettings(), saveFolder, false), ads(support::shippedSettings(), false),
          main(Main::Services{&runtime, &games, &ads, &support::shippedSettings(), &window,
                              OSTREVANE_INSTALL_DIR}) {
        runtime.setTouchScreen(touchScreen);
        before = ModelLocator::main;
        ModelLocator::main = &main;
    }
    ~Shell() { ModelLocator::main = before; }
    // The order of the members matters: main is handed pointers to the four services above it, so
    // it must be built after them and destroyed before them, which C++ does by order of
    // declaration.
    platform::Runtime runtime;
    platform::GamesService games;
    platform::AdNetwork ads;
    support::NoWindow window;
    Main main;
    // The pointer found at construction, put back by the destructor so that later tests do not
    // reach a destroyed Main.
    Main* before = nullptr;
};

} // namespace

class ControlHint : public Scenery {
protected:
    support::TempDir hintSave{"ostrevane-hint"};
    std::filesystem::path folder = hintSave.path();
    void SetUp() override {
        Scenery::SetUp();
        SharedObjectModel::open(folder);
        // The planet that a dismissed or skipped hint leads to; the tests compare Game::state with
        // it.
        Game::selectedPlanet = ML::APP_STATE_EARTH;
        Game::state.clear();
        Game::CONTROL->setTouchable(false); // as from the main menu on
    }
    void TearDown() override {
        // Moves the store back before the base tear-down and before hintSave is destroyed, so
        // neither happens with the temporary folder still in use.
        SharedObjectModel::open(playfield::Harness::saveFolder());
        Scenery::TearDown();
    }
    /// A new launch: the store is opened again from its file.
    void relaunch() {
        SharedObjectModel::close();
        SharedObjectModel::open(folder);
    }
    // Goes through real touch handling at the button's centre instead of calling its listener, so
    // the touchable flag of the backdrop counts. The button must exist: gotitButton() is
    // dereferenced unchecked.
    void tapGotit() {
        const engine::Rect b = bg->gotitButton()->getBounds(nullptr);
        h.touch({b.x + b.width / 2, b.y + b.height / 2}, {b.x + b.width / 2, b.y + b.height / 2});
    }
};

TEST_F(ControlHint, EachSchemeShowsItsOverlayOnceAcrossLaunches) {
    // All three schemes share one store, so a later scheme still showing its overlay proves that
    // the flags are separate.
    for (const std::string scheme : {"CONTROL_TILT", "CONTROL_JOYSTICK", "CONTROL_FINGER"}) {
        SCOPED_TRACE(scheme);
        SharedObjectModel::setOptionControl(scheme);
        // The press in the previous pass left the planet here and made the backdrop untouchable;
        // both are reset, or the checks below would see old values.
        Game::state.clear();
        bg->setTouchable(true);
        // Set to true so that the check after the state change proves that the hint itself stops
        // play.
        ML::isPlaying = true;
        bg->setState(Background::STATE_CONTROL_HINT);
        EXPECT_FALSE(ML::isPlaying);
        EXPECT_FALSE(bg->layer1()->visible());
        EXPECT_FALSE(bg->layer2()->visible());
        EXPECT_FALSE(bg->planetName()->visible());
        EXPECT_FALSE(Game::CONTROL->gearIcons->visible()) << "gear icons hidden";
        ASSERT_TRUE(bg->controlHint()) << "first time: the overlay";
        EXPECT_EQ(Game::state, "") << "waits for the button";
        const auto& overlay = *bg->controlHint();
        EXPECT_EQ(bg->getChildIndex(&overlay), bg->numChildren() - 1);
        const bool finger = scheme == "CONTROL_FINGER";
        // Three lines, the desktop line and the button make 5; the finger scheme's bar makes 6.
        ASSERT_EQ(overlay.numChildren(), finger ? 6 : 5) << "no touch screen here: the desktop line too";
        int i = 0;
        if (finger) {
            auto* bar = dynamic_cast<engine::Quad*>(overlay.getChildAt(0).get());
            ASSERT_TRUE(bar);
            EXPECT_NEAR(bar->y(), 960 - u(700), 0.01);
            EXPECT_NEAR(bar->height(), u(10), 0.01);
            EXPECT_FLOAT_EQ(bar->alpha(), 0.5f);
            i = 1;
        }
        for (const HintLine& line : expected(scheme)) {
            auto* text = dynamic_cast<engine::TextField*>(overlay.getChildAt(i++).get());
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text(), line.text);
            EXPECT_NEAR(text->fontSize(), u(line.size), 0.01);
            EXPECT_EQ(text->hAlign(), line.align);
            EXPECT_EQ(text->vAlign(), engine::VAlign::Center);
            EXPECT_NEAR(text->y(), line.y, 0.01);
            EXPECT_NEAR(text->x(), line.x, 0.01);
            EXPECT_EQ(text->color(), 0x00FFC8u);
        }
        auto* desktop = dynamic_cast<engine::TextField*>(overlay.getChildAt(i++).get());
        ASSERT_TRUE(desktop);
        EXPECT_EQ(desktop->text(), desktopLine(scheme));
        EXPECT_EQ(overlay.getChildAt(i).get(), bg->gotitButton().get()) << "the button last";
        EXPECT_NEAR(bg->gotitButton()->height(), u(150), 0.01);
        EXPECT_NEAR(bg->gotitButton()->y(), u(100), 0.01);

        mark();
        tapGotit();
        EXPECT_FALSE(bg->controlHint());
        EXPECT_FALSE(bg->gotitButton());
        EXPECT_TRUE(Game::CONTROL->gearIcons->visible()) << "gear icons back";
        EXPECT_TRUE(playedSound("click"));
        EXPECT_FALSE(bg->touchable());
        EXPECT_EQ(Game::state, ML::APP_STATE_EARTH);

        // Later launches go straight on to the planet, and still hide the gear icons.
        relaunch();
        // Cleared after the press, so finding the planet here again means that the second state
        // change went on by itself.
        Game::state.clear();
        bg->setState(Background::STATE_CONTROL_HINT);
        EXPECT_FALSE(bg->controlHint());
        EXPECT_EQ(Game::state, ML::APP_STATE_EARTH);
        EXPECT_EQ(bg->state(), "STATE_CONTROL_HINT") << "the outer scene is the one stored";
        EXPECT_FALSE(Game::CONTROL->gearIcons->visible());
        // With no overlay there is no press to bring the icons back; they are shown again so that
        // the next scheme's check starts from visible icons.
        Game::CONTROL->showGearIcons();
    }
}

TEST_F(ControlHint, TheFlagIsSpentWhenTheOverlayIsBuiltNotWhenItIsDismissed) {
    SharedObjectModel::setOptionControl(ML::CONTROL_JOYSTICK);
    bg->setState(Background::STATE_CONTROL_HINT);
    ASSERT_TRUE(bg->controlHint());
    // Removes the overlay without a press, so the only thing that can have spent the flag is the
    // building of it.
    bg->garbageHints(); // the player leaves the game while the hint is up
    EXPECT_FALSE(bg->controlHint());
    relaunch();
    SharedObjectModel::setOptionControl(ML::CONTROL_JOYSTICK);
    bg->setState(Background::STATE_CONTROL_HINT);
    EXPECT_FALSE(bg->controlHint()) << "not shown again";
    // A scheme never shown still has its hint.
    SharedObjectModel::setOptionControl(ML::CONTROL_FINGER);
    bg->setState(Background::STATE_CONTROL_HINT);
    EXPECT_TRUE(bg->controlHint());
    bg->garbageHints();
    bg->garbageHints(); // twice is harmless
}

TEST_F(ControlHint, AnUntouchableBackdropIgnoresTheButton) {
    SharedObjectModel::setOptionControl(ML::CONTROL_TILT);
    // Set before the state change, which still builds the overlay but does not turn touches back
    // on.
    bg->setTouchable(false);
    bg->setState(Background::STATE_CONTROL_HINT);
    ASSERT_TRUE(bg->controlHint());
    tapGotit();
    EXPECT_TRUE(bg->controlHint()) << "the backdrop takes touches only in the hint's state";
    // The same tap now works, so the first one failed because of the flag and not because it
    // missed the button.
    bg->setTouchable(true);
    tapGotit();
    EXPECT_FALSE(bg->controlHint());
}

// Where the game is played without a touch screen (headless runs, and windows where SDL finds no
// touch device), each hint adds one line for the mouse and keys of its scheme: small, centred,
// just under the middle, on one line inside the screen and clear of the hint's other lines. On a
// touch screen the hint is the three lines alone.
TEST_F(ControlHint, WithoutATouchScreenEachHintNamesItsSchemesMouseAndKeys) {
    for (const bool touchScreen : {false, true}) {
        for (const std::string scheme : {"CONTROL_TILT", "CONTROL_JOYSTICK", "CONTROL_FINGER"}) {
            SCOPED_TRACE(scheme + (touchScreen ? " on a touch screen" : " with no touch screen"));
            support::TempDir save{"ostrevane-hint-shell"};
            // Declared after the folder, so it is destroyed first, and ModelLocator::main is
            // restored at the end of each pass.
            Shell shell(save.path(), touchScreen);
            // A fresh store each time: no scheme's hint shown yet.
            SharedObjectModel::close();
            SharedObjectModel::open(save.path());
            SharedObjectModel::setOptionControl(scheme);
            bg->setTouchable(true);
            bg->setState(Background::STATE_CONTROL_HINT);
            ASSERT_TRUE(bg->controlHint());
            const auto& overlay = *bg->controlHint();
            const engine::TextField* desktop = nullptr;
            std::vector<const engine::TextField*> others;
            for (int k = 0; k < overlay.numChildren(); ++k) {
                const auto* text = dynamic_cast<const engine::TextField*>(overlay.getChildAt(k).get());
                // The desktop line is known by its name, the scheme's lines are the remaining text
                // fields. Children that are not text fields, such as the finger bar, fail the cast
                // and are skipped.
                if (text && text->name() == "hintDesktop")
                    desktop = text;
                else if (text)
                    others.push_back(text);
            }
            ASSERT_EQ(others.size(), 3u);
            EXPECT_EQ(overlay.getChildAt(overlay.numChildren() - 1).get(), bg->gotitButton().get());
            if (touchScreen) {
                EXPECT_FALSE(desktop) << "a touch screen needs no word on the mouse";
            } else {
                ASSERT_TRUE(desktop);
                EXPECT_EQ(desktop->text(), desktopLine(scheme));
                EXPECT_NEAR(desktop->fontSize(), u(58), 0.01);
                EXPECT_EQ(desktop->hAlign(), engine::HAlign::Center);
                EXPECT_NEAR(desktop->y(), 960 / 2 + u(20), 0.01);
                // Index 4 of 6 children with the finger scheme, 3 of 5 with the others.
                EXPECT_EQ(overlay.getChildIndex(desktop), overlay.numChildren() - 2) << "below the button";
                EXPECT_EQ(desktop->numLines(), 1);
                const engine::Rect box = desktop->getBounds(nullptr);
                const engine::Rect glyphs = desktop->glyphBounds();
                // glyphBounds() is relative to the field, so the field's position is added. With a
                // field at 0 and glyphs from 40 with width 460, the text ends at 500, inside the
                // 540 pixels.
                EXPECT_GE(box.x + glyphs.x, 0.f);
                EXPECT_LE(box.x + glyphs.x + glyphs.width, 540.f);
                for (const engine::TextField* other : others) {
                    const engine::Rect o = other->glyphBounds();
                    const engine::Rect ob = other->getBounds(nullptr);
                    // Rectangles around the letters are compared, not whole fields, since empty
                    // room in a field may overlap another one without harm to the reader.
                    const engine::Rect a{box.x + glyphs.x, box.y + glyphs.y, glyphs.width, glyphs.height};
                    const engine::Rect b{ob.x + o.x, ob.y + o.y, o.width, o.height};
                    EXPECT_FALSE(a.intersects(b)) << "overlaps \"" << other->text() << "\"";
                }
            }
            // Drops the overlay without a press, so the next pass starts with none on the
            // backdrop.
            bg->garbageHints();
        }
    }
}
