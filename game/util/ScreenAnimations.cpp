/*
 * Tracks what a screen has put on the root scheduler; each `run` first prunes entries that
 * completed or were taken off elsewhere, so the list does not grow with every animation a
 * long-lived screen starts.
 */
#include "game/util/ScreenAnimations.h"

#include "game/util/ViewKit.h"

#include "engine/animation/Juggler.h"

#include <algorithm>

void ScreenAnimations::run(std::shared_ptr<engine::Animatable> animation) {
    _running.erase(std::remove_if(_running.begin(), _running.end(),
                                  [](const auto& a) { return a->isComplete() || !a->isInJuggler(); }),
                   _running.end());
    if (engine::Juggler* j = rootJuggler()) {
        j->add(animation);
        _running.push_back(std::move(animation));
    }
}

void ScreenAnimations::cancelAll() {
    if (engine::Juggler* j = rootJuggler())
        for (const auto& a : _running)
            j->remove(a.get());
    _running.clear();
}
