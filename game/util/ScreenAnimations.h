#pragma once

#include <memory>
#include <vector>

namespace engine {
class Animatable;
}

/// The tweens and delayed calls a screen started on the root scheduler, so that the screen's
/// release takes them all off at once. The screen owns this; finished entries are dropped.
class ScreenAnimations {
public:
    /// Adds `animation` to the root scheduler and keeps it; without an engine it never runs.
    void run(std::shared_ptr<engine::Animatable> animation);
    /// Takes every kept animation off the root scheduler and forgets them.
    void cancelAll();

private:
    std::vector<std::shared_ptr<engine::Animatable>> _running;
};
