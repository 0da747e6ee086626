// The Neptune asset model's two single objects, the space fortress's body and its explosion.
#include "game/model/stage/AssetModel_Neptune.h"

#include "game/view/game/enemy/neptune/FortressExplosion.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"

#include <stdexcept>

namespace {

// An object that is already there is kept, even while `AM` is unset, because the slot is tested
// first. If the constructor throws, the slot stays empty and a later call can try again.
template <class T> void makeOnce(std::shared_ptr<T>& slot, const char* what) {
    if (slot)
        return;
    if (!AssetModel_Neptune::AM)
        throw std::logic_error(std::string("AssetModel_Neptune: the ") + what +
                               " was asked for before the Neptune art was loaded");
    slot = std::make_shared<T>();
    slot->freeze();
}

template <class T> void release(std::shared_ptr<T>& slot) {
    // Emptying the slot first makes a repeated call do nothing. The local pointer keeps the object
    // alive until it is frozen, cleaned up and detached.
    if (auto object = std::move(slot)) {
        object->freeze();
        object->garbage();
        object->removeFromParent();
    }
}

} // namespace

void AssetModel_Neptune::initializeSpacefortress() {
    makeOnce(spacefortress, "fortress body");
}

void AssetModel_Neptune::initializeFortressExplosion() {
    makeOnce(fortressExplosion, "fortress explosion");
}

void AssetModel_Neptune::releaseFortressObjects() {
    release(spacefortress);
    release(fortressExplosion);
}
