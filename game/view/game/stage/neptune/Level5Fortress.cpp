// Neptune level 5, part 2: the fortress's build (frame, body, band and armour), its placing
// again after a lost ship from the saved damage, its slide-in and descent, and the band's endless
// scroll to the right.
#include "game/view/game/stage/neptune/Level5.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/util/ViewKit.h"
#include "game/view/game/Ship.h"
#include "game/view/game/enemy/neptune/ShieldColumn.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"
#include "game/view/game/enemy/neptune/SpacefortressMagneticField.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

namespace neptune {

namespace {

float screenW() {
    return static_cast<float>(ModelLocator::landscapeWidth);
}

/// The body's lower edge in the fortress: its top plus the taller of its look and its box.
float bodyBottom(const Spacefortress& body) {
    return body.y() + body.height();
}

} // namespace

void Level5::buildFortress() {
    const float W = screenW();
    const PlanetLooks& looks = AssetModel_Neptune::looks();
    _spacefortressContainer = std::make_shared<engine::Sprite>();
    _spacefortressContainer->setName("spacefortress container");
    wrapperMiddle->addChild(_spacefortressContainer);
    _magneticFieldContainer = std::make_shared<engine::Sprite>();
    _magneticFieldContainer->setName("magnetic field container");
    _spacefortressContainer->addChild(_magneticFieldContainer);

    placeBody();

    _fortressLeftFrame = looks.image("fortress-left", toPx(FRAME_WIDTH));
    _fortressLeftFrame->setName("fortress-left");
    _fortressLeftFrame->setX(W / 2.f - _fortressLeftFrame->width());
    _spacefortressContainer->addChild(_fortressLeftFrame);
    _fortressRightFrame = looks.image("fortress-left", toPx(FRAME_WIDTH));
    _fortressRightFrame->setName("fortress-right");
    _fortressRightFrame->setScaleX(-_fortressRightFrame->scaleX()); // the left half, mirrored
    _fortressRightFrame->setX(W / 2.f + _fortressRightFrame->width());
    _spacefortressContainer->addChild(_fortressRightFrame);

    _armorContainer = std::make_shared<engine::Sprite>();
    _armorContainer->setName("armor container");
    _spacefortressContainer->addChild(_armorContainer);
    placeColumns(false);
    const float bandTop = bodyBottom(*_fortress);
    _armorContainer->setX((W - _armorContainer->width()) / 2.f);
    _armorContainer->setY(bandTop + toPx(COLLAPSE_HEIGHT));
    _fortressLeftCollapse = looks.image("collapse", 0.f, toPx(COLLAPSE_HEIGHT));
    _fortressLeftCollapse->setName("collapse-left");
    _fortressLeftCollapse->setX(_armorContainer->x() - _fortressLeftCollapse->width());
    _fortressLeftCollapse->setY(bandTop);
    _spacefortressContainer->addChild(_fortressLeftCollapse);
    _fortressRightCollapse = looks.image("collapse", 0.f, toPx(COLLAPSE_HEIGHT));
    _fortressRightCollapse->setName("collapse-right");
    _fortressRightCollapse->setScaleX(-_fortressRightCollapse->scaleX());
    _fortressRightCollapse->setX(_armorContainer->x() + toPx(ShieldColumn::WIDTH) * FortressState::COLUMNS +
                                 _fortressRightCollapse->width());
    _fortressRightCollapse->setY(bandTop);
    _spacefortressContainer->addChild(_fortressRightCollapse);

    _magneticField1 = std::make_shared<engine::Sprite>();
    _magneticField1->setName("magnetic field 1");
    _magneticField2 = std::make_shared<engine::Sprite>();
    _magneticField2->setName("magnetic field 2");
    _magneticFieldContainer->addChild(_magneticField1);
    _magneticFieldContainer->addChild(_magneticField2);
    placeBand(false);
    const float bandWidth = _magneticField1->width();
    _bandWidth = bandWidth;
    _magneticFieldHideX = _magneticField2->x();
    // The window shows one band width over the armour; the copy outside it still collides.
    _magneticFieldContainer->setClipRect(
        {(W - bandWidth) / 2.f, 0.f, bandWidth, static_cast<float>(ModelLocator::landscapeHeight)});

    // The descent stops before the band, the lowest part a fall needs a hit on, comes down onto
    // the ship. The columns below it may reach the ship's line, where a ram costs a life, but the
    // band's hidden copy never sweeps the lanes beside the armour, and the band and the body stay
    // within reach of the ship's shots, so the battle can always be won.
    const float bandBottom = _armorContainer->y();
    _descentFloor = shipSpawnPoint.y - toPx(FLOOR_GAP) - bandBottom;

    _spacefortressContainer->setY(-_spacefortressContainer->height());
    auto slideIn = engine::makeTween(_spacefortressContainer, SLIDE_IN_TIME);
    slideIn->animate(engine::TweenProperty::Y, toPx(SLIDE_IN_Y));
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    slideIn->onComplete([weakSelf] {
        if (auto self = std::static_pointer_cast<Level5>(weakSelf.lock()))
            self->spacefortressAttack();
    });
    ENEMIES_JUGGLER->add(slideIn);
}

void Level5::placeBody() {
    _fortress->unfreezePoint = {screenW() / 2.f - _fortress->objectWidth / 2.f, toPx(BODY_TOP)};
    _spacefortressContainer->addChild(_fortress); // the top child again after a rebuild
    _fortress->unfreeze();
    _fortress->showState("patrol");
}

void Level5::placeColumns(bool rebuild) {
    for (int position = 1; position <= FortressState::COLUMNS; ++position) {
        // Every position takes its pool column, placed or not, so each place keeps its column.
        auto column = AssetModel::getSC();
        column->unfreezePoint = {column->objectWidth * static_cast<float>(position - 1), 0.f};
        const std::string& saved = _saved.column(position);
        if (rebuild && saved == "remove")
            continue;
        column->showState(rebuild ? saved : std::to_string(FortressState::startLevel(position)));
        column->setName(FortressState::columnName(position));
        column->isCollision = false;
        column->unfreeze();
        _armorContainer->addChild(column);
        enemiesCollection_squadron_1.push_back(column);
    }
}

void Level5::placeBand(bool rebuild) {
    placeSegments(_magneticField1, rebuild);
    placeSegments(_magneticField2, rebuild);
    _magneticField1->setX(0.f);
    _magneticField2->setX(-_magneticField2->width());
}

void Level5::placeSegments(const std::shared_ptr<engine::Sprite>& copy, bool rebuild) {
    const float left = _armorContainer->x();
    const float top = _fortressLeftCollapse->y();
    for (int i = 0; i < FortressState::SEGMENTS; ++i) {
        auto segment = AssetModel::getSM();
        segment->unfreezePoint = {left + segment->objectWidth * static_cast<float>(i), top};
        segment->setName(std::to_string(i));
        segment->showState(i % 2 == 0 ? "full" : "half");
        const std::optional<std::string>& saved = _saved.segment(i);
        if (rebuild && saved && *saved == "remove")
            continue;
        if (rebuild && saved) {
            segment->setState(*saved);
            segment->hitCount = FortressState::hitsOf(saved);
        }
        segment->isCollision = false;
        copy->addChild(segment);
        segment->unfreeze();
        enemiesCollection_squadron_1.push_back(segment);
    }
}

// ---- Motion

void Level5::spacefortressAttack() {
    auto& c = _spacefortressContainer;
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const float from = c->y();
    const float to = std::min(from + H, std::max(from, _descentFloor));
    if (to > from) {
        // One screen height per DESCENT_TIME, as far as the floor.
        auto descent = engine::makeTween(c, DESCENT_TIME * (to - from) / H);
        descent->animate(engine::TweenProperty::Y, to);
        ENEMIES_JUGGLER->add(descent);
    }
    initializeMagneticField();
}

void Level5::moveCopy(const std::shared_ptr<engine::Sprite>& copy, bool drivesBand, void (Level5::*next)()) {
    auto move = engine::makeTween(copy, BAND_TIME);
    // Always the whole starting band's width: a copy that lost segments still goes round, so its
    // last segments keep coming back over the armour.
    move->animate(engine::TweenProperty::X, copy->x() + _bandWidth);
    if (drivesBand) {
        std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
        move->onComplete([weakSelf, next] {
            if (auto self = std::static_pointer_cast<Level5>(weakSelf.lock()))
                ((*self).*next)();
        });
    }
    ENEMIES_JUGGLER->add(move);
}

void Level5::initializeMagneticField() {
    moveCopy(_magneticField1, true, &Level5::continueMagneticField);
    moveCopy(_magneticField2, false, nullptr);
}

void Level5::continueMagneticField() {
    ENEMIES_JUGGLER->removeTweens(_magneticField1.get());
    ENEMIES_JUGGLER->removeTweens(_magneticField2.get());
    _magneticField1->setX(_magneticFieldHideX);
    moveCopy(_magneticField1, true, &Level5::continueMagneticField_2);
    moveCopy(_magneticField2, false, nullptr);
}

void Level5::continueMagneticField_2() {
    ENEMIES_JUGGLER->removeTweens(_magneticField1.get());
    ENEMIES_JUGGLER->removeTweens(_magneticField2.get());
    moveCopy(_magneticField1, true, &Level5::continueMagneticField);
    _magneticField2->setX(_magneticFieldHideX);
    moveCopy(_magneticField2, false, nullptr);
}

} // namespace neptune
