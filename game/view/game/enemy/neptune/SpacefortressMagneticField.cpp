/*
 * Draws a segment of the magnetic band and carries its damage from hit to hit. onHit lets the base
 * count the hit, then changes the marks and the box and reports the new state to the stage if
 * there is one; setState lays the same marks for a saved state. The marks are children laid over
 * the look and are taken off as the view's last child, so only one may be there at a time, with
 * nothing added above it.
 */
#include "game/view/game/enemy/neptune/SpacefortressMagneticField.h"

#include "game/model/stage/AssetModel_Neptune.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace {

constexpr float SLOT_WIDTH = 13.f;
constexpr float SLOT_HEIGHT = 40.f;
constexpr float SLOT_TOP = 12.5f;
constexpr float SLOT_OFFSET = 20.f; ///< each slot's centre from the square's centre
constexpr float MARK_TOP = 20.f;    ///< the damage mark fills the square below this

std::shared_ptr<engine::Sprite> segmentLook(bool slots) {
    auto look = std::make_shared<engine::Sprite>();
    const float w = toPx(SpacefortressMagneticField::WIDTH);
    look->addChild(std::make_shared<engine::Quad>(w, toPx(SpacefortressMagneticField::HEIGHT),
                                                  SpacefortressMagneticField::COLOUR));
    if (slots) {
        for (float side : {-1.f, 1.f}) {
            auto slot = std::make_shared<engine::Quad>(toPx(SLOT_WIDTH), toPx(SLOT_HEIGHT),
                                                       SpacefortressMagneticField::BLACK);
            // Centres the slot 20 units to one side of the middle: on the 65-unit square the left
            // one spans 6 to 19 and the right one 46 to 59.
            slot->setX(w / 2.f + side * toPx(SLOT_OFFSET) - toPx(SLOT_WIDTH) / 2.f);
            slot->setY(toPx(SLOT_TOP));
            look->addChild(slot);
        }
    }
    return look;
}

} // namespace

SpacefortressMagneticField::SpacefortressMagneticField() {
    dropRate = DROP_RATE;
    objectWidth = toPx(WIDTH);
    objectHeight = toPx(HEIGHT);
    kindWidth = WIDTH;
    addView("full", segmentLook(false));
    addView("half", segmentLook(true));
    makeQuadBounds(0.f, 0.f, objectWidth, objectHeight);
}

void SpacefortressMagneticField::addDamageMark() {
    // The picture is made 65 - 20 = 45 units high and set against the bottom edge, which leaves
    // the top 20 units uncovered.
    auto mark = AssetModel_Neptune::looks().image("damage", 0.f, objectHeight - toPx(MARK_TOP));
    mark->setName("damage");
    mark->setX(0.f);
    mark->setY(objectHeight - mark->height());
    view->addChild(mark);
}

void SpacefortressMagneticField::addBlackHalf() {
    auto half = std::make_shared<engine::Quad>(objectWidth / 2.f, objectHeight, BLACK);
    half->setName("black half");
    view->addChild(half);
    quadBounds->setQuadSize(objectWidth / 2.f, objectHeight);
}

void SpacefortressMagneticField::onHit() {
    AEnemy::onHit();
    auto stage = PlayFieldLinks::playStage();
    auto self = shared_from_this(); // alive through its own removal
    if (hitCount == 1) {
        addDamageMark();
        if (stage)
            stage->saveMagneticFieldState(name(), "1");
    } else if (hitCount == 2) {
        // The damage mark goes before the black half comes, which leaves a single mark for freeze
        // to take off.
        view->removeLastChild();
        addBlackHalf();
        if (stage)
            stage->saveMagneticFieldState(name(), "2");
    } else {
        if (stage)
            stage->removeEnemy(this);
        freeze();
        if (stage)
            stage->saveMagneticFieldState(name(), "remove");
    }
    isCollision = false;
}

void SpacefortressMagneticField::setState(const std::string& saved) {
    if (saved == "1")
        addDamageMark();
    else if (saved == "2")
        addBlackHalf();
}

void SpacefortressMagneticField::freeze() {
    AEnemy::freeze();
    view->removeLastChild();
    // Undoes the narrowing to 32.5 units made by the second hit.
    quadBounds->setQuadSize(objectWidth, objectHeight);
}
