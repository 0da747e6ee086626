// The shell's lifecycle rules as a table of events: back key, deactivation, reactivation and the
// pause overlay's buttons, each from a given state with the overlay up or not.
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/tweening/CurveTween.h"
#include "engine/tweening/TweenEngine.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/KeyEvent.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using ML = ModelLocator;
using Button = Main::Window::Button;

namespace {

// Records what the shell asks of its window instead of drawing anything. The matrix test also
// works it from the other side: it writes visible directly to put the overlay up or take it down
// before an event, then reads the same flags to see what Main did with them.
class FakeWindow : public Main::Window {
public:
    double splashAspect() const override { return 0.5; }
    // The y argument is dropped, so splash holds x, width and height in that order: index 2 is the
    // height, not a y.
    void placeSplash(double x, double, double w, double h) override { splash = {x, w, h}; }
    void removeSplash() override { splashRemoved = true; }
    void placeButton(Button, double, double, double, double, double) override {}
    void setButtonVisible(Button b, bool v) override { visible[static_cast<int>(b)] = v; }
    bool isButtonVisible(Button b) const override { return visible[static_cast<int>(b)]; }
    // Indexed by the numeric value of Button, so the enum's values have to stay within 0 to 2.
    std::array<bool, 3> visible{};
    std::array<double, 3> splash{};
    bool splashRemoved = false;
};

enum class Ev { Back, Deactivate, Activate, Resume, BackToMain, AdDismissed };

// One row of the matrix, filled by position. The expected values are mostly neighbouring bools, so
// two of them swapped in a row still compile and simply expect the wrong thing; keep to the order
// in the column comment above the table.
struct Case {
    const char* what;
    std::string state;
    bool overlayBefore;
    Ev event;
    // expected afterwards
    bool overlay;
    bool started;
    bool suspended; ///< only looked at while stopped
    bool tweensPaused;
    bool quit;
    std::string stateAfter;
    // True means the shell is expected to prevent the key's default action. The default lets rows
    // leave it out; one back row passes false, the level whose overlay is already up, where the
    // key goes on to the platform.
    bool consumed = true; ///< back key only
};

} // namespace

