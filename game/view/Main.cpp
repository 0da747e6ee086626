/*
 * Runs the application around the game: it sets up the services and the screen, starts the engine
 * and decides what stops and restarts when the player leaves, returns or presses back. The
 * constructor checks the services, init() connects sign-in and ads, and complete() must follow
 * before there is an engine or a game to act on. Afterwards the handlers choose by Game::state and
 * by whether the overlay is up. The overlay's state is read from the window itself, so there is no
 * second flag to keep in step.
 */
#include "game/view/Main.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/KeyEvent.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include "engine/assets/AssetManager.h"
#include "engine/tweening/TweenEngine.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

using ML = ModelLocator;
using Button = Main::Window::Button;

namespace {
// Takes pointers so that the state names are not copied into the list; the strings themselves are
// compared, not their addresses.
bool isOneOf(const std::string& s, std::initializer_list<const std::string*> states) {
    return std::any_of(states.begin(), states.end(), [&](const std::string* x) { return *x == s; });
}
} // namespace

// The five pointers are checked before the window gets its handler, so a failed construction
// leaves nothing behind that points to this object.
Main::Main(Services services) : _s(std::move(services)) {
    if (!_s.runtime || !_s.games || !_s.ads || !_s.settings || !_s.window)
        throw std::invalid_argument(
            "Main: the runtime, both services, the settings and the window are required");
    _s.window->onButton = [this](Button b) {
        switch (b) {
        case Button::Resume:
            onResumeButtonClick();
            break;
        case Button::BackToMain:
            onBackToMainButtonClick();
            break;
        case Button::Quit:
            onQuitButtonClick();
            break;
        }
    };
}

Main::~Main() {
    // The window outlives the shell, and its handler captures this object, so it has to be cleared
    // here.
    _s.window->onButton = nullptr;
    // Cleared only if it still points here, so that another shell registered since then is left
    // alone.
    if (ML::main == this)
        ML::main = nullptr;
}

Game* Main::game() const {
    return _game ? _game.get() : nullptr;
}

void Main::init() {
    _s.runtime->setIdleMode(platform::Runtime::IdleMode::KeepAwake);
    if (_s.games->isSupported()) {
        _s.games->create();
        _s.games->signedIn.add([this] { onSignedIn(); }, _alive);
        // A failed sign-in and a sign-out change nothing.
    }
    auto& ads = *_s.ads;
    ads.init(_s.settings->get("AD_APP_ID"));
    // The closing handlers are connected before the first ads are loaded; each of them loads the
    // next ad after one has been shown.
    ads.interstitialDismissed.add([this] { onScreenDismissed(); }, _alive);
    ads.rewardedVideoClosed.add([this](const std::string&) { onRewardVideoClosed(); }, _alive);
    ads.load(_s.settings->get("AD_INTERSTITIAL_UNIT"));
    ads.load(_s.settings->get("AD_REWARDED_CONTINUE_UNIT"));
    ads.load(_s.settings->get("AD_REWARDED_CHEST_UNIT"));
}

// The order matters: the scale and landscape size come first because the layout below uses them,
// then the game is made the engine's root, then the engine starts. The lifecycle listeners come
// last, when there is a game and an engine for them to act on.
void Main::complete(engine::Engine& engine) {
    _engine = &engine;
    // Render quality of the window layer: nothing to choose on this platform.
    int fullW = _s.runtime->fullScreenWidth(), fullH = _s.runtime->fullScreenHeight();
    // If either side is unknown, both are taken from the stage, so the two never come from
    // different sources.
    if (fullW <= 0 || fullH <= 0) {
        fullW = static_cast<int>(engine.stage().stageWidth());
        fullH = static_cast<int>(engine.stage().stageHeight());
    }
    ML::main = this;
    ML::calculateScaleRatio(fullW, fullH);
    ML::calculateLandscapeDimensions(fullW, fullH);
    const double W = ML::landscapeWidth, H = ML::landscapeHeight;

    // The splash fills the height; what is wider than the screen is cut off on the left.
    const double splashW = H * _s.window->splashAspect();
    // With a screen of 2000 by 1000 and an aspect of 2.5, the splash is 2500 wide and starts at
    // -500, its right edge flush with the screen.
    _s.window->placeSplash(W - splashW, 0, splashW, H);

    const double bw = ML::scaleValue(700), bh = ML::scaleValue(250), font = ML::scaleValue(54);
    const double bx = W / 2 - bw / 2;
    // At scale 1 and a height of 1080, the buttons start at 280, 550 and 820. Each is 250 high, so
    // the gaps are 20 and the last ends at 1070.
    const double resumeY = H / 2 - bh - ML::scaleValue(10);
    const double backY = H / 2 + ML::scaleValue(10);
    const double quitY = backY + bh + ML::scaleValue(20);
    _s.window->placeButton(Button::Resume, bx, resumeY, bw, bh, font);
    _s.window->placeButton(Button::BackToMain, bx, backY, bw, bh, font);
    _s.window->placeButton(Button::Quit, bx, quitY, bw, bh, font);
    hidePauseButtons();

    _game = std::make_shared<Game>();
    engine.setRoot(_game);
    engine.start();

    _s.runtime->keyDown.add([this](platform::KeyEvent& e) { onMobileButtonClick(e); }, _alive);
    _s.runtime->activated.add([this] { onStageActive(); }, _alive);
    _s.runtime->deactivated.add([this] { onStageDeactivate(); }, _alive);
}

