/*
 * Builds a row once and then lets it be reused: unfreeze() readies it for display and freeze()
 * parks it. Attaching it to a container and giving it its height on screen are left to the caller,
 * after unfreeze().
 */
#include "game/view/game/asteroids/Slot.h"

#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"

#include <cmath>
#include <stdexcept>
#include <string>

using ML = ModelLocator;

namespace asteroids {

Slot::Slot(int kind) : id(kind) {
    if (kind < 0 || kind > 2)
        throw std::invalid_argument("asteroids::Slot: kind " + std::to_string(kind) + " is not 0, 1 or 2");
    SLOT_HEIGHT = static_cast<int>(std::floor(ML::landscapeHeight / 5.0));
    const float W = static_cast<float>(ML::landscapeWidth);
    const float SH = static_cast<float>(SLOT_HEIGHT);
    setName("slot-" + std::to_string(kind));

    _background = std::make_shared<engine::Quad>(W, SH, 0x000000);
    _background->setAlpha(0.f);
    addChild(_background);

    if (kind != 0) {
        _meteorite = imageByName("meteorite-1");
        // Scaled first, because the right-hand position depends on the final width.
        MathUtils::scaleProportionalByHeight(*_meteorite, SH);
        const float margin = toPx(200);
        _meteorite->setX(kind == 1 ? margin : W - margin - _meteorite->width());
        addChild(_meteorite);
    }
}

// The parent's reference is dropped before the last write, so the caller must hold the row by
// another one.
void Slot::freeze() {
    setTouchable(false);
    setVisible(false);
    const float away = toPx(-5000);
    setX(away);
    setY(away);
    removeFromParent();
    isFrozen = true;
}

void Slot::unfreeze() {
    setVisible(true);
    setX(0);
    setY(0);
    isFrozen = false;
}

} // namespace asteroids
