#pragma once

#include <cstddef>
#include <string>

namespace engine {
class DisplayObject;
}

/// Small helpers used across the game: proportional sizing, distances, random identifiers.
class MathUtils {
public:
    /// Sets the node's width to `w` (pixels) and its height so its proportions stay.
    static void scaleProportionalByWidth(engine::DisplayObject& node, double w);
    /// Sets the node's height to `h` (pixels) and its width so its proportions stay.
    static void scaleProportionalByHeight(engine::DisplayObject& node, double h);
    /// Distance between (x1, y1) and (x2, y2): note both x values come first.
    static double DistanceTwoPoints(double x1, double x2, double y1, double y2);
    /// `n` characters drawn uniformly from a-z, A-Z, 0-9 with the runtime's generator.
    static std::string generateRandomString(unsigned int n);
    /// The same draws written into out[0..n), without the heap (an id made in play).
    static void fillRandomString(char* out, std::size_t n);
    /// a + b, held at the ends of int's range instead of wrapping round (counters, wallets).
    static int saturatingAdd(int a, int b);
};
