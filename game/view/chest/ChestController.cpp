// The chest row, the opening scene up to the tap, and tutorial steps 1 and 2.
#include "game/view/chest/ChestController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/chest/ChestIcon.h"

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "platform/ScrollList.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

ChestController::ChestController() {
    setName("ChestController");
}

ChestController::~ChestController() = default;

void ChestController::setToMainMenu() {
    const float H = static_cast<float>(ML::landscapeHeight);
    removeHand();
    // A chest that was flying or waiting for its tap goes back to the row: its record is still saved.
    if (_phase == Phase::Flying || _phase == Phase::Waiting) {
        if (_openingChest) {
            if (engine::Juggler* j = rootJuggler())
                j->removeTweens(_openingChest.get());
            _openingChest->garbage();
        }
        _openingChest.reset();
        _phase = Phase::None;
    }
    while (auto waiting = getChildByName("silver") ? getChildByName("silver") : getChildByName("card")) {
        if (auto icon = std::dynamic_pointer_cast<ChestIcon>(waiting))
            icon->garbage();
        else
            waiting->removeFromParent(true);
    }
    if (_tapToOpen) {
        _tapToOpen->removeFromParent(true);
        _tapToOpen.reset();
    }
    releaseRow();

    _scrollContainer = ScreenKit::scrollList("chestRow", 700, H - toPx(700), weak_from_this());
    _scrollContainer->setPadding(0.f, toPx(100), 0.f, 0.f);
    addChild(_scrollContainer);

    const bool introPlayed = SOM::isIntroPlayed();
    if (!SOM::is_first_chest_awarded() && introPlayed) {
        // The record first, then the flag that says it was given: an exit between the two
        // writes can at worst give the first chest twice, never lose it.
        SOM::award_new_chest("card", true);
        SOM::set_first_chest_awarded();
        if (!SOM::is_htp_first_chest_first_card_step_1_viewed())
            start_htp_first_chest_first_card_step_1();
    } else if (introPlayed && !SOM::is_htp_first_chest_first_card_step_1_viewed()) {
        start_htp_first_chest_first_card_step_1();
    }

    const ChestList chests = SOM::get_chests_collection();
    for (auto it = chests.rbegin(); it != chests.rend(); ++it)
        _scrollContainer->addItem(std::make_shared<ChestIcon>(it->kind, it->id, it->ready, it->openAt));
    // The row is always enabled; while the result of an opening is still on screen a tap on a
    // chest opens nothing (`canOpen`), so the running opening keeps its drawn card.
    _scrollContainer->setEnabled(true);
    if (_hand)
        addChild(_hand); // the hand points over the row
}

void ChestController::releaseRow() {
    if (!_scrollContainer)
        return;
    ScreenKit::emptyList<ChestIcon>(*_scrollContainer);
    _scrollContainer->removeFromParent(true);
    _scrollContainer.reset();
}

void ChestController::initChestOpen(std::shared_ptr<ChestIcon> chest) {
    if (!chest || _phase != Phase::None || !_scrollContainer)
        return;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    removeHand();
    _scrollContainer->setEnabled(false);
    const engine::Point screen = chest->localToGlobal(engine::Point(0.f, 0.f));
    _scrollContainer->removeItem(chest.get());
    addChild(chest);
    const engine::Point here = globalToLocal(screen);
    chest->setX(here.x);
    chest->setY(here.y);
    _openingChest = chest;
    _phase = Phase::Flying;
    playSound("click");
    Game::setState(ML::APP_STATE_CHEST);

    const engine::Rect b = chest->getBounds(chest.get());
    auto flight = engine::makeTween(chest, 0.5);
    flight->moveTo(W / 2 - b.width / 2 - b.x, H / 2 - b.height / 2 - b.y);
    flight->onComplete([this] { onChestArrived(); });
    _animations.run(flight);
}

void ChestController::onChestArrived() {
    if (_phase != Phase::Flying || !_openingChest)
        return;
    _phase = Phase::Waiting;
    if (!SOM::is_htp_first_chest_first_card_step_2_viewed()) {
        start_htp_first_chest_first_card_step_2();
        SOM::set_htp_first_chest_first_card_step_1_viewed();
    }
    _tapToOpen = ScreenKit::title("tapToOpen", "TAP TO OPEN", 100, 68, 800, 0x00FFC8);
    addChild(_tapToOpen);
    _openingChest->waitForOpen([this] { onOpenChest(); });
}

void ChestController::onOpenChest() {
    if (_phase != Phase::Waiting || !_openingChest)
        return;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    removeHand();
    playSound("chest-open-ready");
    if (_tapToOpen) {
        _tapToOpen->removeFromParent(true);
        _tapToOpen.reset();
    }
    std::shared_ptr<ChestIcon> chest = std::move(_openingChest);
    _phase = Phase::Result;

    auto open = imageByName("silver-chest-open");
    MathUtils::scaleProportionalByHeight(*open, toPx(350));
    open->setX((W - open->width()) / 2);
    open->setY(H / 2 + toPx(200) - open->height() / 2);
    open->setTouchable(false);
    addChild(open);
    _result.push_back(open);

    // The loot is saved first and the record removed after it: a crash in between can leave the
    // chest to be opened again, never a chest gone without its contents.
    const bool firstOpening = SOM::is_htp_first_chest_first_card_step_1_viewed() &&
                              !SOM::is_htp_first_chest_first_card_step_2_viewed();
    if (chest->type() == "card" || firstOpening)
        rollCardLoot();
    else
        rollSilverLoot(); // a damaged record of another kind opens as a silver chest
    SOM::open_chest(chest->id());
    chest->garbage();
    if (!SOM::is_htp_first_chest_first_card_step_2_viewed())
        SOM::set_htp_first_chest_first_card_step_2_viewed();
}

void ChestController::start_htp_first_chest_first_card_step_1() {
    const float H = static_cast<float>(ML::landscapeHeight);
    showHand(toPx(250), H - toPx(700) + toPx(250));
}

void ChestController::start_htp_first_chest_first_card_step_2() {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    showHand(W / 2 + toPx(50), H / 2 + toPx(50));
}

void ChestController::showHand(float x, float y) {
    removeHand();
    _hand = ScreenKit::pointingHand();
    _hand->setX(x);
    _hand->setY(y);
    addChild(_hand);
    auto swing = engine::makeTween(_hand, 0.5);
    swing->animate(engine::TweenProperty::X, x - toPx(80)).setRepeatCount(0).setReverse(true);
    _animations.run(swing);
}

void ChestController::removeHand() {
    if (!_hand)
        return;
    if (engine::Juggler* j = rootJuggler())
        j->removeTweens(_hand.get());
    _hand->removeFromParent(true);
    _hand.reset();
}

void ChestController::garbage() {
    _animations.cancelAll();
    _end.reset();
    removeHand();
    releaseRow();
    clearResult();
    removeChildren(0, -1, true);
    _openingChest.reset();
    _tapToOpen.reset();
    _sellButton.reset();
    _phase = Phase::None;
}
