/*
 * Builds the route tables for the two phoenix-path warriors from the common phoenix paths. Each
 * warrior describes its differences in a `Variant`, from which `build` makes one table per path.
 * The results are function-local statics, made on the first call and shared by every later caller.
 */
#include "game/view/game/enemy/uranus/UranusPaths.h"

#include "game/view/game/stage/RouteBuilder.h"

namespace uranus {

namespace {

// Paths are numbered from 1 and array slots from 0, so path 1 lands in slot 0.
std::array<RouteTablePtr, PhoenixPaths::COUNT> build(const PhoenixPaths::Variant& variant) {
    std::array<RouteTablePtr, PhoenixPaths::COUNT> paths;
    for (int n = 1; n <= PhoenixPaths::COUNT; ++n)
        paths[static_cast<std::size_t>(n - 1)] = PhoenixPaths::path(n, variant);
    return paths;
}

} // namespace

RouteStep UranusPaths::finalDive() {
    using namespace route;
    // The move is an offset, so the dive starts wherever the path left the warrior; one screen
    // height takes it past the bottom edge from any y of zero or more.
    return step("boost-down", secs(FINAL_DIVE_SECONDS), none(), offset(screenHeights(1.f))).thenPark();
}

const std::vector<PhoenixPaths::Multiple>& UranusPaths::warrior5Multiples() {
    // Paths count from 1 and steps from 0. The row {2, 31, -4} gives step 31 of path 2 a vertical
    // move of -4 widths, which is -1120 units at a `WIDTH` of 280.
    static const std::vector<PhoenixPaths::Multiple> rows = {
        {1, 3, 5.f},                                                                              //
        {2, 2, 4.f}, {2, 3, 2.f},   {2, 31, -4.f},                                                //
        {3, 3, 1.f}, {3, 4, 1.f},   {3, 6, 1.f},    {3, 8, 1.f},    {3, 13, -1.f}, {3, 15, -1.f}, //
        {4, 2, 3.f}, {4, 13, 2.f},  {4, 14, -1.5f}, {4, 15, -1.5f},                               //
        {5, 3, 3.f}, {5, 7, 2.f},                                                                 //
        {6, 3, 4.f}, {6, 11, 2.f},  {6, 15, -1.f},  {6, 19, 1.f},   {6, 23, -1.f}, {6, 31, -5.f}, //
        {7, 0, 4.f}, {7, 33, -2.f}, {7, 34, -1.f},
    };
    return rows;
}

const std::array<RouteTablePtr, PhoenixPaths::COUNT>& UranusPaths::warrior4() {
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT> paths = [] {
        PhoenixPaths::Variant v;
        v.ending = {finalDive()};
        return build(v);
    }();
    return paths;
}

const std::array<RouteTablePtr, PhoenixPaths::COUNT>& UranusPaths::warrior5() {
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT> paths = [] {
        PhoenixPaths::Variant v;
        v.multiples = warrior5Multiples();
        v.ending = {finalDive()};
        return build(v);
    }();
    return paths;
}

} // namespace uranus
