#pragma once

#include <string>

/// An offset of a curve's control point from the slot, drawn per axis: sign x a whole number
/// uniform over min .. max - 1 design units (0 when max is 0).
struct BezierOffset {
    int xMax = 0, yMax = 0;
    int xSign = 1, ySign = 1;
    int xMin = 0, yMin = 0;
};

/// The bezier entry of a squadron: the formation is built off its slots (slot + `startOffset`,
/// showing `buildLook`), then the entry operation sends every member to its slot along a curve
/// through two control points drawn around the slot, member i after i x `delayStep` s; its
/// return point becomes the start point + `returnShift`; the patrol follows `patrolDelay` s
/// after the entry operation (enemies scheduler). The entry call waits the squadron's opening
/// delay on the stage scheduler (tagged so a lost ship cancels it). Lengths in design units.
struct BezierEntryRow {
    float startOffsetX = 0.f, startOffsetY = 0.f;
    std::string buildLook = "invisible";
    BezierOffset control1, control2;
    double duration = 4.0;
    double delayStep = 0.5;
    double curviness = 2.7;
    double timeResolution = 20.0;
    float returnShiftX = 0.f, returnShiftY = 0.f;
    double patrolDelay = 6.0;
};
