// The rows of the screen state machine. Each row runs after the previous screen was released.
// A state whose screen is not built yet has no row: setting it only stores the state.
// To add a row: include the screen's header, add its branch to runRow, and release the screen
// in Game::garbage (a screen made with createScreen is released there already).
#include "game/view/Game.h"

#include "engine/audio/SoundChannel.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

bool Game::runRow(const std::string& s) {
    if (s == ML::APP_STATE_MAIN_MENU) {
        garbage();
        if (AssetModel::musicChannel)
            AssetModel::musicChannel->setVolume(1.f);
        ML::currentBullet = SOM::is_super_weapon_after_update() ? ML::SHIP_BULLET_SUPER_WEAPON : ML::SHIP_BULLET;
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
