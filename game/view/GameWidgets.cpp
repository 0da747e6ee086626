// The game root's long-lived widgets and what it asks of them. The widgets belong to other parts
// of the game and arrive one by one; the root reaches each through the operations below, and a
// widget whose class is not part of the build yet is simply absent (its handle stays empty).
#include "game/util/ViewKit.h"
#include "game/view/Game.h"

#include "engine/animation/Juggler.h"
#include "engine/display/DisplayObject.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/ClassSchedulers.h"
#include "platform/GamesService.h"

#include "game/view/IngameNotifications.h"
#include "game/view/chest/ChestController.h"
#include "game/view/game/Background.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/Widget_NextRecord.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/item/Coin.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shop/Shop.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/AStagesController.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {
template <class T> std::shared_ptr<engine::DisplayObject> asDisplay(const std::shared_ptr<T>& p) {
    return p;
}
} // namespace

void Game::createWidgets() {
    // Built by the root once the screen's scale is known (their constructors may use it).
    if (!BACKGROUND)
        BACKGROUND = std::make_shared<Background>();
    if (!SCORE_COUNTER) {
        SCORE_COUNTER = std::make_shared<ScoreCounter>();
        SHIPS_COUNTER = std::make_shared<ShipCounter>();
        CRYSTALS_COUNTER = std::make_shared<CrystalCounter>();
        COINS_COUNTER = std::make_shared<CoinsCounter>();
    }
    _widgets[int(Widget::Score)] = asDisplay(SCORE_COUNTER);
    _widgets[int(Widget::Lives)] = asDisplay(SHIPS_COUNTER);
    _widgets[int(Widget::Crystals)] = asDisplay(CRYSTALS_COUNTER);
    _widgets[int(Widget::Coins)] = asDisplay(COINS_COUNTER);
    if (!NOTIFICATIONS)
        NOTIFICATIONS = std::make_shared<IngameNotifications>();
    if (!CHEST)
        CHEST = std::make_shared<ChestController>();
    _widgets[int(Widget::Chest)] = asDisplay(CHEST);
}

void Game::createControlsAndAddBackdrop() {
    if (!CONTROL)
        CONTROL = std::make_shared<Control>();
    _widgets[int(Widget::Controls)] = asDisplay(CONTROL);
    _wrapperBottom->addChild(BACKGROUND);
}

void Game::addCountersChestAndControls() {
    // Top layer, in this order: crystals, coins, score and lives counters, chest widget, controls.
    for (Widget w :
         {Widget::Crystals, Widget::Coins, Widget::Score, Widget::Lives, Widget::Chest, Widget::Controls})
        if (auto& d = _widgets[int(w)])
            _wrapperTop->addChild(d);
    const double W = ML::landscapeWidth;
    if (auto& crystals = _widgets[int(Widget::Crystals)]) {
        crystals->setX(static_cast<float>(W - crystals->width() + ML::scaleValue(500)));
        crystals->setVisible(false);
    }
    if (auto& coins = _widgets[int(Widget::Coins)]) {
        coins->setX(static_cast<float>(W - coins->width() + ML::scaleValue(520)));
        coins->setY(toPx(140));
        coins->setVisible(false);
    }
    counterUpdate(Widget::Coins);
}

void Game::addNotifications() {
    _wrapperTop->addChild(NOTIFICATIONS);
}

void Game::applyInstalledCards() {
    SOM::set_super_weapon(false);
    if (SOM::is_super_speed_after_update())
        ML::isSuperSpeed = true;
    if (SOM::is_armor_after_update())
        ML::isArmor = true;
    if (SOM::is_full_control()) {
        if (CONTROL)
            CONTROL->enableFullControl();
    }
}

void Game::buildGlobalPools() {
    AssetModel::initialize_SLOT_0_pool(50);
    AssetModel::initialize_SLOT_1_pool(50);
    AssetModel::initialize_SLOT_2_pool(50);
    AssetModel::initialize_Coin(100);
}

void Game::signInAndAddNextRecord() {
    platform::GamesService* games = services().supportedGames();
    if (!games)
        return;
    games->signIn();
    if (!NEXT_RECORD)
        NEXT_RECORD = std::make_shared<Widget_NextRecord>();
    _wrapperTop->addChild(NEXT_RECORD);
    NEXT_RECORD->setX(toPx(70));
    NEXT_RECORD->setY(toPx(700));
    _widgets[int(Widget::NextRecord)] = asDisplay(NEXT_RECORD);
}

void Game::setWidgetVisible(Widget w, bool visible) {
    if (auto& d = _widgets[int(w)])
        d->setVisible(visible);
}

void Game::setWidgetTouchable(Widget w, bool touchable) {
    if (auto& d = _widgets[int(w)])
        d->setTouchable(touchable);
}

void Game::backdropScene(const std::string& scene) {
    if (BACKGROUND)
        BACKGROUND->setState(scene);
    (void)scene;
}

void Game::backdropTouchable(bool touchable) {
    if (BACKGROUND)
        BACKGROUND->setTouchable(touchable);
    (void)touchable;
}

