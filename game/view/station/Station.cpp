/*
 * Runs the card-installing screen from the ship's entry to teardown. Going on stage fills the list
 * while the ship flies in; once it lands, the slots are laid out around its resting place and the
 * list becomes usable. A pulled card moves from the list to `_lifted`, follows the finger, and
 * ends back in the list or on an open slot, where the saved slot key and the card's effect change
 * together. The list is rebuilt from the saved collection minus the slotted kinds, so storing must
 * come before reloading. Animation callbacks capture `this` and rely on `_released` and
 * `_animations` to do nothing after garbage().
 */
#include "game/view/station/Station.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/station/Card.h"
#include "game/view/station/CardTable.h"

#include "game/view/game/CoinsCounter.h"

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/ScrollList.h"

#include <algorithm>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

using SlotReader = std::optional<std::string> (*)();
using SlotWriter = void (*)(const std::string&);
// Indexed by slot - 1, so slot 3 uses entry 2. The slot loops run up to SLOTS, so raising SLOTS
// means adding an entry both here and in kInsertCard.
constexpr SlotReader kSlotCard[] = {&SOM::get_card_on_slot_1, &SOM::get_card_on_slot_2,
                                    &SOM::get_card_on_slot_3, &SOM::get_card_on_slot_4,
                                    &SOM::get_card_on_slot_5};
// Must keep the order of kSlotCard: a card stored through one entry is read back on the next visit
// through the entry with the same index.
constexpr SlotWriter kInsertCard[] = {&SOM::insert_card_to_slot_1, &SOM::insert_card_to_slot_2,
                                      &SOM::insert_card_to_slot_3, &SOM::insert_card_to_slot_4,
                                      &SOM::insert_card_to_slot_5};

// Slot 1 has no saved flag because it is not for sale; a number outside 1 to 5 reads as locked.
bool isSlotUnlocked(int slot) {
    switch (slot) {
    case 1:
        return true;
    case 2:
        return SOM::is_slot_2_unlocked();
    case 3:
        return SOM::is_slot_3_unlocked();
    case 4:
        return SOM::is_slot_4_unlocked();
    case 5:
        return SOM::is_slot_5_unlocked();
    default:
        return false;
    }
}

void setSlotUnlocked(int slot) {
    switch (slot) {
    case 2:
        SOM::set_slot_2_unlocked();
        break;
    case 3:
        SOM::set_slot_3_unlocked();
        break;
    case 4:
        SOM::set_slot_4_unlocked();
        break;
    case 5:
        SOM::set_slot_5_unlocked();
        break;
    default:
        break;
    }
}

/// The kinds in the five slot keys (unknown kinds of a damaged save left out).
std::vector<std::string> slottedKinds() {
    std::vector<std::string> kinds;
    // A reader that returns nullopt adds nothing. A kind stored in two keys appears twice, which
    // does not matter to the membership test in reloadSingleplayerCollection().
    for (SlotReader read : kSlotCard)
        if (auto kind = read(); kind && CardTable::find(*kind))
            kinds.push_back(*kind);
    return kinds;
}

} // namespace

// Building waits for the stage because build() hands weak_from_this() to the list, and that
// pointer is empty until a shared_ptr owns the object. The two flags keep a second ADDED_TO_STAGE
// from building twice or reviving a released screen.
Station::Station() {
    setName("Station");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built && !_released)
            build();
    });
    addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

Station::~Station() = default;

void Station::build() {
    _built = true;
    const float H = static_cast<float>(ML::landscapeHeight);
    // Stored before the slots are placed because configureSingleplayerSlots() tests step 3 for the
    // pointing hand; otherwise the hand would be missing on this visit.
    if (SOM::is_htp_first_chest_first_card_step_2_viewed() &&
        !SOM::is_htp_first_chest_first_card_step_3_viewed())
        SOM::set_htp_first_chest_first_card_step_3_viewed();

    _title = ScreenKit::title("title", "SPACE STATION", 100, 68, 280);
    addChild(_title);

    _ship = ScreenKit::shipBelowScreen();
    addChild(_ship);
    playSound("rocket space shuttle rocket loop");
    // The ship's resting edges, worked out before it moves. placeSlot() measures from them.
    _shipBottom = H - toPx(250);
    _shipTop = _shipBottom - _ship->height();
    auto slide = engine::makeTween(_ship, 3.5, engine::Transitions::easeOutBack);
    slide->setDelay(0.3).animate(engine::TweenProperty::Y, _shipTop).onComplete([this] {
        if (!_released)
            configureSingleplayerSlots();
    });
    _animations.run(slide);

    _list = ScreenKit::scrollList("cardList", 650, toPx(500), weak_from_this());
    _list->setPadding(toPx(100));
    addChild(_list);
    reloadSingleplayerCollection();
    // Has to follow the reload, which switches the list on.
    _list->setEnabled(false); // until the ship has arrived
}

