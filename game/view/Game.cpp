/*
 * Starts the game root and releases what it shows. Joining the stage loads the global art, and the
 * end of that load builds the layers and widgets and enters the main menu. Until then `setState`
 * only stores the state; afterwards it also runs the state's row on the live root. `garbage` takes
 * the current screen off the display but leaves its destruction to `releaseLater`, because the
 * call often starts in a callback of that very screen.
 */
#include "game/view/Game.h"

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/APlanetAssetModel.h"

#include <algorithm>
#include <array>

using ML = ModelLocator;
using SOM = SharedObjectModel;

Game::Game() {
    stateRows(); // checks the state table: a state with two rows stops the start-up
    s_current = this;
    // The long-lived widgets are made here, once the shell has fixed the screen's scale; each
    // builds its view when it is first added to the display.
    createWidgets();
    // Being added again during the load or after the start must not load the art a second time.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_loading && !_started)
            onAddedToStage();
    });
}

// A root destroyed after a newer one was made leaves the newer one registered.
Game::~Game() {
    if (s_current == this)
        s_current = nullptr;
}

Game* Game::current() {
    return s_current;
}

// Callers may test a single service without first testing `SERVICES`. The reference holds only
// until other services are handed in.
const GameServices& Game::services() {
    static const GameServices none;
    return SERVICES ? *SERVICES : none;
}

void Game::handInServices(std::shared_ptr<const GameServices> services) {
    SERVICES = std::move(services);
    // Reads `SERVICES`, since the parameter has been moved from. With no services the planets'
    // folder becomes an empty path.
    APlanetAssetModel::shellInstallDir = SERVICES ? SERVICES->installDir : std::filesystem::path();
}

void Game::setState(const std::string& newState) {
    state = newState;
    // Before the start there are no layers to put a screen in, so the state is stored and no row
    // runs.
    if (s_current && s_current->_started)
        s_current->runRow(newState);
}

void Game::applyLivesRule(const std::string& s) {
    bool setLives = false;
    if (s == ML::APP_STATE_EARTH) {
        setLives = !ML::isRepeat && !ML::fromShop;
        // A lap or planet return keeps the lives: with 2 left and `repeatCount` 0, the run goes on
        // with 2 lives and a count of 1.
        if (!setLives)
            ++ML::repeatCount;
    } else if (s == ML::APP_STATE_ENDLESS) {
        setLives = !ML::fromShop;
    } else if (s == ML::APP_STATE_MARS || s == ML::APP_STATE_JUPITER || s == ML::APP_STATE_SATURN ||
               s == ML::APP_STATE_URANUS || s == ML::APP_STATE_NEPTUNE) {
        setLives = ML::fromSpaceMap;
    } else {
        return;
    }
    // The lives are replaced, not added to: 1 life left and the extra-life card give 4, not 5.
    if (setLives)
        ML::lives = SOM::is_extra_life() ? 4 : 3;
}

void Game::releaseLater(std::shared_ptr<void> object) {
    if (!object)
        return;
    // Only the first object of a batch posts the task, which then frees the whole list: three
    // releases in one frame make one task.
    const bool first = s_released.empty();
    s_released.push_back(std::move(object));
    auto* engine = engine::Engine::current();
    if (first && engine)
        engine->frameTasks().post([] {
            // The objects die at the closing brace, when the list is already empty. A destructor
            // that calls `releaseLater` therefore counts as first again and posts a new task.
            auto released = std::move(s_released); // destructors may release more: they wait a frame
            s_released.clear();
        });
}

void Game::onAddedToStage() {
    _loading = true;
    // A width of 919 loads the "1x" folder and 920 the "2x" one; the same factor is handed to the
    // asset manager as its scale.
    const int factor = ML::landscapeWidth < 920 ? 1 : 2;
    auto* engine = engine::Engine::current();
    if (!engine || !SERVICES) {
        engine::Log::write("Game: no engine or shell to load the global art with");
        return;
    }
    AssetModel::aManager = std::make_shared<engine::AssetManager>(
        engine->renderBackend(), engine->audioBackend(), static_cast<float>(factor), SERVICES->installDir,
        engine->frameTasks());
    AssetModel::aManager->enqueue("textures-global/" + std::to_string(factor) + "x");
    AssetModel::aManager->enqueue("audio");
    // Nothing else happens until the load reports completion (always in a later frame).
    AssetModel::aManager->loadQueue([this](double ratio) {
        // Progress below 1 is ignored, and `_started` keeps a repeated report of completion from
        // building everything twice.
        if (ratio >= 1.0 && !_started)
            onGlobalAssetsLoaded();
    });
}