void Game::backdropGarbagePlanets() {
    if (BACKGROUND)
        BACKGROUND->garbagePlanets();
}

void Game::backdropGarbageHints() {
    if (BACKGROUND)
        BACKGROUND->garbageHints();
}

void Game::controlsPause() {
    if (CONTROL)
        CONTROL->pause();
}

void Game::controlsResume() {
    if (CONTROL)
        CONTROL->resume();
}

void Game::controlsResetGear() {
    if (CONTROL)
        CONTROL->resetGear();
}

void Game::controlsUpdateAfterOptionControlChange() {
    if (CONTROL)
        CONTROL->updateAfterOptionControlChange();
}

void Game::counterUpdate(Widget w) {
    switch (w) {
    case Widget::Score:
        if (SCORE_COUNTER)
            SCORE_COUNTER->updateValue();
        break;
    case Widget::Lives:
        if (SHIPS_COUNTER)
            SHIPS_COUNTER->updateValue();
        break;
    case Widget::Crystals:
        if (CRYSTALS_COUNTER)
            CRYSTALS_COUNTER->updateValue();
        break;
    case Widget::Coins:
        if (COINS_COUNTER)
            COINS_COUNTER->updateValue();
        break;
    default:
        break;
    }
    (void)w;
}

void Game::scoreCounterClearCache() {
    // The double-score card remembers the last score it doubled; a new run starts it from 0.
    if (SCORE_COUNTER)
        SCORE_COUNTER->clearCache();
}

void Game::chestSetToMainMenu() {
    if (CHEST)
        CHEST->setToMainMenu();
}

void Game::nextRecordReset() {
    if (NEXT_RECORD)
        NEXT_RECORD->reset();
}

void Game::nextRecordResetVars() {
    if (NEXT_RECORD)
        NEXT_RECORD->resetVars();
}

void Game::releaseStagesControllerShopMemory() {
    // Released now, freed after the frame's callbacks: one of them may be running this change.
    if (auto c = std::move(STAGES_CONTROLLER)) {
        c->garbage();
        releaseLater(c);
    }
    if (auto s = std::move(SHOP)) {
        s->garbage();
        releaseLater(s);
    }
    if (auto m = std::move(MEMORY)) {
        m->garbage();
        releaseLater(m);
    }
}

void Game::notifyRateUs() {
    if (NOTIFICATIONS)
        NOTIFICATIONS->show_rate_us_on_gp();
}

void Game::notifySilverChest() {
    if (NOTIFICATIONS)
        NOTIFICATIONS->show_silver_chest_ready_to_open();
}

void Game::notifySetProfile() {
    if (NOTIFICATIONS)
        NOTIFICATIONS->show_set_gg_profile();
}

void Game::notifyPvpNotAvailable() {
    if (NOTIFICATIONS)
        NOTIFICATIONS->show_pvp_not_available();
}

namespace {
/// Takes a handle's widget off the display and lets go of it.
template <class T> void dropWidget(std::shared_ptr<T>& handle) {
    if (auto widget = std::move(handle))
        widget->removeFromParent(true);
}
} // namespace

void Game::releaseAll() {
    // Screens and the level first: they use the widgets, the pools and the art released after them.
    if (s_current && s_current->_started)
        s_current->garbage();
    if (auto c = std::move(STAGES_CONTROLLER))
        c->garbage();
    if (auto stage = std::move(STAGE))
        stage->removeFromParent(true);
    releaseStagesControllerShopMemoryNow();
    s_released.clear();

    // The widgets, users first: the chest widget's icons and timers, the next record, the
    // controls (their tilt listener), the notifications, the counters, and last the backdrop.
    if (CHEST)
        CHEST->garbage();
    if (NEXT_RECORD)
        NEXT_RECORD->garbage();
    dropWidget(CHEST);
    dropWidget(NEXT_RECORD);
    dropWidget(CONTROL);
    dropWidget(NOTIFICATIONS);
    dropWidget(SCORE_COUNTER);
    dropWidget(SHIPS_COUNTER);
    dropWidget(CRYSTALS_COUNTER);
    dropWidget(COINS_COUNTER);
    if (BACKGROUND) {
        BACKGROUND->garbageHints();
        BACKGROUND->garbagePlanets();
        if (engine::Juggler* j = rootJuggler())
            j->remove(BACKGROUND.get());
    }
    dropWidget(BACKGROUND);
    if (s_current)
        s_current->_widgets = {};

    // The class-wide schedulers hold tweens and calls of objects released above; the pools,
    // the art and the fonts go last, once nothing shows them.
    ClassSchedulers::releaseAll();
    s_released.clear();
    AssetModel::releaseAll();
    resetRoot();
}

void Game::resetClassWide() {
    ML::resetAll();
    handInServices(nullptr);
    resetRoot();
    s_released.clear();
    PlayFieldLinks::calls() = {};
    AStage::LEVEL_ID.clear();
}

void Game::releaseStagesControllerShopMemoryNow() {
    if (auto s = std::move(SHOP)) {
        s->garbage();
        s->removeFromParent(true);
    }
    if (auto m = std::move(MEMORY)) {
        m->garbage();
        m->removeFromParent(true);
    }
}
