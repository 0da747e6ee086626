/*
 * Shows a card through three stacked views, back, flip animation and face, and switches their
 * visibility as the card opens and closes. A tap on the back goes to the game, which decides
 * between open and openImmediately. After open, the end of the flip reveals the face and a delayed
 * call closes the card again. Flips, delays and tweens sit on the game's static scheduler, so
 * garbage has to take them off before the card goes.
 */
#include "game/view/game/memory/Slot.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/memory/Memory.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"

#include <cmath>
#include <stdexcept>

using ML = ModelLocator;

namespace memory {

namespace {
// Removes one trailing underscore: "ID_ZODIAC_4_" and "ID_ZODIAC_4" both give "ID_ZODIAC_4". The
// empty test protects back().
std::string pairName(const std::string& id) {
    return !id.empty() && id.back() == '_' ? id.substr(0, id.size() - 1) : id;
}
engine::Juggler& juggler() {
    return *Memory::MEMORY_JUGGLER;
}
} // namespace

Slot::Slot(std::string cardId) : id(std::move(cardId)) {
    // Rejects a bad identifier at construction, so init can build the face's texture name from a
    // number between 1 and 9.
    if (face() < 1 || face() > 9)
        throw std::invalid_argument("memory::Slot: \"" + id + "\" is not a card identifier");
    setName(pairName(id));
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { init(); });
}

// Returns 0 for anything but the prefix and a single digit from 1 to 9. "ID_ZODIAC_10" fails on
// its length and "ID_ZODIAC_0" on its digit.
int Slot::face() const {
    const std::string base = pairName(id);
    const std::string prefix = "ID_ZODIAC_";
    if (base.size() != prefix.size() + 1 || base.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char digit = base.back();
    return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

void Slot::init() {
    // Being added to the stage again must not build a second set of views, and a released card
    // must not build any.
    if (_built || _released)
        return;
    _built = true;
    const float width = toPx(400);

    _back = imageByName("slot-back");
    MathUtils::scaleProportionalByWidth(*_back, width);
    engine::Image* back = _back.get();
    _back->addEventListener(
        engine::TouchEvent::TOUCH,
        [this, back](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(back, engine::TouchPhase::Ended))
                onPress();
        },
        weak_from_this());
    addChild(_back);

    _flip =
        std::make_shared<engine::MovieClip>(AssetModel::aManager->getTextures("slot-back-rotation-"), 24.f);
    _flip->setName("slot-back-rotation");
    _flip->setLoop(false);
    MathUtils::scaleProportionalByWidth(*_flip, width);
    _flip->setVisible(false);
    // The flip and the face lie above the back and take no touches, so the back is the one view
    // that reports taps.
    _flip->setTouchable(false);
    _flip->addEventListener(
        engine::Event::COMPLETE, [this](engine::Event&) { onViewOpenComplete(); }, weak_from_this());
    addChild(_flip);

    _face =
        std::make_shared<engine::Image>(AssetModel::aManager->getTexture("slot-" + std::to_string(face())));
    _face->setName("slot-" + std::to_string(face()));
    MathUtils::scaleProportionalByWidth(*_face, width);
    _face->setVisible(false);
    _face->setTouchable(false);
    addChild(_face);

    // Half of the width serves both axes: 200 units for a 400 unit card, the same offset
    // Memory::deal adds to the grid's position. The growth in afterSuccess spreads from this
    // point.
    const float pivot = std::floor(this->width() / 2);
    setPivotX(pivot);
    setPivotY(pivot);
}

void Slot::onPress() {
    if (Game::MEMORY)
        Game::MEMORY->onSlotOpen(std::static_pointer_cast<Slot>(shared_from_this()));
}

void Slot::open() {
    if (!_built || isMatched)
        return;
    isOpen = true;
    isClose = false;
    playSound("hi-tech_38");
    _back->setVisible(false);
    // The clip is reused for every opening, so it has to be rewound first.
    _flip->setCurrentFrame(0);
    _flip->setVisible(true);
    _flip->play();
    juggler().add(_flip);
    // Stays untouchable until close restores it, so an open card cannot be tapped again.
    setTouchable(false);
    // Leaves a single self-close pending, timed from this opening.
    juggler().removeDelayedCalls(this, "close");
    juggler().delayCall([this] { close(); }, OPEN_SECONDS, weak_from_this(), "close");
}

// Used for a pair, which must stay face up: it drops the running flip and the pending self-close.
void Slot::openImmediately() {
    if (!_built)
        return;
    isOpen = true;
    isClose = false;
    _back->setVisible(false);
    juggler().remove(_flip.get());
    _flip->setVisible(false);
    _face->setVisible(true);
    juggler().removeDelayedCalls(this, "close");
}

void Slot::close() {
    if (!_built || isMatched)
        return;
    isClose = true;
    isOpen = false;
    // A card closed mid-flip must not turn its face up when the flip ends, and a card opened
    // again must not be closed early by its earlier self-close.
    juggler().remove(_flip.get());
    _flip->setVisible(false);
    juggler().removeDelayedCalls(this, "close");
    _face->setVisible(false);
    _back->setVisible(true);
    setTouchable(true);
}

void Slot::afterSuccess() {
    setTouchable(false);
    // The callback holds the card weakly, so the tween does not keep it alive and does nothing if
    // it is gone.
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    juggler().tween(self, 0.3)->scaleTo(1.5f).onComplete([self] {
        if (auto card = self.lock())
            card->setVisible(false);
    });
}

void Slot::onViewOpenComplete() {
    juggler().remove(_flip.get());
    _flip->setVisible(false);
    // The face appears only if the card is still open when the flip ends.
    if (isOpen)
        _face->setVisible(true);
}

bool Slot::isFlipping() const {
    return _flip && _flip->visible() && juggler().contains(_flip.get());
}
bool Slot::isFaceShown() const {
    return _face && _face->visible();
}

void Slot::garbage() {
    // A second call does nothing. The flag is set before the teardown and also keeps init from
    // running later.
    if (_released)
        return;
    _released = true;
    juggler().removeDelayedCalls(this);
    juggler().removeTweens(this);
    // A card that was never on stage has no flip clip.
    if (_flip)
        juggler().remove(_flip.get());
    removeFromParent(true);
    dispose();
}

} // namespace memory