// With A, B, A in the saved collection and B in a slot, the list gets a single card, A. The call
// also enables the list, which ends the pause begun by drawCard() after a missed drop.
void Station::reloadSingleplayerCollection(bool disposeLifted) {
    // A lifted card is a child of the screen, so emptying the list would not remove it.
    if (disposeLifted && _lifted) {
        _lifted->garbage();
        _lifted.reset();
    }
    _list->setEnabled(true);
    ScreenKit::emptyList<Card>(*_list);
    const std::vector<std::string> slotted = slottedKinds();
    std::vector<std::string> shown;
    for (const std::string& kind : SOM::get_singleplayer_cards_collection()) {
        if (kind.empty() || !CardTable::find(kind))
            continue; // an empty entry or a damaged one
        if (std::find(slotted.begin(), slotted.end(), kind) != slotted.end())
            continue;
        if (std::find(shown.begin(), shown.end(), kind) != shown.end())
            continue;
        shown.push_back(kind);
        _list->addItem(std::make_shared<Card>(kind));
    }
}

void Station::configureSingleplayerSlots() {
    _slotsPlaced = true;
    _list->setEnabled(true);
    for (int slot = 1; slot <= SLOTS; ++slot) {
        // Comes before the card is placed, since cardPlace() reads the position of the slot's
        // image.
        placeSlot(slot, isSlotUnlocked(slot));
        Slot& s = _slots[slot - 1];
        if (!s.open)
            continue;
        auto kind = kSlotCard[slot - 1]();
        // An unknown kind leaves the slot looking empty; a drop can still fill it.
        if (!kind || !CardTable::find(*kind))
            continue;
        s.card = std::make_shared<Card>(*kind);
        addChild(s.card);
        s.card->intoSlot();
        const engine::Point at = cardPlace(slot);
        s.card->setX(at.x);
        s.card->setY(at.y);
    }
    if (SOM::is_htp_first_chest_first_card_step_1_viewed() &&
        SOM::is_htp_first_chest_first_card_step_2_viewed() &&
        SOM::is_htp_first_chest_first_card_step_3_viewed() &&
        !SOM::is_htp_first_chest_first_card_step_4_viewed())
        startHand();
}

// Redraws one slot as an open frame or as an add button with its price. The slot's card is left
// alone, so the method suits both the first layout and a purchase.
void Station::placeSlot(int slot, bool open) {
    const float W = static_cast<float>(ML::landscapeWidth);
    Slot& s = _slots[slot - 1];
    if (s.image)
        s.image->removeFromParent(true);
    for (auto* d : {static_cast<engine::DisplayObject*>(s.price.get()),
                    static_cast<engine::DisplayObject*>(s.coin.get())})
        if (d)
            d->removeFromParent(true);
    s.price.reset();
    s.coin.reset();
    s.open = open;
    s.image = imageByName(open ? "card-slot" : "add-button");
    s.image->setName((open ? "slot" : "addSlot") + std::to_string(slot));
    if (open)
        MathUtils::scaleProportionalByWidth(*s.image, toPx(350));
    else
        MathUtils::scaleProportionalByHeight(*s.image, toPx(120));
    // Slot 1 sits on the centre line, even slots to its left and odd ones to its right. An open
    // slot 3 has its centre at W / 2 + toPx(300) and its bottom edge toPx(400) above the ship's
    // bottom; locked, that gap is toPx(500).
    const float centre = slot == 1 ? W / 2 : (slot % 2 == 0 ? W / 2 - toPx(300) : W / 2 + toPx(300));
    const float h = s.image->height();
    float y = 0.f;
    if (slot == 1)
        y = _shipTop - toPx(200);
    else if (slot <= 3)
        y = _shipBottom - (open ? toPx(400) : toPx(500)) - h;
    else
        y = _shipBottom - (open ? 0.f : toPx(100)) - h;
    s.image->setX(centre - s.image->width() / 2);
    s.image->setY(y);
    // Below the cards: a slotted card covers its slot, a lifted one passes over everything.
    addChildAt(s.image, getChildIndex(_list.get()) + 1);
    if (open)
        return;
    // The listener holds a raw image pointer: a shared_ptr kept inside the image's own listener
    // would form a cycle and keep the button alive.
    s.image->addEventListener(
        engine::TouchEvent::TOUCH, [this, slot, target = s.image.get()](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended))
                onAddSlot(slot);
        });
    s.coin = imageByName("coin-1");
    MathUtils::scaleProportionalByHeight(*s.coin, toPx(60));
    s.coin->setX(s.image->x() + toPx(30));
    s.coin->setY(s.image->y() + toPx(145));
    s.coin->setTouchable(false);
    // Our digits are wider than a box centred over the coin allows: the price reads beside its
    // coin, level with it.
    s.price = std::make_shared<engine::TextField>(
        s.image->width(), s.coin->height(), std::to_string(SLOT_PRICE), "Minecraftia", toPx(48), 0xFFFFFF);
    s.price->setName("slotPrice" + std::to_string(slot));
    s.price->setHAlign(engine::HAlign::Left);
    s.price->setX(s.coin->x() + s.coin->width() + toPx(12));
    s.price->setY(s.coin->y());
    s.price->setTouchable(false);
    addChild(s.price);
    addChild(s.coin);
}

