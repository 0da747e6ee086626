// The screen state machine as a table: one row per application state (the planet states share
// one generic row), each saying what the move does to the backdrop, the long-lived widgets, the
// controls and the music, and which screen it builds. A state with no row only stores the state.
// To add a screen: add its row here; a screen made with createScreen is released by
// Game::garbage already.
#include "game/view/Game.h"

#include "engine/audio/SoundChannel.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Artifacts.h"
#include "game/view/ChooseControl.h"
#include "game/view/GameOver.h"
#include "game/view/Intro.h"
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

#include <stdexcept>

using ML = ModelLocator;
using SOM = SharedObjectModel;

const std::vector<Game::StateRow>& Game::stateRows() {
    static const std::vector<StateRow> rows = [] {
        // Widget columns in the order of `Widget`: crystals, coins, score, lives, chest,
        // controls, next record.
        static constexpr Show K = Show::Keep, On = Show::On, Off = Show::Off;
        static constexpr std::array<Show, int(Widget::Count)> keepAll{K, K, K, K, K, K, K};
        std::vector<StateRow> r;
        auto add = [&r](const std::string& state) -> StateRow& {
            StateRow& row = r.emplace_back();
            row.state = &state;
            row.widgets = keepAll;
            return row;
        };
        {
            StateRow& row = add(ML::APP_STATE_MAIN_MENU);
            row.music = Music::FullVolume;
            row.resetBullet = true;
            row.widgets = {Off, On, Off, Off, On, Off, Off};
            row.controlsTouchable = Off;
            row.chestToMainMenu = true;
            row.nextRecordResetVars = true;
            row.updateScore = true;
            row.scene = "STATE_MENU";
            row.sceneAfterWidgets = true;
            row.screen = [](Game& g, const std::string&) { g.buildMainMenu(); };
        }
        add(ML::APP_STATE_QUIT_GAME).runReset = true;
        // The menus and overlays: space map, rankings, reveal, game over, control choice, bomb tip.
        {
            StateRow& row = add(ML::APP_STATE_SPACEMAP);
            row.backdropTouchable = On;
            row.scene = "STATE_SPACEMAP";
            row.widgets = {Off, Off, K, K, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<SpaceMap>(); };
        }
        {
            StateRow& row = add(ML::APP_STATE_RANKINGS);
            row.backdropTouchable = On;
            row.scene = "STATE_SPACEMAP";
            row.widgets = {K, Off, K, K, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<Rankings>(); };
        }
        {
            StateRow& row = add(ML::APP_STATE_REVEAL);
            row.backdropTouchable = On;
            row.scene = "STATE_REVEAL";
            row.widgets = {K, K, K, K, K, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) {
                g.createScreen<Reveal>()->reveal(ML::artifactToReveal);
            };
        }
        {
            StateRow& row = add(ML::APP_STATE_GAME_OVER);
            row.scene = "STATE_GAMEOVER";
            row.widgets = {Off, On, Off, Off, Off, Off, Off};
            row.controlsTouchable = Off;
            row.screen = [](Game& g, const std::string&) { g.createScreen<GameOver>(); };
            row.interstitialChance = 0.5;
        }
        {
            StateRow& row = add(ML::APP_STATE_CHOOSE_CONTROLS);
            row.backdropTouchable = Off;
            row.widgets = {Off, Off, Off, Off, Off, Off, Off};
            row.screen = [](Game& g, const std::string&) { g.createScreen<ChooseControl>(); };
        }
        // The story intro and the control hint.
        {
            StateRow& row = add(ML::APP_STATE_INTRO);
            row.music = Music::Stop;
            row.backdropTouchable = Off;
            row.scene = "STATE_INTRO_SCENE_1";
            row.widgets = {K, Off, Off, Off, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<Intro>(); };
        }
        {
            // The hint's scene may enter the selected planet from inside; the widgets are set
            // after it returns.
            StateRow& row = add(ML::APP_STATE_CONTROL_HINT);
            row.backdropTouchable = On;
            row.scene = "STATE_CONTROL_HINT";
            row.widgets = {K, K, K, K, K, On, Off};
        }
        {
            StateRow& row = add(ML::APP_STATE_TIP_HOW_TO_USE_BOMB);
            row.backdropTouchable = On;
            row.scene = "STATE_SPACEMAP";
            row.widgets = {Off, Off, K, K, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<HowToUseBombTip>(); };
        }
        // Progression: the station (on the backdrop it finds), the chest opening, the galaxy
        // shop, the artifacts and the ships.
        {
            StateRow& row = add(ML::APP_STATE_STATION);
            row.backdropTouchable = On;
            row.widgets = {K, On, K, K, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<Station>(); };
        }
        {
            StateRow& row = add(ML::APP_STATE_CHEST);
            row.backdropTouchable = On;
            row.scene = "STATE_SPACEMAP";
            row.widgets = {On, On, K, K, On, Off, Off};
            row.controls = Controls::Pause;
        }
        {
            StateRow& row = add(ML::APP_STATE_SHOP);
            row.backdropTouchable = Off;
            row.scene = "STATE_SHOP";
            row.widgets = {On, On, Off, Off, Off, Off, Off};
            row.screen = [](Game& g, const std::string&) {
                SHOP = std::make_shared<Shop>(); // released through its handle, not as the screen
                g._wrapperMiddle->addChild(SHOP);
            };
        }
        {
            StateRow& row = add(ML::APP_STATE_ARTIFACTS);
            row.backdropTouchable = On;
            row.scene = "STATE_REVEAL";
            row.widgets = {K, Off, K, K, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<Artifacts>(); };
        }
        {
            StateRow& row = add(ML::APP_STATE_SHIPS);
            row.backdropTouchable = On;
            row.scene = "STATE_REVEAL";
            row.widgets = {K, K, K, K, Off, Off, Off};
            row.controls = Controls::Pause;
            row.screen = [](Game& g, const std::string&) { g.createScreen<Ships>(); };
        }
        // The bonus games between levels: the counters keep the visibility they had in the level.
        auto bonus = [&add](const std::string& state, const char* scene, ScreenBuilder screen) {
            StateRow& row = add(state);
            row.backdropTouchable = On;
            row.scene = scene;
            row.widgets = {K, K, K, K, K, Off, On};
            row.controls = Controls::Pause;
            row.nextRecordReset = true;
            row.screen = screen;
        };
        bonus(ML::APP_STATE_SHOOTER, "STATE_SHOOTER",
              [](Game& g, const std::string&) { g.createScreen<Shooter>(); });
        bonus(ML::APP_STATE_ASTEROIDS, "STATE_MEMORY",
              [](Game& g, const std::string&) { g.createScreen<Asteroids>(); });
        bonus(ML::APP_STATE_MEMORY, "STATE_MEMORY", [](Game& g, const std::string&) {
            MEMORY = std::make_shared<Memory>(); // released through its handle, not as the screen
            g._wrapperMiddle->addChild(MEMORY);
        });
        // Every registered planet (Planets) is played alike by its descriptor: the lives rule,
        // the planet recorded, its stage controller on the loading backdrop.
        {
            StateRow& row = r.emplace_back();
            row.matches = [](const std::string& s) { return Planets::of(s) != nullptr; };
            row.planet = true;
            row.scene = "STATE_LOADING";
            row.widgets = {On, On, On, On, Off, On, On};
            row.controls = Controls::Resume;
            row.nextRecordReset = true;
            row.screen = [](Game& g, const std::string& s) {
                STAGES_CONTROLLER = std::make_shared<PlanetStagesController>(*Planets::of(s));
                g._wrapperMiddle->addChild(STAGES_CONTROLLER);
            };
        }
        {
            // The endless mode as a planet but for its counters: no crystals, no coins. Every
            // entry, a continue included, counts as a launch, so the stage grants the start gear.
            StateRow& row = add(ML::APP_STATE_ENDLESS);
            row.planet = true;
            row.scene = "STATE_LOADING";
            row.widgets = {Off, Off, On, On, Off, On, On};
            row.controls = Controls::Resume;
            row.nextRecordReset = true;
            row.screen = [](Game& g, const std::string&) {
                ML::fromSpaceMap = true;
                STAGES_CONTROLLER = std::make_shared<PlanetStagesController>(Planets::endless());
                g._wrapperMiddle->addChild(STAGES_CONTROLLER);
            };
        }
        checkStateRows(r);
        return r;
    }();
    return rows;
}

