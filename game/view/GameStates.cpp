// The rows of the screen state machine. Each row runs after the previous screen was released.
// A state whose screen is not built yet has no row: setting it only stores the state.
// To add a row: include the screen's header, add its branch to runRow, and release the screen
// in Game::garbage (a screen made with createScreen is released there already).
// Every planet row and the endless row set or keep the lives through applyLivesRule(s).
#include "game/view/Game.h"

#include "engine/audio/SoundChannel.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Artifacts.h"
#include "game/view/ChooseControl.h"
#include "game/view/GameOver.h"
#include "game/view/Intro.h"
#include "game/view/Main.h"
#include "game/view/Rankings.h"
#include "game/view/Reveal.h"
#include "game/view/Ships.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/HowToUseBombTip.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shooter/Shooter.h"
#include "game/view/game/shop/Shop.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/station/Station.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

bool Game::runRow(const std::string& s) {
    if (s == ML::APP_STATE_MAIN_MENU) {
        garbage();
        if (AssetModel::musicChannel)
            AssetModel::musicChannel->setVolume(1.f);
        ML::currentBullet =
            SOM::is_super_weapon_after_update() ? ML::SHIP_BULLET_SUPER_WEAPON : ML::SHIP_BULLET;
        setWidgetVisible(Widget::Lives, false);
        setWidgetVisible(Widget::Score, false);
        setWidgetVisible(Widget::Crystals, false);
        setWidgetVisible(Widget::Coins, true);
        setWidgetVisible(Widget::Controls, false);
        setWidgetTouchable(Widget::Controls, false);
        setWidgetVisible(Widget::Chest, true);
        chestSetToMainMenu();
        setWidgetVisible(Widget::NextRecord, false);
        nextRecordResetVars();
        counterUpdate(Widget::Score);
        backdropScene("STATE_MENU");
        buildMainMenu();
        return true;
    }
    if (s == ML::APP_STATE_QUIT_GAME) {
        garbage();
        runReset();
        return true;
    }
    // The menus and overlays: space map, rankings, reveal, game over, control choice, bomb tip.
    if (s == ML::APP_STATE_SPACEMAP || s == ML::APP_STATE_RANKINGS) {
        garbage();
        backdropTouchable(true);
        backdropScene("STATE_SPACEMAP");
        setWidgetVisible(Widget::Coins, false);
        if (s == ML::APP_STATE_SPACEMAP)
            setWidgetVisible(Widget::Crystals, false);
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::Chest, false);
        setWidgetVisible(Widget::NextRecord, false);
        if (s == ML::APP_STATE_SPACEMAP)
            createScreen<SpaceMap>();
        else
            createScreen<Rankings>();
        return true;
    }
    if (s == ML::APP_STATE_REVEAL) {
        garbage();
        backdropTouchable(true);
        backdropScene("STATE_REVEAL");
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::NextRecord, false);
        createScreen<Reveal>()->reveal(ML::artifactToReveal);
        return true;
    }
    if (s == ML::APP_STATE_GAME_OVER) {
        garbage();
        backdropScene("STATE_GAMEOVER");
        setWidgetVisible(Widget::NextRecord, false);
        setWidgetVisible(Widget::Crystals, false);
        setWidgetVisible(Widget::Coins, true);
        setWidgetVisible(Widget::Chest, false);
        setWidgetVisible(Widget::Score, false);
        setWidgetVisible(Widget::Lives, false);
        setWidgetVisible(Widget::Controls, false);
        setWidgetTouchable(Widget::Controls, false);
        createScreen<GameOver>();
        if (ML::main)
            ML::main->showInterestitial(0.5);
        return true;
    }
    if (s == ML::APP_STATE_CHOOSE_CONTROLS) {
        garbage();
        backdropTouchable(false);
        for (Widget w : {Widget::Crystals, Widget::Coins, Widget::Score, Widget::Lives, Widget::Chest,
                         Widget::NextRecord, Widget::Controls})
            setWidgetVisible(w, false);
        createScreen<ChooseControl>();
        return true;
    }
    // The story intro and the control hint.
    if (s == ML::APP_STATE_INTRO) {
        garbage();
        if (AssetModel::musicChannel)
            AssetModel::musicChannel->stop();
        backdropTouchable(false);
        backdropScene("STATE_INTRO_SCENE_1");
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        for (Widget w : {Widget::Chest, Widget::Coins, Widget::NextRecord, Widget::Score, Widget::Lives})
            setWidgetVisible(w, false);
        createScreen<Intro>();
        return true;
    }
    if (s == ML::APP_STATE_CONTROL_HINT) {
        garbage();
        backdropTouchable(true);
        backdropScene("STATE_CONTROL_HINT"); // may enter selectedPlanet from inside
        setWidgetVisible(Widget::Controls, true);
        setWidgetVisible(Widget::NextRecord, false);
        return true;
    }
    if (s == ML::APP_STATE_TIP_HOW_TO_USE_BOMB) {
        garbage();
        backdropTouchable(true);
        backdropScene("STATE_SPACEMAP");
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::Chest, false);
        setWidgetVisible(Widget::Coins, false);
        setWidgetVisible(Widget::Crystals, false);
        setWidgetVisible(Widget::NextRecord, false);
        createScreen<HowToUseBombTip>();
        return true;
    }
    // Progression: the station, the chest opening, the galaxy shop, the artifacts and the ships.
    if (s == ML::APP_STATE_STATION) {
        garbage();
        backdropTouchable(true);
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::NextRecord, false);
        setWidgetVisible(Widget::Chest, false);
        setWidgetVisible(Widget::Coins, true);
        createScreen<Station>();
        return true;
    }
    if (s == ML::APP_STATE_CHEST) {
        garbage();
        backdropTouchable(true);
        backdropScene("STATE_SPACEMAP");
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::NextRecord, false);
        setWidgetVisible(Widget::Crystals, true);
        setWidgetVisible(Widget::Coins, true);
        setWidgetVisible(Widget::Chest, true);
        return true;
    }
    if (s == ML::APP_STATE_SHOP) {
        garbage();
        backdropTouchable(false);
        backdropScene("STATE_SHOP");
        for (Widget w : {Widget::NextRecord, Widget::Score, Widget::Lives, Widget::Chest, Widget::Controls})
            setWidgetVisible(w, false);
        setWidgetVisible(Widget::Crystals, true);
        setWidgetVisible(Widget::Coins, true);
        SHOP = std::make_shared<Shop>();
        _wrapperMiddle->addChild(SHOP);
        return true;
    }
    if (s == ML::APP_STATE_ARTIFACTS || s == ML::APP_STATE_SHIPS) {
        garbage();
        backdropTouchable(true);
        backdropScene("STATE_REVEAL");
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::Chest, false);
        setWidgetVisible(Widget::NextRecord, false);
        if (s == ML::APP_STATE_ARTIFACTS) {
            setWidgetVisible(Widget::Coins, false);
            createScreen<Artifacts>();
        } else {
            createScreen<Ships>();
        }
        return true;
    }
    // The bonus games between levels: the counters keep the visibility they had in the level.
    if (s == ML::APP_STATE_SHOOTER || s == ML::APP_STATE_ASTEROIDS || s == ML::APP_STATE_MEMORY) {
        garbage();
        backdropTouchable(true);
        backdropScene(s == ML::APP_STATE_SHOOTER ? "STATE_SHOOTER" : "STATE_MEMORY");
        setWidgetVisible(Widget::Controls, false);
        controlsPause();
        setWidgetVisible(Widget::NextRecord, true);
        nextRecordReset();
        if (s == ML::APP_STATE_SHOOTER) {
            createScreen<Shooter>();
        } else if (s == ML::APP_STATE_ASTEROIDS) {
            createScreen<Asteroids>();
        } else {
            MEMORY = std::make_shared<Memory>(); // released through its handle, not as the screen
            _wrapperMiddle->addChild(MEMORY);
        }
        return true;
    }
    // Every registered planet (Planets) is played alike by its descriptor.
    if (const PlanetDescriptor* planet = Planets::of(s)) {
        garbage();
        if (!planet->reachAchievement.empty())
            PlayFieldLinks::unlockAchievement(planet->reachAchievement);
        applyLivesRule(s); // a planet return or a new lap keeps the lives
        ML::currentPlanet = s;
        backdropScene("STATE_LOADING");
        for (Widget w : {Widget::Score, Widget::Lives, Widget::Crystals, Widget::Coins, Widget::NextRecord})
            setWidgetVisible(w, true);
        nextRecordReset();
        setWidgetVisible(Widget::Chest, false);
        STAGES_CONTROLLER = Planets::makeController(*planet);
        _wrapperMiddle->addChild(STAGES_CONTROLLER);
        setWidgetVisible(Widget::Controls, true);
        controlsResume();
        return true;
    }
    // The endless mode has no stages yet: entering it only stores the state (its row will set
    // the lives through applyLivesRule(s) and build the endless controller).
    if (s == ML::APP_STATE_ENDLESS)
        return false;
    return false;
}