engine::Point Station::cardPlace(int slot) const {
    const engine::Image& img = *_slots[slot - 1].image;
    return engine::Point(img.x() - toPx(50), img.y());
}

// Ignored while another card is lifted, so one drag runs at a time. The shared_ptr parameter keeps
// the card alive between leaving the list and joining the screen.
void Station::drawCard(std::shared_ptr<Card> card, engine::Point grabOffset) {
    if (_released || !card || _lifted)
        return;
    // Measured while the card still hangs in the list; converting the point back after addChild()
    // keeps the card at the same spot on the screen.
    const engine::Point screen = card->localToGlobal(engine::Point(0.f, 0.f));
    _list->removeItem(card.get());
    addChild(card);
    const engine::Point here = globalToLocal(screen);
    card->setX(here.x);
    card->setY(here.y);
    _grabOffset = grabOffset;
    _lifted = std::move(card);
    // A value of -1 lets onTouch() adopt the first touch it finds on the card and skip other
    // fingers from then on.
    _liftTouchId = -1;
    _list->setEnabled(false);
}

void Station::onTouch(engine::Event& event) {
    if (!_lifted || _released)
        return;
    auto& touchEvent = static_cast<engine::TouchEvent&>(event);
    for (const engine::Touch* t : touchEvent.getTouches(_lifted.get())) {
        if (_liftTouchId >= 0 && t->id != _liftTouchId)
            continue;
        _liftTouchId = t->id;
        const engine::Point p = globalToLocal(engine::Point(t->globalX, t->globalY));
        // Keeps the grabbed point under the finger: a touch at (500, 300) with a grab offset of
        // (40, 60) puts the card at (460, 240).
        _lifted->setX(p.x - _grabOffset.x);
        _lifted->setY(p.y - _grabOffset.y);
        if (t->phase == engine::TouchPhase::Ended) {
            dropCard();
            // dropCard() has emptied `_lifted`, so another turn of the loop would dereference
            // null.
            return;
        }
    }
}

void Station::dropCard() {
    std::shared_ptr<Card> card = std::move(_lifted);
    _liftTouchId = -1;
    const engine::Rect cardRect = card->getBounds(this);
    int target = 0;
    // The lowest-numbered slot wins when the card overlaps several: touching slots 2 and 4 gives
    // 2. Add buttons are passed over because their slots are not open.
    for (int slot = 1; slot <= SLOTS && !target; ++slot) {
        const Slot& s = _slots[slot - 1];
        if (s.image && s.open && isSlotUnlocked(slot) && s.image->getBounds(this).intersects(cardRect))
            target = slot;
    }
    if (!target) {
        // Back to the list: nothing is stored; the list stays off until the card is home.
        auto back = engine::makeTween(card, 0.5);
        back->moveTo(_list->x() + toPx(100), _list->y() + toPx(100));
        back->onComplete([this, weakCard = std::weak_ptr<Card>(card)] {
            if (_released)
                return;
            if (auto c = weakCard.lock())
                c->garbage();
            reloadSingleplayerCollection();
        });
        _animations.run(back);
        return;
    }
    // The whole effect is stored now; the slide that follows only shows it.
    playSound("sci-fi general 11");
    const std::string kind = card->kind();
    // Must be stored before the slide ends, because the reload there reads this key to leave the
    // card out of the list.
    kInsertCard[target - 1](kind);
    _list->setEnabled(true);
    Slot& s = _slots[target - 1];
    // The replaced card's effect is undone before the new one is applied. That card may still be
    // in its own 0.2-second slide, so its tweens are removed before it is disposed of.
    if (auto old = std::move(s.card)) {
        uninstall_card(old->kind());
        if (engine::Juggler* j = rootJuggler())
            j->removeTweens(old.get());
        old->garbage();
    }
    s.card = card;
    install_card(kind);
    const engine::Point at = cardPlace(target);
    auto slide = engine::makeTween(card, 0.2);
    slide->moveTo(at.x, at.y);
    slide->onComplete([this, weakCard = std::weak_ptr<Card>(card)] {
        if (_released)
            return;
        if (auto c = weakCard.lock())
            c->intoSlot();
        reloadSingleplayerCollection();
    });
    _animations.run(slide);
}

