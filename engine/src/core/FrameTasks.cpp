#include "engine/core/FrameTasks.h"

namespace engine {

void FrameTasks::post(std::function<void()> task) {
    _pending.push_back(std::move(task));
}

void FrameTasks::run() {
    _running.clear();
    _running.swap(_pending);
    for (auto& task : _running) {
        task();
    }
    _running.clear();
}

} // namespace engine