// One game is built for the whole suite and kept in static members, since the start-up is shared
// by the tests. What a test leaves behind is therefore what the next one begins with: the menu
// tests further down tap objects on the screen that is current at that moment, so a test that
// moves the state has to put it back.
class PauseMatrix : public ::testing::Test {
protected:
    // The order follows the dependencies: the folder before the store kept in it, the settings
    // before the services that read them, and the services, window and engine before Main, which
    // receives raw pointers to the services and window and then the engine through complete().
    static void SetUpTestSuite() {
        dir = new support::TempDir();
        SharedObjectModel::open(dir->path());
        settings = new platform::Settings(
            platform::Settings::load(std::filesystem::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
        runtime = new platform::Runtime(quitHooks());
        // The same size as the render backend below. The splash test's 540 and 960 rest on it.
        runtime->setFullScreenSize(540, 960);
        games = new platform::GamesService(*settings, dir->path(), false);
        ads = new platform::AdNetwork(*settings, false);
        window = new FakeWindow();
        engine = new engine::Engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                                    std::make_shared<engine::NullAudioBackend>(false));
        Main::Services s{runtime, games, ads, settings, window, OSTREVANE_INSTALL_DIR};
        main = new Main(s);
        main->init();
        main->complete(*engine);
        // Stops at the first frame that gives the game a state, with 300 frames as the limit. If
        // no state ever comes, the loop still ends, and the first test reports it through its main
        // menu check.
        for (int i = 0; i < 300 && Game::state.empty(); ++i)
            engine->advanceFrame();
        idleAtStart = runtime->idleMode(); // the suite's other cases move it
        // Held through a pointer so that the teardown lets go of this reference before it deletes
        // the engine, instead of leaving it to static destruction after the tests.
        probeTarget = new std::shared_ptr<engine::Sprite>(std::make_shared<engine::Sprite>());
    }
    // Main goes first because it was handed pointers to the services, which must outlive it. The
    // store is closed before the object that owns its folder is deleted.
    static void TearDownTestSuite() {
        delete main;
        delete probeTarget;
        delete engine;
        delete window;
        delete ads;
        delete games;
        delete runtime;
        delete settings;
        SharedObjectModel::close();
        delete dir;
    }

    inline static support::TempDir* dir = nullptr;
    inline static platform::Settings* settings = nullptr;
    inline static platform::Runtime::IdleMode idleAtStart = platform::Runtime::IdleMode::Normal;
    inline static platform::Runtime* runtime = nullptr;
    inline static platform::GamesService* games = nullptr;
    inline static platform::AdNetwork* ads = nullptr;
    inline static FakeWindow* window = nullptr;
    inline static engine::Engine* engine = nullptr;
    inline static Main* main = nullptr;
    inline static std::shared_ptr<engine::Sprite>* probeTarget = nullptr;
    // Runs on over the whole suite, so a test compares it with a value taken beforehand. Being
    // static, it can be reached from the hook without a capture, and it survives the replacement
    // of the runtime.
    inline static int quitCalls = 0;
    // Builds a new set on each call, because the matrix test gives a fresh runtime to each of its
    // rows and the count has to go on across them. Just the quit hook is set here.
    static platform::Runtime::Hooks quitHooks() {
        platform::Runtime::Hooks hooks;
        hooks.quit = [] { quitCalls++; };
        return hooks;
    }
};

TEST_F(PauseMatrix, StartUpReachesTheMainMenuWithTheSplashGone) {
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    EXPECT_TRUE(window->splashRemoved);
    // The splash fills the height and keeps its right edge on the screen's right edge.
    EXPECT_DOUBLE_EQ(window->splash[2], 960);
    EXPECT_DOUBLE_EQ(window->splash[0] + window->splash[1], 540);
    EXPECT_EQ(idleAtStart, platform::Runtime::IdleMode::KeepAwake);
    EXPECT_FALSE(main->isOverlayUp());
}

// Each row goes through the same three steps: put engine, tweens, buttons and state into a known
// position, call one handler of Main, then compare the outcome. The preparation doesn't trust what
// the previous row left, so rows can be added or moved without upsetting their neighbours.
TEST_F(PauseMatrix, EveryEventFromEveryKindOfState) {
    const std::string MENU = ML::APP_STATE_MAIN_MENU, EARTH = ML::APP_STATE_EARTH,
                      STATION = ML::APP_STATE_STATION;
    const std::string MAP = ML::APP_STATE_SPACEMAP, INTRO = ML::APP_STATE_INTRO,
                      OVER = ML::APP_STATE_GAME_OVER;
    const std::string SHOP = ML::APP_STATE_SHOP;
    // what, state, overlay before, event -> overlay, started, suspended, tweens paused, quit, state after
    const std::vector<Case> cases = {
        {"back on the menu quits", MENU, false, Ev::Back, false, true, false, false, true, MENU},
        {"back on the menu with the overlay up still quits", MENU, true, Ev::Back, true, false, true, true,
         true, MENU},
        {"back in the intro quits", INTRO, false, Ev::Back, false, true, false, false, true, INTRO},
        {"back on the space map goes to the menu", MAP, false, Ev::Back, false, true, false, false, false,
         MENU},
        {"back on the station under the overlay: menu, frozen", STATION, true, Ev::Back, true, false, true,
         true, false, MENU},
        {"back in a level pauses", EARTH, false, Ev::Back, true, false, false, true, false, EARTH},
        {"back again in a level freezes the picture, key to the platform", EARTH, true, Ev::Back, true, false,
         true, true, false, EARTH, false},
        {"back in the shop pauses", SHOP, false, Ev::Back, true, false, false, true, false, SHOP},
        {"deactivation on the menu shows no overlay", MENU, false, Ev::Deactivate, false, false, true, true,
         false, MENU},
        {"deactivation on the station shows the overlay", STATION, false, Ev::Deactivate, true, false, true,
         true, false, STATION},
        {"deactivation in a level shows the overlay", EARTH, false, Ev::Deactivate, true, false, true, true,
         false, EARTH},
        {"deactivation with the overlay up: resume, then pause", EARTH, true, Ev::Deactivate, true, false,
         true, true, false, EARTH},
        {"reactivation on the menu restarts", MENU, false, Ev::Activate, false, true, false, false, false,
         MENU},
        {"reactivation on game over restarts under the overlay", OVER, true, Ev::Activate, true, true, false,
         false, false, OVER},
        {"reactivation in a level stays frozen, picture on", EARTH, true, Ev::Activate, true, false, false,
         true, false, EARTH},
        {"reactivation in a level with the overlay tapped away pauses again under it", EARTH, false,
         Ev::Activate, true, false, false, true, false, EARTH},
        {"reactivation in the shop with the overlay tapped away pauses again under it", SHOP, false,
         Ev::Activate, true, false, false, true, false, SHOP},
        {"resume in a level", EARTH, true, Ev::Resume, false, true, false, false, false, EARTH},
        {"back to the menu from a level ends the run", EARTH, true, Ev::BackToMain, false, true, false, true,
         false, MENU},
        {"back to the menu from the space map only hides", MAP, true, Ev::BackToMain, false, true, false,
         true, false, MAP},
        {"a dismissed ad hides the overlay", OVER, true, Ev::AdDismissed, false, false, false, true, false,
         OVER},
        {"activation while still loading starts the engine", "", false, Ev::Activate, false, true, false,
         false, false, ""},
        {"deactivation while still loading shows no overlay", "", false, Ev::Deactivate, false, false, true,
         true, false, ""},
        {"back while still loading changes nothing", "", false, Ev::Back, false, true, false, false, false,
         ""},
    };

    for (const Case& c : cases) {
        // The rows share the same assertion lines, so without this a failure wouldn't tell which
        // row it came from.
        SCOPED_TRACE(c.what);
        // Before: engine running, tweening library running (a probe tween), the state and overlay as given.
        engine->start();
        // Drops the previous row's probe and whatever tweens the screens had running, so the
        // paused flag read at the end belongs to a tween made for this row.
        engine->tweens().killAll();
        // The probe doesn't need to move: the loop advances no frame and asks it nothing but
        // isPaused().
        auto probe = engine->tweens().throughPoints(*probeTarget, 100.0, 0.0, 0.5f, 0.1f, {{0, 0}, {10, 10}});
        for (Button b : {Button::Resume, Button::BackToMain, Button::Quit})
            window->visible[static_cast<int>(b)] = c.overlayBefore;
        // Menu rows get the real menu screen, so coming from another state they go through
        // setState(). For example, the row before "reactivation on the menu restarts" leaves the
        // state at EARTH. Other states are merely stored below, and for a menu row that assignment
        // then changes nothing.
        if (c.state == MENU && Game::state != MENU)
            Game::setState(MENU);
        Game::state = c.state;
        // The game-over and the shop kinds of state have no screen here yet: reaching the row of a
        // missing screen only stores the state, which is all the shell looks at.
        if (c.event == Ev::Activate && !c.overlayBefore)
            engine->stop(true);
        // Brings about what a deactivation leaves behind: a stopped engine with its rendering
        // suspended. The tweens are paused here just for rows with the overlay up. The rows where
        // it was tapped away also expect paused tweens, and they don't get them from this line.
        if (c.event == Ev::Activate && c.overlayBefore)
            engine->stop(true), engine->tweens().pauseAll();
        // Stops with the picture still on, as under a pause overlay. The dismissed-ad row depends
        // on it: it expects the engine still stopped and rendering not suspended, so hiding the
        // overlay alone must not restart the game.
        if (c.event == Ev::Resume || c.event == Ev::BackToMain || (c.event == Ev::AdDismissed))
            engine->stop(false), engine->tweens().pauseAll();
        *runtime = platform::Runtime(quitHooks()); // a quit is asked once per runtime
        const int quitsBefore = quitCalls;

        // Made anew for each row, so that a key consumed in an earlier row can't pass for one
        // consumed in this one.
        platform::KeyEvent key(platform::KeyEvent::kBack);
        switch (c.event) {
        case Ev::Back:
            main->onMobileButtonClick(key);
            break;
        case Ev::Deactivate:
            main->onStageDeactivate();
            break;
        case Ev::Activate:
            main->onStageActive();
            break;
        case Ev::Resume:
            main->onResumeButtonClick();
            break;
        case Ev::BackToMain:
            main->onBackToMainButtonClick();
            break;
        case Ev::AdDismissed:
            main->onScreenDismissed();
            break;
        }

        // The first button is covered by neither of the two flag checks below, which look at
        // indexes 1 and 2; together with isOverlayUp() they catch a handler that switches just
        // some of the buttons.
        EXPECT_EQ(main->isOverlayUp(), c.overlay);
        EXPECT_EQ(window->visible[1], c.overlay) << "the three buttons go together";
        EXPECT_EQ(window->visible[2], c.overlay);
        EXPECT_EQ(engine->isStarted(), c.started);
        if (!engine->isStarted()) {
            EXPECT_EQ(engine->isRenderingSuspended(), c.suspended);
        }
        EXPECT_EQ(probe->isPaused(), c.tweensPaused);
        EXPECT_EQ(quitCalls > quitsBefore, c.quit);
        EXPECT_EQ(Game::state, c.stateAfter);
        if (c.event == Ev::Back) {
            EXPECT_EQ(key.isDefaultPrevented(), c.consumed);
        }
    }
    // Puts the shared game back for the tests that follow, which advance frames and tap objects of
    // the menu. The last row leaves the state empty, so setState() has a real change to make here.
    engine->start();
    engine->tweens().resumeAll();
    Game::setState(MENU);
    for (Button b : {Button::Resume, Button::BackToMain, Button::Quit})
        window->visible[static_cast<int>(b)] = false;
}

// The fields get values that differ from the expected ones first, so that a field the reset misses
// shows up. Lives, coins and the current planet are set as well, to prove that the reset passes
// them by.
TEST_F(PauseMatrix, QuittingARunClearsItsFieldsButKeepsLivesAndCoins) {
    ML::score = 900;
    ML::crystals = 7;
    ML::bombs = 2;
    ML::lives = 2;
    ML::coins = 55;
    ML::upgrade_AUTOFIRE = ML::upgrade_QUADFIRE = true;
    ML::isRepeat = ML::fromSpaceMap = true;
    ML::bonus3000 = true;
    ML::currentPlanet = ML::APP_STATE_MARS;
    // Quitting is a state of its own that hands on to the menu inside this one call: no frame is
    // advanced before the next line expects the main menu.
    Game::setState(ML::APP_STATE_QUIT_GAME);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    EXPECT_EQ(ML::score, 0);
    EXPECT_EQ(ML::crystals, 0);
    EXPECT_EQ(ML::bombs, 0);
    EXPECT_FALSE(ML::upgrade_AUTOFIRE || ML::upgrade_QUADFIRE || ML::isRepeat || ML::fromSpaceMap ||
                 ML::bonus3000);
    EXPECT_EQ(ML::lives, 2);
    EXPECT_EQ(ML::coins, 55);
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_MARS);
    // Not set above, so this holds whatever bullet the earlier tests left.
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET);
}

