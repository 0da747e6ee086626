#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "game/model/GameServices.h"
#include "game/view/IGarbage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class Image;
class Quad;
class TextField;
class Tween;
} // namespace engine
class Background;
class ScoreCounter;
class ShipCounter;
class CrystalCounter;
class CoinsCounter;
class IngameNotifications;
class ChestController;
class Control;
class Widget_NextRecord;
class AStagesController;
class AStage;
class Shop;
class Memory;

/// Everything class-wide of the game root in one value: the handles on the long-lived widgets and
/// on what comes and goes, and the screen state. `Game::releaseAll` releases the objects in their
/// order and then resets the value in one assignment (`Game::resetRoot`).
struct GameRootState {
    std::shared_ptr<Background> BACKGROUND;
    std::shared_ptr<ScoreCounter> SCORE_COUNTER;
    std::shared_ptr<ShipCounter> SHIPS_COUNTER;
    std::shared_ptr<CrystalCounter> CRYSTALS_COUNTER;
    std::shared_ptr<CoinsCounter> COINS_COUNTER;
    std::shared_ptr<IngameNotifications> NOTIFICATIONS;
    std::shared_ptr<ChestController> CHEST;
    std::shared_ptr<Control> CONTROL;
    /// Exists only when the games service is supported: test it before use.
    std::shared_ptr<Widget_NextRecord> NEXT_RECORD;
    std::shared_ptr<AStagesController> STAGES_CONTROLLER;
    std::shared_ptr<AStage> STAGE;
    std::shared_ptr<Shop> SHOP;
    std::shared_ptr<Memory> MEMORY;
    std::string state;          ///< the current application state
    std::string selectedPlanet; ///< the play state the control hint leads to
};

/// The game root: the display engine's root object. It loads the global art, builds the three
/// layers and the long-lived widgets, and from then on shows one screen at a time, every move
/// going through `setState`. The main menu is built here, in the main-menu state.
///
/// Class-wide members (`state`, `selectedPlanet`, the handles, `setState`) are reached as
/// `Game::state`, `Game::setState(...)` from anywhere; they act on the one live root.
class Game : public engine::Sprite, public IGarbage {
public:
    Game();
    ~Game() override;

    // ---- Handles on the long-lived widgets and on what comes and goes (fields of `root`)
    inline static GameRootState root;
    inline static std::shared_ptr<Background>& BACKGROUND = root.BACKGROUND;
    inline static std::shared_ptr<ScoreCounter>& SCORE_COUNTER = root.SCORE_COUNTER;
    inline static std::shared_ptr<ShipCounter>& SHIPS_COUNTER = root.SHIPS_COUNTER;
    inline static std::shared_ptr<CrystalCounter>& CRYSTALS_COUNTER = root.CRYSTALS_COUNTER;
    inline static std::shared_ptr<CoinsCounter>& COINS_COUNTER = root.COINS_COUNTER;
    inline static std::shared_ptr<IngameNotifications>& NOTIFICATIONS = root.NOTIFICATIONS;
    inline static std::shared_ptr<ChestController>& CHEST = root.CHEST;
    inline static std::shared_ptr<Control>& CONTROL = root.CONTROL;
    /// Exists only when the games service is supported: test it before use.
    inline static std::shared_ptr<Widget_NextRecord>& NEXT_RECORD = root.NEXT_RECORD;
    inline static std::shared_ptr<AStagesController>& STAGES_CONTROLLER = root.STAGES_CONTROLLER;
    inline static std::shared_ptr<AStage>& STAGE = root.STAGE;
    inline static std::shared_ptr<Shop>& SHOP = root.SHOP;
    inline static std::shared_ptr<Memory>& MEMORY = root.MEMORY;

    /// What the shell handed in (services, install folder, its own operations); null where no
    /// shell runs. Read it through `services()`; set it with `handInServices`.
    inline static std::shared_ptr<const GameServices> SERVICES;
    /// The services handed in, or an empty value (every service null) where none were.
    static const GameServices& services();
    /// Takes the shell's services (null: none), and hands the planets' art its install folder.
    static void handInServices(std::shared_ptr<const GameServices> services);

    /// Coins one chest costs in the main menu.
    static constexpr int CHEST_PRICE = 400;