void Game::checkStateRows(const std::vector<StateRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StateRow& a = rows[i];
        if (!a.state)
            continue;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j == i)
                continue;
            const StateRow& b = rows[j];
            if ((b.state && j > i && *b.state == *a.state) || (b.matches && b.matches(*a.state)))
                throw std::logic_error("state table: " + *a.state + " has two rows");
        }
    }
}

const Game::StateRow* Game::rowOf(const std::string& s) {
    for (const StateRow& row : stateRows())
        if ((row.state && *row.state == s) || (row.matches && row.matches(s)))
            return &row;
    return nullptr;
}

bool Game::runRow(const std::string& s) {
    const StateRow* found = rowOf(s);
    if (!found)
        return false;
    const StateRow& row = *found;
    garbage();
    if (row.runReset) {
        runReset();
        return true;
    }
    if (row.music == Music::FullVolume && AssetModel::musicChannel)
        AssetModel::musicChannel->setVolume(1.f);
    if (row.music == Music::Stop && AssetModel::musicChannel)
        AssetModel::musicChannel->stop();
    if (row.resetBullet)
        ML::currentBullet =
            SOM::is_super_weapon_after_update() ? ML::SHIP_BULLET_SUPER_WEAPON : ML::SHIP_BULLET;
    if (row.planet) {
        const PlanetDescriptor* planet = Planets::of(s);
        if (planet && !planet->reachAchievement.empty())
            PlayFieldLinks::unlockAchievement(planet->reachAchievement);
        applyLivesRule(s); // a planet return or a new lap keeps the lives
        ML::currentPlanet = s;
    }
    if (row.backdropTouchable != Show::Keep)
        backdropTouchable(row.backdropTouchable == Show::On);
    if (row.scene && !row.sceneAfterWidgets)
        backdropScene(row.scene);
    for (int w = 0; w < static_cast<int>(Widget::Count); ++w)
        if (row.widgets[w] != Show::Keep)
            setWidgetVisible(static_cast<Widget>(w), row.widgets[w] == Show::On);
    if (row.controlsTouchable != Show::Keep)
        setWidgetTouchable(Widget::Controls, row.controlsTouchable == Show::On);
    if (row.controls == Controls::Pause)
        controlsPause();
    if (row.controls == Controls::Resume)
        controlsResume();
    if (row.chestToMainMenu)
        chestSetToMainMenu();
    if (row.nextRecordResetVars)
        nextRecordResetVars();
    if (row.nextRecordReset)
        nextRecordReset();
    if (row.updateScore)
        counterUpdate(Widget::Score);
    if (row.scene && row.sceneAfterWidgets)
        backdropScene(row.scene);
    if (row.screen)
        row.screen(*this, s);
    if (row.interstitialChance > 0.0 && services().showInterstitial)
        services().showInterstitial(row.interstitialChance);
    return true;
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
