// The loot of an opened chest: the roll, a card with its sale, a coin burst, and the end.
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/chest/ChestController.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/Game.h"
#include "game/view/station/Card.h"

#include "game/view/game/CoinsCounter.h"
#include "game/view/game/item/Coin.h"

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"
#include "platform/ScrollList.h"

#include <algorithm>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

void redrawCoins() {
    if (Game::COINS_COUNTER)
        Game::COINS_COUNTER->updateValue();
}

/// r: a whole number 0..100, each equally likely.
int lootRoll() {
    return platform::Random::game().intRange(0, 100);
}

} // namespace

// Bounds are inclusive and tested in rising order. Of the 101 equally likely rolls, 0 and 1 give
// an epic card, 2 and 3 a rare one, 4 to 30 a common one (27 rolls) and 31 to 100 coins (70
// rolls). A roll of 17 fails the first two tests and gives a common card.
void ChestController::rollSilverLoot() {
    const int r = lootRoll();
    if (r <= 1)
        give_singleplayer_card("epic");
    else if (r <= 3)
        give_singleplayer_card("rare");
    else if (r <= 30)
        give_singleplayer_card("common");
    else
        give_coins(platform::Random::game().intRange(40, 199));
}

// The epic and rare bounds match `rollSilverLoot`, but the other 97 of 101 rolls give a common
// card, so this roll ends in a card and not in coins.
void ChestController::rollCardLoot() {
    const int r = lootRoll();
    if (r <= 1)
        give_singleplayer_card("epic");
    else if (r <= 3)
        give_singleplayer_card("rare");
    else
        give_singleplayer_card("common");
}

// Picks a kind, saves it at once and shows it, with sale controls when the tutorial steps allow
// them. Any rarity other than "rare" or "epic" uses the common list, price and colour. The views
// go into `_result`, from which `clearResult` removes them when the scene ends.
void ChestController::give_singleplayer_card(const std::string& rarity) {
    const float W = static_cast<float>(ML::landscapeWidth);
    const std::string* kinds = ML::CARDS_SINGLEPLAYER_COMMON.data();
    std::size_t count = ML::CARDS_SINGLEPLAYER_COMMON.size();
    std::uint32_t color = 0xFFFFFF;
    _salePrice = SELL_COMMON_CARD;
    if (rarity == "rare") {
        kinds = ML::CARDS_SINGLEPLAYER_RARE.data();
        count = ML::CARDS_SINGLEPLAYER_RARE.size();
        color = 0xFFB400;
        _salePrice = SELL_RARE_CARD;
    } else if (rarity == "epic") {
        kinds = ML::CARDS_SINGLEPLAYER_EPIC.data();
        count = ML::CARDS_SINGLEPLAYER_EPIC.size();
        color = 0xFF8A00;
        _salePrice = SELL_EPIC_CARD;
    }
    auto title = ScreenKit::title("cardTitle", "You've discovered " + rarity + " card", 200, 68, 350, color);
    addChild(title);
    _result.push_back(title);

    // The upper bound is the last index, so the chosen list must hold at least one kind.
    const std::string kind = kinds[platform::Random::game().intRange(0, static_cast<int>(count) - 1)];
    // Saved at once, in the step that opens the chest: quitting now keeps the card.
    const auto owned = SOM::get_singleplayer_cards_collection();
    // Read before the award, since afterwards the kind would be found in either case.
    // `onSellButton` needs it to tell a new card from one the player already had.
    _cardWasNew = std::find(owned.begin(), owned.end(), kind) == owned.end();
    SOM::award_singleplayer_card(kind);
    _cardToAward = kind;

    auto card = std::make_shared<Card>(kind);
    addChild(card);
    card->setX((W - card->width()) / 2);
    card->setY(title->y() + title->height());
    _result.push_back(card);

    if (SOM::is_htp_first_chest_first_card_step_2_viewed() &&
        SOM::is_htp_first_chest_first_card_step_3_viewed()) {
        _sellButton = imageByName("sell-button");
        MathUtils::scaleProportionalByWidth(*_sellButton, toPx(250));
        _sellButton->setX(card->x() + card->width() + toPx(40));
        _sellButton->setY(card->y() + card->height() / 2 - _sellButton->height() / 2);
        addChild(_sellButton);
        _result.push_back(_sellButton);
        // The listener holds a bare pointer to the button: a shared one would make the button own
        // itself through its own listener.
        _sellButton->addEventListener(
            engine::TouchEvent::TOUCH, [this, target = _sellButton.get()](engine::Event& e) {
                if (static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended))
                    onSellButton();
            });
        auto price = std::make_shared<engine::TextField>(toPx(200), toPx(80), std::to_string(_salePrice),
                                                         "Minecraftia", toPx(48), 0xFFFFFF);
        price->setName("salePrice");
        price->setHAlign(engine::HAlign::Left);
        price->setX(_sellButton->x() + toPx(80));
        price->setY(_sellButton->y() + _sellButton->height() + toPx(10));
        price->setTouchable(false);
        addChild(price);
        _result.push_back(price);
        auto coin = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("coin-1"));
        coin->setName("salePriceCoin");
        MathUtils::scaleProportionalByHeight(*coin, toPx(60));
        coin->setX(_sellButton->x());
        coin->setY(price->y() + toPx(10));
        coin->setTouchable(false);
        addChild(coin);
        _result.push_back(coin);
    }
    // An unsold card ends the scene after 4 s; a sale cancels this call and leaves the end to the
    // coin text of `give_coins`.
    scheduleEnd(4.0);
}

