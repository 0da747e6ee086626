#pragma once

/// The release operation every screen, stage, controller, spawner and pooled object offers.
/// The owner calls it before dropping the object: the object stops its timers, tweens and
/// schedulers, drops its listeners, disposes its display children and, for a screen, removes
/// itself from the display.
class IGarbage {
public:
    virtual ~IGarbage() = default;
    virtual void garbage() = 0;
};
