/*
 * Runs posted tasks in order, once each; tasks posted during run() wait for the next one, which
 * also frees the single heavy-work claim.
 */
#include "engine/core/FrameTasks.h"

namespace engine {

void FrameTasks::post(InlineFunction task) {
    _pending.push_back(std::move(task));
}

void FrameTasks::run() {
    _heavyClaimed = false;
    _running.clear();
    _running.swap(_pending);
    for (auto& task : _running) {
        task();
    }
    _running.clear();
}

bool FrameTasks::claimHeavyWork() {
    if (_heavyClaimed)
        return false;
    _heavyClaimed = true;
    return true;
}

} // namespace engine