void Main::hideSplashScreen() {
    _s.window->removeSplash();
}

void Main::showInterestitial(double chance) {
    auto& ads = *_s.ads;
    // The tests run from left to right, so chance is drawn only when an ad could really be shown.
    if (ads.isSupported() && ads.isInterstitialReady() && platform::Random::game().boolean(chance))
        ads.showInterstitial();
}

void Main::exit() {
    stopAllSounds();
    engine::Log::write("shell: quit");
    _s.runtime->quit();
}

// Back quits from the main menu and the intro, returns to the menu from its side screens, and
// otherwise pauses play. Each of these consumes the key, so the platform does not also act on it.
void Main::onMobileButtonClick(platform::KeyEvent& event) {
    if (event.keyCode() != platform::KeyEvent::kBack)
        return;
    // With the overlay up the engine is stopped completely, rendering included, before the state
    // is looked at.
    if (isOverlayUp()) {
        pauseTweening();
        if (_engine)
            _engine->stop(true);
    }
    Game* game = this->game();
    if (!game)
        return;
    const std::string& state = Game::state;
    if (state.empty()) {
        // Still starting up: the key waits for nothing and changes nothing, so start-up completes.
        event.preventDefault();
        return;
    }
    if (isOneOf(state, {&ML::APP_STATE_MAIN_MENU, &ML::APP_STATE_INTRO})) {
        event.preventDefault();
        event.stopImmediatePropagation();
        exit();
    } else if (isOneOf(state, {&ML::APP_STATE_SPACEMAP, &ML::APP_STATE_ARTIFACTS, &ML::APP_STATE_SHIPS,
                               &ML::APP_STATE_RANKINGS, &ML::APP_STATE_CHEST, &ML::APP_STATE_STATION})) {
        Game::setState(ML::APP_STATE_MAIN_MENU);
        event.preventDefault();
        event.stopImmediatePropagation();
    } else if (!isOverlayUp()) {
        pauseUnderOverlay(*game);
        event.preventDefault();
        event.stopImmediatePropagation();
    }
    // Otherwise (overlay up): the key is left to the platform.
}

// Undoes onStageDeactivate() as far as the state allows: menus and the intro run on with their
// music, while play under the overlay stays frozen.
void Main::onStageActive() {
    _s.runtime->setIdleMode(platform::Runtime::IdleMode::KeepAwake);
    if (Game* game = this->game()) {
        const std::string& state = Game::state;
        if (state.empty()) {
            // Still loading the global art: only the engine restarts; the menu music comes with the menu.
            if (_engine)
                _engine->start();
        } else if (isOneOf(state, {&ML::APP_STATE_MAIN_MENU, &ML::APP_STATE_SPACEMAP, &ML::APP_STATE_INTRO,
                                   &ML::APP_STATE_RANKINGS, &ML::APP_STATE_GAME_OVER, &ML::APP_STATE_STATION,
                                   &ML::APP_STATE_ARTIFACTS})) {
            if (_engine)
                _engine->start();
            resumeTweening();
            game->resumeMusic();
        } else if (isOverlayUp()) {
            // Play stays frozen under the overlay the deactivation showed; rendering goes on.
            if (_engine) {
                // Deactivation stopped rendering too. Starting and then stopping with false brings
                // the picture back while play stays still.
                _engine->start();
                _engine->stop(false);
            }
        } else {
            // A tap on the overlay came before this activation (resume, or back to the menu and
            // into play again): frozen now, play would wait behind nothing that takes a tap. So
            // the pause comes again as the back key makes it; where the state shows no overlay,
            // play goes on.
            pauseUnderOverlay(*game);
            // Game::pause() may leave the overlay hidden in some states. Without a button to
            // resume by, play would stay frozen, so it is started again.
            if (!isOverlayUp()) {
                if (_engine)
                    _engine->start();
                resumeTweening();
            }
        }
    }
    // Signs in again only for a player who was signed in before, so others are not asked each time
    // they return.
    if (_s.games->isSupported() && !_s.games->isSignedIn() && ML::wasSignedIn)
        _s.games->signIn();
}

