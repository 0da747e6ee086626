#include "game/view/game/enemy/neptune/ShieldColumn.h"

#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "platform/Random.h"

#include <array>
#include <cmath>

namespace {

/// The shortest length of each of the eight strips of the ragged edge, left to right (design
/// units); the longest is one armour level. The fourth and eighth start above it, so they are
/// the long teeth of the edge.
constexpr std::array<float, 8> STRIP_MIN = {10.f, 30.f, 10.f, 50.f, 10.f, 30.f, 10.f, 50.f};

std::shared_ptr<engine::Sprite> columnLook(int level, float w, float h) {
    auto look = std::make_shared<engine::Sprite>();
    const float blockHeight = static_cast<float>(level - 1) * h;
    if (level >= 2)
        look->addChild(std::make_shared<engine::Quad>(w, blockHeight, ShieldColumn::COLOUR));
    auto& rnd = platform::Random::game();
    const float stripWidth = w / 8.f;
    const float hi = toPx(ShieldColumn::HEIGHT);
    for (std::size_t i = 0; i < STRIP_MIN.size(); ++i) {
        const float lo = toPx(STRIP_MIN[i]);
        const float length = static_cast<float>(std::floor(rnd.floatRange(lo, hi))); // whole pixels
        auto strip = std::make_shared<engine::Quad>(stripWidth, length, ShieldColumn::COLOUR);
        strip->setX(static_cast<float>(i) * stripWidth);
        strip->setY(blockHeight);
        look->addChild(strip);
    }
    return look;
}

} // namespace

ShieldColumn::ShieldColumn() {
    dropRate = DROP_RATE;
    objectWidth = toPx(WIDTH);
    objectHeight = toPx(HEIGHT);
    kindWidth = WIDTH;
    float lowestLook = 0.f;
    for (int level = LEVELS; level >= 1; --level) {
        auto look = columnLook(level, objectWidth, objectHeight);
        if (level == 1)
            lowestLook = look->height();
        addView(std::to_string(level), look);
    }
    makeQuadBounds(0.f, 0.f, objectWidth, lowestLook);
}

void ShieldColumn::showState(std::string_view name) {
    AEnemy::showState(name);
    const float lookHeight = view->numChildren() > 0 ? view->getChildAt(0)->height() : 0.f;
    quadBounds->setQuadSize(objectWidth, lookHeight);
    int level = 0;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        level = name[0] - '0';
    _currentState = level;
}

void ShieldColumn::hit() {
    auto stage = PlayFieldLinks::playStage();
    if (_currentState <= 1) {
        auto self = shared_from_this(); // the stage may hold the last reference but the pool's
        freeze();
        if (stage) {
            stage->removeEnemy(this);
            stage->saveFortressArmorState(name(), "remove");
        }
        return;
    }
    --_currentState;
    const std::string level = std::to_string(_currentState);
    if (stage)
        stage->saveFortressArmorState(name(), level);
    showState(level);
    isCollision = false;
}