void Game::runReset() {
    // The run reset as quitting to the menu performs it; it ends in the main menu.
    backdropGarbagePlanets();
    ML::currentBullet = SOM::is_super_weapon_after_update() ? ML::SHIP_BULLET_SUPER_WEAPON : ML::SHIP_BULLET;
    ML::upgrade_AUTOFIRE = ML::upgrade_LIFE = ML::upgrade_DOUBLEFIRE = false;
    ML::upgrade_TRIPLEFIRE = ML::upgrade_QUADFIRE = false;
    ML::rampageCount = 0;
    controlsResetGear();
    controlsPause();
    setWidgetVisible(Widget::NextRecord, false);
    setWidgetVisible(Widget::Crystals, false);
    setWidgetVisible(Widget::Coins, false);
    setWidgetVisible(Widget::Chest, false);
    ML::isRepeat = ML::isGameOver = ML::isContinued = false;
    ML::updateFromEndless = ML::updateFromCampaign = false;
    ML::score = 0;
    scoreCounterClearCache();
    ML::repeatCount = ML::killedEnemiesCount = ML::crystals = 0;
    ML::mothershipsCounter = 0;
    ML::fromSpaceMap = ML::isJackpot = false;
    ML::jackpot_seconds = ML::bonusScoreCount = ML::bombs = 0;
    counterUpdate(Widget::Crystals);
    ML::bonus3000 = ML::bonus7000 = ML::bonus12000 = false;
    ML::bonus18000 = ML::bonus30000 = ML::bonus60000 = false;
    setWidgetVisible(Widget::Controls, false);
    setWidgetTouchable(Widget::Controls, false);
    setState(ML::APP_STATE_MAIN_MENU);
}
