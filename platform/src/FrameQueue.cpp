#include "platform/FrameQueue.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::size_t kRoom = 16; // tasks a service keeps waiting at once, commonly
} // namespace

FrameQueue::FrameQueue() {
    _tasks.reserve(kRoom);
    _spare.reserve(kRoom);
}

void FrameQueue::post(std::function<void()> task, int framesLater) {
    _tasks.push_back({_frame + static_cast<std::uint64_t>(std::max(1, framesLater)), std::move(task)});
}

void FrameQueue::tick() {
    ++_frame;
    // The due tasks move out in posting order, the others close up in theirs. The due list is
    // this tick's own (a task that ticks the queue again gets a list of its own), in the room
    // the last tick left.
    std::vector<Task> due;
    due.swap(_spare);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i].due > _frame) {
            if (kept != i)
                _tasks[kept] = std::move(_tasks[i]);
            ++kept;
        } else {
            due.push_back(std::move(_tasks[i]));
        }
    }
    _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(kept), _tasks.end());
    for (auto& task : due)
        task.run();
    due.clear();
    if (due.capacity() > _spare.capacity())
        _spare.swap(due);
}

} // namespace platform
