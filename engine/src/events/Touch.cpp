#include "engine/events/Touch.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {

Point Touch::getLocation(const DisplayObject* space) const {
    const Point global{globalX, globalY};
    return space ? space->globalToLocal(global) : global;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    const Point global{previousGlobalX, previousGlobalY};
    return space ? space->globalToLocal(global) : global;
}

Point Touch::getMovement(const DisplayObject* space) const {
    return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject* node) const {
    if (!node) {
        return false;
    }
    for (const DisplayObject* n = target.lock().get(); n; n = n->parent()) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

} // namespace engine
