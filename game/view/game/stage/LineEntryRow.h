#pragma once

#include <vector>

/// One point of an entry polyline in the formation container's frame:
/// x = W x `xW` + w x `xw` + `xu` units, y = H x `yH` + h x `yh` + `yu` units (W, H: the screen;
/// w, h: the member's `objectWidth` and `objectHeight`).
struct LinePoint {
    float xW = 0.f, xw = 0.f, xu = 0.f;
    float yH = 0.f, yh = 0.f, yu = 0.f;
};

/// The polyline of one entry group: its points, then the member's own slot (`startPos`).
struct LineGroup {
    int group = 1; ///< the spawn-map value that marks the group's cells
    std::vector<LinePoint> points;
};

/// The line-path entry of a squadron: the groups in the order they set off, all in the same
/// instant; within a group the members are taken from the end of the collection towards its
/// start, the k-th waiting `delayStep` x k s and flying `durationBase` + `durationStep` x k s; each
/// shows `look` as it sets off. The first patrol leg follows `patrolDelay` s after the entry
/// (enemies scheduler). Without `onRespawn` a rebuilt formation stays on its slots and patrols
/// after the squadron's respawn opening delay.
struct LineEntryRow {
    std::vector<LineGroup> groups;
    double delayStep = 0.8;
    double durationBase = 2.0, durationStep = 0.4;
    const char* look = "spawn";
    double patrolDelay = 5.0;
    bool onRespawn = true;
};
