/*
 * Ends a player bullet's flight; a piercing bullet needs two freezes, and the first leaves it in
 * the stage's collection.
 */
#include "game/view/game/bullet/ABullet.h"

#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/PlayStage.h"

void ABullet::freeze() {
    PoolObject::freeze();
    // A piercing hitCount goes 0 to 1 and returns here; the next call falls through and resets it
    // to 0.
    if (isSuperWeapon && hitCount != 1) {
        ++hitCount;
        return;
    }
    if (auto stage = PlayFieldLinks::playStage()) {
        if (stage->bulletSpawner)
            stage->bulletSpawner->removeObjectFromCollection(this);
    }
    hitCount = 0;
}
