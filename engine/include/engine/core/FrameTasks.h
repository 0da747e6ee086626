#pragma once

#include "engine/animation/InlineFunction.h"

#include <vector>

namespace engine {

/// Work handed to the start of the next frame: asset loads report progress here and services
/// deliver their events here, so nothing completes inside the call that started it.
/// Not touched by scheduler purges. A task is held in place (InlineFunction), so that a load
/// waiting for its picture, which posts its step again each frame, allocates nothing.
class FrameTasks {
public:
    /// Runs `task` at the next `run()`; tasks posted while running wait for the run after.
    void post(InlineFunction task);
    /// Runs the tasks posted before this call, in posting order.
    void run();
    bool empty() const { return _pending.empty(); }
    /// Costly work that may as well wait a frame (a picture's upload) asks first: only the first
    /// ask of each run is granted, so two such pieces never share a frame. The others try again
    /// in a later frame.
    bool claimHeavyWork();

private:
    std::vector<InlineFunction> _pending;
    std::vector<InlineFunction> _running;
    bool _heavyClaimed = false;
};

} // namespace engine