void Station::install_card(const std::string& kind) {
    removeHand();
    CardTable::install(kind);
    // Storing step 4 makes the return to the main menu a one-time event; later installs leave the
    // player in the station. The delay below is the 0.2-second slide plus 1 second.
    if (!SOM::is_htp_first_chest_first_card_step_4_viewed()) {
        SOM::set_htp_first_chest_first_card_step_4_viewed();
        // One second after the card has settled on its slot, as the first install always did.
        auto back = engine::makeDelayedCall(
            [this] {
                if (!_released)
                    Game::setState(ML::APP_STATE_MAIN_MENU);
            },
            1.2);
        _animations.run(back);
    }
}

void Station::uninstall_card(const std::string& kind) {
    CardTable::uninstall(kind);
}

void Station::onAddSlot(int slot) {
    if (_released || _slots[slot - 1].open)
        return;
    playSound("click");
    // A balance of exactly 500 is enough and leaves 0; with 499 the warning sounds and nothing
    // changes.
    if (SOM::get_coins() < SLOT_PRICE) {
        playSound("warning_alert_01");
        return;
    }
    ML::coins -= SLOT_PRICE;
    SOM::update_coins(-SLOT_PRICE);
    if (Game::COINS_COUNTER)
        Game::COINS_COUNTER->updateValue();
    playSound("coin_magic_04");
    // Both the saved flag and the slot's `open` have to be set, since dropCard() asks for both
    // before it accepts a card.
    setSlotUnlocked(slot);
    placeSlot(slot, true);
}

// Needs slot 1's image, so it runs after the slots are placed. The glide has no completion
// handler; removeHand() or garbage() ends it.
void Station::startHand() {
    const Slot& first = _slots[0];
    _hand = ScreenKit::pointingHand();
    _hand->setX(toPx(300));
    _hand->setY(_list->y() + toPx(50));
    addChild(_hand);
    const float cx = first.image->x() + first.image->width() / 2;
    const float cy = first.image->y() + first.image->height() / 2;
    auto glide = engine::makeTween(_hand, 1.2);
    glide->moveTo(cx + toPx(100), cy - toPx(200)).setRepeatCount(0);
    _animations.run(glide);
}

// Runs on every install, so it accepts that no hand is up.
void Station::removeHand() {
    if (!_hand)
        return;
    if (engine::Juggler* j = rootJuggler())
        j->removeTweens(_hand.get());
    _hand->removeFromParent(true);
    _hand.reset();
}

// Gives nullptr for a number outside 1 to 5, and for a valid one until the ship has landed.
engine::Image* Station::slotImage(int slot) const {
    return slot >= 1 && slot <= SLOTS ? _slots[slot - 1].image.get() : nullptr;
}

engine::TextField* Station::slotPrice(int slot) const {
    return slot >= 1 && slot <= SLOTS ? _slots[slot - 1].price.get() : nullptr;
}

engine::Image* Station::slotCoin(int slot) const {
    return slot >= 1 && slot <= SLOTS ? _slots[slot - 1].coin.get() : nullptr;
}

bool Station::isSlotOpen(int slot) const {
    return slot >= 1 && slot <= SLOTS && _slots[slot - 1].open;
}

Card* Station::slotCard(int slot) const {
    return slot >= 1 && slot <= SLOTS ? _slots[slot - 1].card.get() : nullptr;
}

void Station::garbage() {
    if (_released)
        return;
    // Set before the teardown so that a touch or callback arriving during it returns at once, and
    // a second garbage() does nothing.
    _released = true;
    // The ship's entry, the hand, the card slides and the delayed return die with the screen.
    _animations.cancelAll();
    for (Slot& s : _slots)
        if (s.card)
            s.card->garbage();
    if (_lifted)
        _lifted->garbage();
    _lifted.reset();
    _slots = {};
    _hand.reset();
    _ship.reset();
    _title.reset();
    removeChildren(0, -1, true);
    _list.reset();
    // Comes last because the parent may hold the last reference to this screen; no member is
    // touched after it.
    removeFromParent(true);
}
