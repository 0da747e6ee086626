/*
 * Plays one frame of the game for each call of `step`: it tops up the lives, picks a target,
 * slides the ship under it, then fires and handles bombs. What it sees and changes is the shared
 * state of `ModelLocator` and `Game`, while its own frame counters time the shots and bombs. Lives
 * are topped up before the stage is checked; the rest waits for a started stage whose ship is not
 * frozen, and the frame counter stands still until then.
 */
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/game/Ship.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace playfield {

void Autopilot::step() {
    using ML = ModelLocator;
    if (keepLivesUp && ML::lives < livesFloor) {
        ML::lives = livesFloor;
        if (Game::SHIPS_COUNTER)
            Game::SHIPS_COUNTER->updateValue();
    }
    auto stage = Game::STAGE;
    if (!stage || !stage->isStarted() || !stage->ship || stage->ship->isFreeze || !stage->bulletSpawner)
        return;
    auto& ship = *stage->ship;
    const float W = static_cast<float>(ML::landscapeWidth);
    const float H = static_cast<float>(ML::landscapeHeight);
    const float shipCentre = ship.x() + ship.width() / 2.f;
    // The nearest enemy above the ship and on the screen.
    const engine::DisplayObject* target = nullptr;
    float best = std::numeric_limits<float>::max();
    int onScreen = 0;
    for (int s = 1; s <= 3; ++s) {
        for (const auto& e : stage->squadronList(s)) {
            if (e->isCollision || e->isFreeze || !e->parent())
                continue;
            const auto b = e->getBounds(nullptr);
            // An enemy whose top edge is below the ship's is left out too, as shots from the ship
            // would not meet it.
            if (b.x + b.width < 0.f || b.x > W || b.y + b.height < 0.f || b.y > ship.y())
                continue;
            ++onScreen;
            // Measured from the ship's centre line at its top edge to the middle of the enemy's
            // lower edge.
            const float d = std::hypot(b.x + b.width / 2.f - shipCentre, ship.y() - (b.y + b.height));
            if (d < best) {
                best = d;
                target = e.get();
            }
        }
    }
    // The caller's choice replaces the nearest enemy and need not pass the tests above; a null
    // result keeps the nearest.
    if (firstTarget)
        if (const engine::DisplayObject* first = firstTarget(*stage))
            target = first;
    if (target) {
        const auto b = target->getBounds(nullptr);
        const float want = b.x + b.width / 2.f - ship.width() / 2.f;
        // With a speed of 8 and a target 30 pixels to the right, the ship moves 8 now and the rest
        // in later frames. The second clamp keeps it on the screen.
        const float dx = std::clamp(want - ship.x(), -speedPerFrame, speedPerFrame);
        ship.setX(std::clamp(ship.x() + dx, 0.f, W - ship.width()));
    }
    (void)H;
    // Fire as a tap does, at the fire interval (autofire fires by itself).
    ++_frames;
    // The interval is turned into frames at 60 a second: 0.25 gives 15. At least one frame is kept
    // between shots.
    const int period = std::max(1, static_cast<int>(std::lround(ML::currentBulletPropagation * 60.0)));
    if (!ML::upgrade_AUTOFIRE && target && _frames - _lastShot >= period) {
        _lastShot = _frames;
        stage->bulletSpawner->spawnBullet(
            ML::currentBullet,
            {ship.x() + ship.width() / 2.f, ship.y() + static_cast<float>(ML::scaleValue(50))});
    }
    // A bomb into a crowd, set off half a second later.
    if (ML::isFlyingBomb && _frames - _bombAt >= 30) {
        stage->onBombExplosion();
        ++bombsUsed;
    } else if (!ML::isFlyingBomb && ML::bombs > 0 && onScreen >= crowd && _frames - _bombAt > 300) {
        _bombAt = _frames;
        stage->bulletSpawner->spawnBullet(ML::SHIP_BOMB,
                                          {ship.x(), ship.y() + static_cast<float>(ML::scaleValue(50))});
    }
}

} // namespace playfield