    /// The current application state (empty until the global art has loaded).
    inline static std::string& state = root.state;
    /// The play state the control hint leads to.
    inline static std::string& selectedPlanet = root.selectedPlanet;

    // ---- The state table: what a move to each application state does
    enum class Widget { Crystals, Coins, Score, Lives, Chest, Controls, NextRecord, Count };
    enum class Show : std::uint8_t { Keep, On, Off };
    enum class Music : std::uint8_t { Keep, FullVolume, Stop };
    enum class Controls : std::uint8_t { Keep, Pause, Resume };
    using ScreenBuilder = void (*)(Game&, const std::string&);
    /// One row, run after the previous screen was released, in this order: the music, the
    /// bullet kind, the planet's lives rule, the backdrop's touchability and scene, the widgets,
    /// the controls, the widget resets, the screen, an interstitial.
    struct StateRow {
        const std::string* state = nullptr;            ///< the state of the row, or ...
        bool (*matches)(const std::string&) = nullptr; ///< ... the states a generic row serves
        bool runReset = false;                         ///< the run reset, which ends in the main menu
        Music music = Music::Keep;
        bool resetBullet = false; ///< the bullet kind the saved super weapon says
        bool planet = false;      ///< the lives rule, the planet recorded as current
        Show backdropTouchable = Show::Keep;
        const char* scene = nullptr;    ///< the backdrop's scene state, if it changes
        bool sceneAfterWidgets = false; ///< the scene is set after the widgets and their resets
        std::array<Show, static_cast<int>(Widget::Count)> widgets{};
        Show controlsTouchable = Show::Keep;
        Controls controls = Controls::Keep;
        bool chestToMainMenu = false, nextRecordResetVars = false, nextRecordReset = false;
        bool updateScore = false;
        ScreenBuilder screen = nullptr;
        double interstitialChance = 0.0;
    };
    /// The table; built and checked (no state has two rows) on first use, at start-up.
    static const std::vector<StateRow>& stateRows();
    /// The row of `state`, or nullptr when moving there only stores the state.
    static const StateRow* rowOf(const std::string& state);
    /// Throws std::logic_error naming a state that has two rows.
    static void checkStateRows(const std::vector<StateRow>& rows);

    /// The one live game root, or nullptr.
    static Game* current();

    /// Moves to `newState`: stores it, and when the state has a row releases the current screen
    /// and runs the row. A caller released inside the call must touch nothing of itself after it;
    /// released objects are freed only after the current frame's callbacks have returned.
    static void setState(const std::string& newState);
    /// The lives rule of the planet states and the endless state, run by their rows: the lives
    /// are set to 3, or 4 with the extra-life card, or kept. Earth sets them unless the run goes
    /// on (a new lap or a planet return, each counted in `repeatCount`); Mars to Neptune set
    /// them when launched from the space map; the endless state unless it is a planet return.
    /// Any other state changes nothing.
    static void applyLivesRule(const std::string& planetState);
    /// Keeps `object` alive until the start of the next frame (release inside own callbacks).
    static void releaseLater(std::shared_ptr<void> object);
    /// The program's end, while the engine still exists, in one call: releases the current screen
    /// and stage controller, then every handle and long-lived widget (users before what they use),
    /// the class-wide schedulers (`ClassSchedulers::releaseAll`), whatever waits to be freed, and
    /// the global pools, art and fonts (`AssetModel::releaseAll`), so that nothing drawn outlives
    /// the engine; then the root's handles and state start afresh (`resetRoot`). The run model
    /// stays for a last look; a later start (`resetClassWide`) resets it and builds everything anew.
    static void releaseAll();
    /// The class-wide values of a fresh launch, in one call: the run model
    /// (`ModelLocator::resetAll`), the services handed in, the root's handles and state
    /// (`resetRoot`), the objects waiting to be freed, the play field's call counts and the level
    /// id. It releases nothing: what the handles held is only let go (`releaseAll` is the release).
    static void resetClassWide();
    /// The root's handles and state of a fresh launch: no handle, no state.
    static void resetRoot() { root = GameRootState{}; }

    /// Releases the current screen, stage controller, shop, memory game and the menu.
    void garbage() override;
    /// Shows the pause overlay where the state allows it; pauses the controls.
    void pause();
    /// Restarts the current planet's music and the controls.
    void resume();
    /// The menu music ("fsol"), except in the intro.
    void resumeMusic();

