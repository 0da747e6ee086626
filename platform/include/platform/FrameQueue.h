#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

/// Work of a service that is due some frames later: its events never arrive inside the call that
/// caused them. `tick()` is one frame. Its lists keep their room from tick to tick: once they
/// have grown to the most tasks waiting at once, posting (a task small enough for
/// std::function's own room) and ticking allocate nothing.
class FrameQueue {
public:
    FrameQueue();
    /// Runs `task` at the `framesLater`-th tick from now (at least the next one).
    void post(std::function<void()> task, int framesLater = 1);
    /// One frame: runs the tasks now due, in posting order. Tasks posted meanwhile wait.
    void tick();
    void clear() { _tasks.clear(); }
    bool empty() const { return _tasks.empty(); }
    std::uint64_t frame() const { return _frame; }

private:
    struct Task {
        std::uint64_t due;
        std::function<void()> run;
    };
    std::vector<Task> _tasks;
    std::vector<Task> _spare; ///< the room of the last tick's due tasks, lent to the next tick
    std::uint64_t _frame = 0;
};

} // namespace platform
