/*
 * Builds a card's face from its CardTable row when the card is first added to a parent, or earlier
 * on request, and turns touches on the transparent hit area into a lift. A touch's start is
 * remembered, its moves are tested by `isLift`, and the first that passes hands the card to the
 * Station hosting the list. `_built` and `_lifted` are never cleared, so a card is built once and
 * lifted once.
 */
#include "game/view/station/Card.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/station/CardTable.h"
#include "game/view/station/Station.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/ScrollList.h"

#include <cmath>

using ML = ModelLocator;

Card::Card(std::string kind) {
    setName(std::move(kind));
    addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
        if (e.target() == this && !_built)
            build();
    });
}

Card::~Card() = default;

void Card::build() {
    if (_built)
        return;
    // Set before any child is added, so an event raised during the build can't start a second one.
    _built = true;
    const CardRow* row = CardTable::find(kind());
    if (!row)
        engine::Log::write("Card: \"" + kind() + "\" is no card kind; shown without a face");
    const std::string rarity = row ? row->rarity : "common";

    // Without a row or an asset manager a clear quad takes the picture's place, because the texts
    // and the hit area are laid out from its height.
    if (row && AssetModel::aManager) {
        _picture = imageByName(row->texture);
        MathUtils::scaleProportionalByWidth(*_picture, toPx(350));
    } else {
        _picture = std::make_shared<engine::Quad>(toPx(350), toPx(500), 0x000000);
        _picture->setAlpha(0.f);
    }
    // Centres the picture in the card's width: (450 - 350) / 2 = 50.
    _picture->setX(toPx(50));
    _picture->setTouchable(false);
    addChild(_picture);
    const float pictureBottom = _picture->y() + _picture->height();

    _rarity = std::make_shared<engine::TextField>(toPx(450), toPx(80), CardTable::rarityWord(rarity),
                                                  "Minecraftia", toPx(38), COLOR_RARITY_WORD);
    _rarity->setName("rarity");
    _rarity->setY(pictureBottom - toPx(25));
    _rarity->setTouchable(false);
    addChild(_rarity);

    _label = std::make_shared<engine::TextField>(toPx(450), toPx(200), row ? row->label : kind(),
                                                 "Minecraftia", toPx(48), CardTable::rarityColor(rarity));
    _label->setName("label");
    _label->setY(pictureBottom);
    _label->setTouchable(false);
    addChild(_label);

    // Added last to lie over the picture and texts, and as high as the picture plus the label: 500
    // + 200 = 700 for the clear quad.
    _hitArea = std::make_shared<engine::Quad>(toPx(450), _picture->height() + toPx(200), 0x000000);
    _hitArea->setAlpha(0.f);
    _hitArea->setName("hitArea");
    addChild(_hitArea);
    _hitArea->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void Card::intoSlot() {
    // Built first even if not yet displayed; otherwise the later ADDED event would bring the texts
    // back.
    build();
    if (_label) {
        _label->removeFromParent(true);
        _label.reset();
    }
    if (_rarity) {
        _rarity->removeFromParent(true);
        _rarity.reset();
    }
}

bool Card::isLift(engine::Point start, engine::Point now) {
    const float dy = now.y - start.y;
    // Refuses upward and level moves, and keeps the division below from a zero divisor.
    if (dy <= 0.f)
        return false;
    const float dx = std::fabs(now.x - start.x);
    // 30 across and 40 down gives 0.75 and lifts; 40 and 40 gives 1 and doesn't, nor does a pull
    // straight down.
    return dx > 0.f && dx / dy < 0.9f;
}

void Card::onTouch(engine::Event& event) {
    auto* touchEvent = dynamic_cast<engine::TouchEvent*>(&event);
    if (!touchEvent || _lifted)
        return;
    if (const engine::Touch* t = touchEvent->getTouch(_hitArea.get(), engine::TouchPhase::Began)) {
        _touchId = t->id;
        _touchStart = engine::Point(t->globalX, t->globalY);
        return;
    }
    const engine::Touch* t = touchEvent->getTouch(_hitArea.get(), engine::TouchPhase::Moved);
    // A second finger on the card can't continue the pull of the first.
    if (!t || t->id != _touchId)
        return;
    if (!isLift(_touchStart, engine::Point(t->globalX, t->globalY)))
        return;
    platform::ScrollList* list = platform::ScrollList::listOf(this);
    auto station = list ? std::dynamic_pointer_cast<Station>(list->host()) : nullptr;
    if (!station || !list->isEnabled())
        return; // a card on a slot or in a chest opening keeps still
    // Set before the hand-over, so a touch arriving during it can't draw the card twice.
    _lifted = true;
    // Holds the card alive through the call, even if the station takes it out of the list.
    auto self = std::static_pointer_cast<Card>(shared_from_this());
    station->drawCard(self, globalToLocal(engine::Point(t->globalX, t->globalY)));
}

void Card::garbage() {
    removeChildren(0, -1, true);
    _picture.reset();
    _label.reset();
    _rarity.reset();
    _hitArea.reset();
    // Comes last because the parent may hold the last reference to this card; no member may be
    // used after it.
    removeFromParent(true);
}