    /// The three layers (bottom, middle, top); null before the global art has loaded.
    engine::Sprite* wrapperBottom() const { return _wrapperBottom.get(); }
    engine::Sprite* wrapperMiddle() const { return _wrapperMiddle.get(); }
    engine::Sprite* wrapperTop() const { return _wrapperTop.get(); }
    /// True once the global art has loaded and the first main menu was entered.
    bool isStarted() const { return _started; }

    /// Builds a screen of type S in the middle layer; it is released at the next state change.
    template <class S> std::shared_ptr<S> createScreen() {
        auto screen = std::make_shared<S>();
        _screen = screen;
        _screenGarbage = screen.get();
        _wrapperMiddle->addChild(screen);
        return screen;
    }

private:
    friend class Main;
    // start-up (Game.cpp)
    void onAddedToStage();
    void onGlobalAssetsLoaded();
    void playMenuMusic(int loops);
    void runReset();

    // the state machine (GameStates.cpp): runs the row of `s`; false when it has none
    bool runRow(const std::string& s);

    // long-lived widgets, reached only where their classes exist (GameWidgets.cpp)
    void createWidgets();
    void createControlsAndAddBackdrop();
    void addCountersChestAndControls();
    void addNotifications();
    void registerFonts();
    void buildGlobalPools();
    void applyInstalledCards();
    void signInAndAddNextRecord();
    void setWidgetVisible(Widget w, bool visible);
    void setWidgetTouchable(Widget w, bool touchable);
    void backdropScene(const std::string& scene);
    void backdropTouchable(bool touchable);
    void backdropGarbagePlanets();
    void backdropGarbageHints();
    void controlsPause();
    void controlsResume();
    void controlsResetGear();
    void controlsUpdateAfterOptionControlChange();
    void counterUpdate(Widget w);
    void scoreCounterClearCache();
    void chestSetToMainMenu();
    void nextRecordReset();
    void nextRecordResetVars();
    void releaseStagesControllerShopMemory();
    static void releaseStagesControllerShopMemoryNow();
    void notifyRateUs();
    void notifySilverChest();
    void notifySetProfile();
    void notifyPvpNotAvailable();

    // the main menu (GameMenu.cpp)
    void buildMainMenu();
    void garbageMainMenu();
    void showCaptionOf(const std::string& scheme);
    void onPlayButtonClick();
    void onOptionControlClick();
    void onEndlessButtonClick();
    void onStationButtonClick();
    void onArtifactsButtonClick();
    void onShipsButtonClick();
    void onRankingButtonClick();
    void onPVPbuttonClick();
    void onBuyChest();
    void onPlayChestRewardedVideo();
    void onRewardChestReceived();
    void awardSilverChest();
    void onEnded(const std::shared_ptr<engine::DisplayObject>& object, void (Game::*handler)());

    std::shared_ptr<engine::Sprite> _wrapperBottom, _wrapperMiddle, _wrapperTop;
    std::shared_ptr<engine::Quad> _blackBelow;
    std::array<std::shared_ptr<engine::DisplayObject>, static_cast<int>(Widget::Count)> _widgets{};
    std::shared_ptr<engine::DisplayObject> _screen; ///< the current screen of another subsystem
    IGarbage* _screenGarbage = nullptr;             ///< the same object's release (non-owning)
    bool _started = false;
    bool _loading = false;

    // main-menu objects
    std::shared_ptr<engine::Quad> _playQuad, _optionControlQuad;
    std::shared_ptr<engine::TextField> _control1, _control2, _control3, _chestPriceText;
    std::shared_ptr<engine::Image> _joystickIcon, _buttonPlay2, _playArrow, _buttonCampaign, _buttonEndless,
        _buttonStation, _buttonArtifacts, _buttonRanking, _buttonPVP, _buyButton, _chestIcon, _smallCoin,
        _currentShip, _buttonPlayRewardedVideoChest;
    std::vector<std::shared_ptr<engine::DisplayObject>> _menuObjects; ///< every menu object, in adding order
    std::uint64_t _rewardListener = 0; ///< the ad network's rewarded event, while the menu listens

    inline static Game* s_current = nullptr;
    inline static std::vector<std::shared_ptr<void>> s_released;
};
