#include "platform/FrameQueue.h"

#include <algorithm>

namespace platform {

void FrameQueue::post(std::function<void()> task, int framesLater) {
    _tasks.push_back({_frame + static_cast<std::uint64_t>(std::max(1, framesLater)), std::move(task)});
}

void FrameQueue::tick() {
    ++_frame;
    std::vector<Task> due;
    auto split =
        std::stable_partition(_tasks.begin(), _tasks.end(), [&](const Task& t) { return t.due > _frame; });
    std::move(split, _tasks.end(), std::back_inserter(due));
    _tasks.erase(split, _tasks.end());
    for (auto& task : due)
        task.run();
}

} // namespace platform