// Tries both sides of the price. With 399 coins the tap changes neither the coins nor the
// collection; with 400 it leaves exactly 0 and adds one chest.
TEST_F(PauseMatrix, ChestPurchaseNeedsFourHundredSavedCoins) {
    auto& store = SharedObjectModel::store();
    // Coins live in two places, the saved store and the running model. Both are set before each
    // tap, and both are checked after the purchase.
    store.set("COINS", std::int32_t{399});
    ML::coins = 399;
    const auto before = SharedObjectModel::get_chests_collection().size();
    Game* game = Game::current();
    ASSERT_NE(game, nullptr);
    // Taps the middle of a named child of the current screen. The child is looked up on every
    // call, so an object rebuilt in between is found again. A failed ASSERT in here leaves just
    // the lambda, and the test itself goes on.
    auto tapEnded = [&](const std::string& name) {
        auto obj = game->wrapperMiddle()->getChildByName(name);
        ASSERT_TRUE(obj) << name;
        const auto b = obj->getBounds(nullptr);
        // Press and release are queued in separate frames, so the game handles a press before it
        // sees the release.
        engine->queueTouch(1, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        engine->advanceFrame();
        engine->queueTouch(1, engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
        engine->advanceFrame();
    };
    tapEnded("buyButton");
    EXPECT_EQ(SharedObjectModel::get_coins(), 399);
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), before);

    store.set("COINS", std::int32_t{400});
    ML::coins = 400;
    // The refusal was tried through the button and the purchase goes through the icon, so this
    // also shows that a tap on the chest picture can buy.
    tapEnded("chestIcon");
    EXPECT_EQ(SharedObjectModel::get_coins(), 0);
    EXPECT_EQ(ML::coins, 0);
    auto chests = SharedObjectModel::get_chests_collection();
    // Has to stop the test on failure, because back() on an empty collection is undefined.
    ASSERT_EQ(chests.size(), before + 1);
    EXPECT_EQ(chests.back().kind, "silver");
    EXPECT_EQ(chests.back().id.size(), 20u);
    EXPECT_TRUE(chests.back().ready);
}

// Three taps make one full round, so the list ends with the scheme it started from. It relies on
// tilt being in force at the start, which makes the joystick the first one seen.
TEST_F(PauseMatrix, TheControlStripCyclesTheSchemeAndSavesEachTap) {
    Game* game = Game::current();
    auto strip = game->wrapperMiddle()->getChildByName("optionControlQuad");
    ASSERT_TRUE(strip);
    // Taken once for all three taps, so the strip has to stay in place while its picture changes.
    const auto b = strip->getBounds(nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        engine->queueTouch(2, engine::TouchPhase::Began, b.x + 5, b.y + 5);
        engine->advanceFrame();
        engine->queueTouch(2, engine::TouchPhase::Ended, b.x + 5, b.y + 5);
        engine->advanceFrame();
        // Reads the saved option after each tap rather than once at the end, so a tap that changes
        // the picture without saving is noticed.
        seen.push_back(SharedObjectModel::getOptionControl());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"CONTROL_JOYSTICK", "CONTROL_FINGER", "CONTROL_TILT"}));
    EXPECT_TRUE(game->wrapperMiddle()->getChildByName("control1")->visible());
    EXPECT_FALSE(game->wrapperMiddle()->getChildByName("control3")->visible());
}