void Game::onGlobalAssetsLoaded() {
    _loading = false;
    // Must be set before the `setState` below, which would otherwise store the main menu without
    // building it.
    _started = true;
    const float W = static_cast<float>(ML::landscapeWidth);
    const float H = static_cast<float>(ML::landscapeHeight);

    if (services().hideSplashScreen)
        services().hideSplashScreen();
    ML::coins = SOM::get_coins();

    _wrapperBottom = std::make_shared<engine::Sprite>();
    _wrapperMiddle = std::make_shared<engine::Sprite>();
    _wrapperTop = std::make_shared<engine::Sprite>();
    _wrapperBottom->setName("wrapperBottom");
    _wrapperMiddle->setName("wrapperMiddle");
    _wrapperTop->setName("wrapperTop");
    // The adding order is the drawing order, so the top layer covers the other two.
    addChild(_wrapperBottom);
    addChild(_wrapperMiddle);
    addChild(_wrapperTop);

    createControlsAndAddBackdrop();

    // Covers whatever would show below the game's area on screens taller than the layout.
    _blackBelow = std::make_shared<engine::Quad>(W, H, 0x000000);
    // Begins exactly where the layout ends; lying in the top layer, it also hides parts of lower
    // layers that reach past the edge.
    _blackBelow->setY(H);
    _blackBelow->setTouchable(false);
    _wrapperTop->addChild(_blackBelow);

    AssetModel::initializeFontTexture();
    AssetModel::initializeMinecraftiaTexture();
    buildGlobalPools();
    applyInstalledCards();
    addCountersChestAndControls();
    addNotifications();
    signInAndAddNextRecord();

    // Comes after the widgets, since the row of a state shows, hides and resets them.
    setState(ML::APP_STATE_MAIN_MENU);

    playMenuMusic(100000);
    SOM::setRunCount();
    // An exact match, so later runs with a higher count do not ask again.
    if (SOM::getRunCount() == 7)
        notifyRateUs();
}

void Game::playMenuMusic(int loops) {
    if (AssetModel::aManager)
        AssetModel::musicChannel = AssetModel::aManager->playSound("fsol", 0, loops);
}

void Game::garbage() {
    garbageMainMenu();
    releaseStagesControllerShopMemory();
    // Moving the handle out empties `_screen` first, so a nested call during the release finds no
    // screen to release twice. The local keeps the object alive while its own `garbage` takes it
    // off the display.
    if (auto screen = std::move(_screen)) {
        IGarbage* release = _screenGarbage;
        _screenGarbage = nullptr;
        if (release)
            release->garbage();
        // A screen whose release leaves it on the display (the bomb tip) is removed here.
        if (screen->parent())
            screen->removeFromParent(true);
        // `ChooseControl::choose`, for one, is still running when its state change gets here;
        // freeing the screen at once would destroy it under its own callback.
        releaseLater(std::move(screen));
    }
    // The hand is a direct child of the middle layer, not part of the screen, so it is looked up
    // by name and removed separately.
    if (_wrapperMiddle)
        if (auto hand = _wrapperMiddle->getChildByName("hand")) {
            hand->removeFromParent(true);
            releaseLater(std::move(hand));
        }
    backdropGarbageHints();
}

void Game::pause() {
    static const std::array<const std::string*, 5> noOverlay = {
        &ML::APP_STATE_MAIN_MENU, &ML::APP_STATE_SPACEMAP, &ML::APP_STATE_INTRO, &ML::APP_STATE_RANKINGS,
        &ML::APP_STATE_ARTIFACTS};
    // These five states only go without the overlay; the controls are paused in them too.
    const bool quiet =
        std::any_of(noOverlay.begin(), noOverlay.end(), [](const std::string* s) { return *s == state; });
    if (!quiet && services().showPauseButtons)
        services().showPauseButtons();
    controlsPause();
}

void Game::resume() {
    struct Music {
        const std::string* state;
        const char* track;
        int loops;
    };
    // The endless intro starts the Uranus music; a resume starts it again.
    static const std::array<Music, 7> music = {{
        {&ML::APP_STATE_EARTH, "fsol", 10000},
        {&ML::APP_STATE_MARS, "inferno_full_loop", 10000},
        {&ML::APP_STATE_JUPITER, "afraid_of_the_dark_full_loop", 10000},
        {&ML::APP_STATE_SATURN, "abandoned_spaceship_30_loop", 1000},
        {&ML::APP_STATE_URANUS, "inferno_full_loop", 1000},
        {&ML::APP_STATE_NEPTUNE, "fsol", 1000},
        {&ML::APP_STATE_ENDLESS, "inferno_full_loop", 1000},
    }};
    // States are compared by value and at most one row fits. In a state without a row, such as the
    // main menu, no music starts, but the controls still resume.
    for (const auto& m : music)
        if (*m.state == state && AssetModel::aManager)
            AssetModel::musicChannel = AssetModel::aManager->playSound(m.track, 0, m.loops);
    controlsResume();
}

// Plays the menu track even in a planet state; choosing the planet's own track is left to
// `resume`.
void Game::resumeMusic() {
    if (state != ML::APP_STATE_INTRO)
        playMenuMusic(10000);
}