void Main::onStageDeactivate() {
    _s.runtime->setIdleMode(platform::Runtime::IdleMode::Normal);
    // An overlay already up is first resolved by a full resume, so that the pause below starts
    // from running play.
    if (isOverlayUp())
        onResumeButtonClick();
    if (Game* game = this->game(); game && !Game::state.empty())
        game->pause();
    stopAllSounds();
    // Curve tweens run on the tweening library's clock: hold them too while the game is away.
    pauseTweening();
    // Comes last because the resume above may have started the engine again.
    if (_engine)
        _engine->stop(true);
}

void Main::onResumeButtonClick() {
    if (Game* game = this->game())
        game->resume();
    if (_engine)
        _engine->start();
    resumeTweening();
    // Once the buttons are hidden, isOverlayUp() turns false and the back key pauses again.
    hidePauseButtons();
}

// From a state in the list the game is sent to quitting and the menu music starts. From another
// state the overlay just closes and the engine runs on.
void Main::onBackToMainButtonClick() {
    if (Game* game = this->game();
        game &&
        isOneOf(Game::state, {&ML::APP_STATE_SHOOTER, &ML::APP_STATE_SHOP, &ML::APP_STATE_GAME_OVER,
                              &ML::APP_STATE_MEMORY, &ML::APP_STATE_EARTH, &ML::APP_STATE_MARS,
                              &ML::APP_STATE_JUPITER, &ML::APP_STATE_SATURN, &ML::APP_STATE_URANUS,
                              &ML::APP_STATE_NEPTUNE, &ML::APP_STATE_ENDLESS, &ML::APP_STATE_ASTEROIDS})) {
        Game::setState(ML::APP_STATE_QUIT_GAME);
        if (AssetModel::aManager)
            AssetModel::musicChannel = AssetModel::aManager->playSound("fsol", 0, 100000);
    }
    hidePauseButtons();
    if (_engine)
        _engine->start();
}

void Main::onQuitButtonClick() {
    exit();
}

void Main::onSignedIn() {
    ML::wasSignedIn = true;
}

void Main::onScreenDismissed() {
    hidePauseButtons();
    _s.ads->load(_s.settings->get("AD_INTERSTITIAL_UNIT"));
}

// The handler does not look at which video was closed, so both rewarded units are loaded again.
void Main::onRewardVideoClosed() {
    hidePauseButtons();
    _s.ads->load(_s.settings->get("AD_REWARDED_CONTINUE_UNIT"));
    _s.ads->load(_s.settings->get("AD_REWARDED_CHEST_UNIT"));
}

// The buttons must change together, because isOverlayUp() looks at the resume button alone.
void Main::showPauseButtons() {
    for (Button b : {Button::Resume, Button::BackToMain, Button::Quit})
        _s.window->setButtonVisible(b, true);
}

void Main::hidePauseButtons() {
    for (Button b : {Button::Resume, Button::BackToMain, Button::Quit})
        _s.window->setButtonVisible(b, false);
}

bool Main::isOverlayUp() const {
    return _s.window->isButtonVisible(Button::Resume);
}

void Main::pauseUnderOverlay(Game& game) {
    game.pause();
    stopAllSounds();
    // False keeps rendering on, so the frozen scene stays visible behind the buttons;
    // onStageDeactivate() passes true instead.
    if (_engine)
        _engine->stop(false);
    pauseTweening();
}

void Main::stopAllSounds() {
    // Before complete() there is no engine, and an engine may have no audio backend; in both cases
    // nothing happens.
    if (_engine && _engine->audioBackend())
        _engine->audioBackend()->stopAll();
}

void Main::pauseTweening() {
    // These tweens have a clock of their own, so stopping the engine does not hold them. Each
    // pause needs a matching resumeTweening().
    if (_engine)
        _engine->tweens().pauseAll();
}

void Main::resumeTweening() {
    if (_engine)
        _engine->tweens().resumeAll();
}