void ChestController::onSellButton() {
    // One sale, and only on the chest screen: the card may be in a slot once the player has left.
    if (_cardWasSold || !_cardToAward || _phase != Phase::Result || Game::state != ML::APP_STATE_CHEST)
        return;
    // Set first, so a second touch stops at the test above, and `after_chest_opened` does not
    // award the sold card again.
    _cardWasSold = true;
    cancelEnd();
    if (_sellButton)
        _sellButton->setTouchable(false);
    give_coins(_salePrice); // the price is saved before the card is taken back
    // A kind owned before the chest stays in the collection: the sale then pays for the duplicate.
    if (_cardWasNew)
        SOM::remove_singleplayer_card(*_cardToAward);
}

void ChestController::give_coins(int n) {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    auto& rnd = platform::Random::game();
    for (int i = 0; i < n; ++i) {
        if (rnd.boolean(0.2))
            playSound("coin_magic_04");
        std::shared_ptr<Coin> coin = AssetModel::getCoin();
        if (engine::Juggler* j = rootJuggler())
            j->removeTweens(coin.get()); // a coin still in flight starts over
        coin->unfreezePoint = engine::Point(W / 2 - coin->objectWidth / 2, H / 2 - coin->objectHeight);
        addChild(coin);
        coin->unfreeze();
        coin->show_from_chest();
    }
    // The running total saturates rather than overflows; `update_coins` is given the amount
    // gained, not the new total.
    ML::coins = MathUtils::saturatingAdd(ML::coins, n);
    SOM::update_coins(n);
    redrawCoins();

    auto amount = std::make_shared<engine::Sprite>();
    amount->setName("coinAmount");
    amount->setTouchable(false);
    auto text = std::make_shared<engine::TextField>(toPx(400), toPx(100), "+" + std::to_string(n),
                                                    "Minecraftia", toPx(68), 0xFFFFFF);
    text->setHAlign(engine::HAlign::Left);
    text->setName("amount");
    amount->addChild(text);
    auto coin = imageByName("coin-1");
    MathUtils::scaleProportionalByHeight(*coin, toPx(80));
    coin->setX(-coin->width() - toPx(20));
    coin->setY(toPx(10));
    amount->addChild(coin);
    amount->setX(W / 2);
    amount->setY(H / 2);
    addChild(amount);
    _result.push_back(amount);
    // The amount waits 0.5 s, then rises 600 units and fades for 1.5 s, so the scene ends 2 s
    // after the coins are given. `clearResult` removes this tween with the other results, so its
    // callback does not run on a cleared scene.
    auto rise = engine::makeTween(amount, 1.5);
    rise->setDelay(0.5).animate(engine::TweenProperty::Y, amount->y() - toPx(600)).fadeTo(0.f);
    rise->onComplete([this] { after_chest_opened(); });
    _animations.run(rise);
}

void ChestController::scheduleEnd(double seconds) {
    cancelEnd();
    _end = engine::makeDelayedCall([this] { after_chest_opened(); }, seconds);
    _animations.run(_end);
}

void ChestController::cancelEnd() {
    if (_end)
        if (engine::Juggler* j = rootJuggler())
            j->remove(_end.get());
    _end.reset();
}

// Both the delayed call and the coin text end here. The card state is cleared and the views are
// released before the phase becomes None and the main menu takes over, so the next opening starts
// with nothing left from this one.
void ChestController::after_chest_opened() {
    if (_phase != Phase::Result)
        return; // exactly one end per opening
    cancelEnd();
    removeHand();
    if (_cardToAward && !_cardWasSold) {
        SOM::award_singleplayer_card(*_cardToAward); // already saved at the tap; owned kinds stay once
        // Drops the first 9 characters and puts the achievement prefix in their place: CARD_SIN_X
        // becomes ACHIEVEMENT_CARD_X. `substr` throws for a kind shorter than 9 characters.
        const std::string achievement =
            "ACHIEVEMENT_CARD_" + _cardToAward->substr(std::string("CARD_SIN_").size());
        Game::services().unlockAchievement(achievement, "ChestController");
    }
    _cardWasSold = false;
    _cardToAward.reset();
    _cardWasNew = false;
    releaseRow();
    clearResult();
    _phase = Phase::None;
    Game::setState(ML::APP_STATE_MAIN_MENU);
}

void ChestController::clearResult() {
    // Tweens go first, so none goes on moving a disposed view or calls back later.
    if (engine::Juggler* j = rootJuggler())
        for (const auto& d : _result)
            j->removeTweens(d.get());
    for (const auto& d : _result)
        if (auto card = std::dynamic_pointer_cast<Card>(d))
            card->garbage();
        else
            d->removeFromParent(true);
    _result.clear();
    _sellButton.reset();
    // Coins belong to the global pool: parked, never disposed.
    for (int i = numChildren() - 1; i >= 0; --i)
        if (auto coin = std::dynamic_pointer_cast<Coin>(getChildAt(i))) {
            if (engine::Juggler* j = rootJuggler())
                j->removeTweens(coin.get());
            // Counting down keeps the remaining indices valid when a frozen coin leaves the child
            // list.
            coin->freeze();
        }
    // Sweeps away what was added outside `_result`; the chest row and the hand stay. It disposes
    // what it removes, so the coins have to be parked before it.
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto child = getChildAt(i);
        if (child.get() == static_cast<engine::DisplayObject*>(_scrollContainer.get()) || child == _hand)
            continue;
        child->removeFromParent(true);
    }
}
