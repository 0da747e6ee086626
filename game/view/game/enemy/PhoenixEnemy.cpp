/*
 * Builds a complete enemy from a texture prefix and a shape, then flies it along numbered route
 * tables. The constructor works in a fixed order, since each stage reads the one before: nominal
 * size, body looks, explosion, hit box. After that, each attack start looks up its table in
 * `_paths` and hands it to `playRoute`. The tables are held by shared pointer, so enemies given
 * the same array fly the same table objects.
 */
#include "game/view/game/enemy/PhoenixEnemy.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"

PhoenixEnemy::PhoenixEnemy(const PlanetLooks& looks, const std::string& prefix, float widthUnits,
                           float heightUnits, std::string bulletKind, FireOnStateRule rule,
                           const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths, const Shape& shape)
    : PlanetEnemy(looks, widthUnits, std::move(bulletKind), true), _paths(paths) {
    destroySound = "enemy-destroy";
    _rule = rule;
    objectHeight = static_cast<float>(ModelLocator::scaleValue(heightUnits));
    // Every look is as tall as the class is wide (or, for some classes, as wide).
    const float w = shape.lookByWidth ? objectWidth : 0.f;
    // Exactly one of `w` and `h` carries the class width; the 0 leaves the other side open, so a
    // look's height can be read back from the picture below.
    const float h = shape.lookByWidth ? 0.f : objectWidth;
    const std::string p = prefix;
    // Only the exact name "down" is swapped: with prefix "warrior-4-" and `downName` "start" it
    // becomes "warrior-4-start", while "right-down" and "boost-down" keep their own names.
    const auto named = [&](const std::string& name) { return p + (name == "down" ? shape.downName : name); };
    auto img = [&](const std::string& name) { return looks.image(named(name), w, h); };
    auto frames = [&](std::initializer_list<const char*> names, float fps) {
        std::vector<std::string> list;
        for (const char* n : names)
            list.push_back(named(n));
        return looks.clip(looks.list(list), fps, true, w, h);
    };
    auto up = img("up");
    // Must come before the explosion and the hit box, which both read `objectHeight`.
    if (shape.lookByWidth && heightUnits <= 0.f)
        objectHeight = up->height();
    addView("up", up);
    addView("right", img("right"));
    addView("down", img("down"));
    addView("left", img("left"));
    addView("right-up", img("right-up"));
    addView("right-down", img("right-down"));
    addView("left-up", img("left-up"));
    addView("left-down", img("left-down"));
    // The animated spawn asks for the sequence of prefix + "down" directly, so `downName` affects
    // only the still one.
    if (shape.spawnIsStill)
        addView("spawn", img("down"));
    else
        addView("spawn", looks.clip(looks.sequence(p + "down"), 12.f, false, w, h));
    if (shape.patrolLooks) {
        addView("patrol-right", img("patrol-right"));
        addView("patrol-left", img("patrol-left"));
    }
    // Two frames at 8 fps: the plain look and its boost picture alternate, one round lasting a
    // quarter of a second.
    addView("boost-right", frames({"right", "boost-right"}, 8.f));
    addView("boost-down", frames({"down", "boost-down"}, 8.f));
    addView("boost-left", frames({"left", "boost-left"}, 8.f));
    addView("boost-up", frames({"up", "boost-up"}, 8.f));
    // Turns from up-right through down to up-left in seven frames, 0.7 seconds at 10 fps; straight
    // up is not among them.
    addView("rotation-swoop",
            frames({"right-up", "right", "right-down", "down", "left-down", "left", "left-up"}, 10.f));
    addView("fly-right", img("fly-right-up-1"));
    addView("fly-left", img("fly-left-up-1"));
    std::shared_ptr<engine::MovieClip> explosion;
    if (shape.explosionLess > 0.f) {
        const float eh = objectHeight - static_cast<float>(ModelLocator::scaleValue(shape.explosionLess));
        explosion = looks.clip(looks.sequence("phoenix2-explosion-"), 8.f, false, 0.f, eh);
        // An explosion wider than the body gets a negative x: 140 on a body of 100 starts at -20,
        // so it spills over evenly on both sides.
        explosion->setX(objectWidth / 2.f - explosion->width() / 2.f);
        explosion->setY(objectHeight / 2.f - explosion->height() / 2.f);
    } else if (shape.explosionHeight > 0.f) {
        explosion = looks.clip(looks.sequence("phoenix2-explosion-"), 8.f, false, 0.f,
                               static_cast<float>(ModelLocator::scaleValue(shape.explosionHeight)));
    } else {
        explosion = looks.clip(looks.sequence("phoenix2-explosion-"), 8.f, false, w, h);
    }
    addView("explosion", explosion);
    connectExplosion(explosion);
    // A divisor wins over the other hit box settings. With width 100 and divisor 2 the box is 50
    // wide, starts at x 25 and covers the full height from y 0.
    if (shape.boxWidthDivisor > 0.f) {
        const float bw = objectWidth / shape.boxWidthDivisor;
        makeQuadBounds(objectWidth / 2.f - bw / 2.f, 0.f, bw, objectHeight);
        return;
    }
    // The hit box, centred on the explosion look (or on the square of the class width).
    const float bw = static_cast<float>(ModelLocator::scaleValue(shape.hitWidth));
    const float bh = static_cast<float>(ModelLocator::scaleValue(shape.hitHeight));
    if (shape.hitCentredOnWidth)
        makeQuadBounds(objectWidth / 2.f - bw / 2.f, objectWidth / 2.f - bh / 2.f, bw, bh);
    else
        makeQuadBounds(explosion->width() / 2.f - bw / 2.f, explosion->height() / 2.f - bh / 2.f, bw, bh);
}

const std::array<RouteTablePtr, PhoenixPaths::COUNT>& PhoenixEnemy::sharedPaths() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and can serve as the constructor's default argument.
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT> paths = {
        PhoenixPaths::path(1), PhoenixPaths::path(2), PhoenixPaths::path(3), PhoenixPaths::path(4),
        PhoenixPaths::path(5), PhoenixPaths::path(6), PhoenixPaths::path(7),
    };
    return paths;
}

std::array<RouteTablePtr, PhoenixPaths::COUNT>
PhoenixEnemy::variantPaths(const PhoenixPaths::Variant& variant) {
    std::array<RouteTablePtr, PhoenixPaths::COUNT> paths;
    // Paths count from 1 and array slots from 0. Each round makes a new table, even for a path the
    // variant leaves unchanged.
    for (int n = 1; n <= PhoenixPaths::COUNT; ++n)
        paths[static_cast<std::size_t>(n - 1)] = PhoenixPaths::path(n, variant);
    return paths;
}

const RouteTablePtr& PhoenixEnemy::attackPath(int n) const {
    if (n < 1 || n > PhoenixPaths::COUNT)
        return PhoenixPaths::path(n); // throws, naming the number
    return _paths[static_cast<std::size_t>(n - 1)];
}

void PhoenixEnemy::flyPath(int n) {
    // Since `attackPath` reads this enemy's own `_paths`, a class with variant tables needs no
    // attack overrides of its own.
    playRoute(attackPath(n));
}

// As in the six starts below, the base start runs first and the route begins after it.
void PhoenixEnemy::attack1_start() {
    AEnemy::attack1_start();
    flyPath(1);
}
void PhoenixEnemy::attack2_start() {
    AEnemy::attack2_start();
    flyPath(2);
}
void PhoenixEnemy::attack3_start() {
    AEnemy::attack3_start();
    flyPath(3);
}
void PhoenixEnemy::attack4_start() {
    AEnemy::attack4_start();
    flyPath(4);
}
void PhoenixEnemy::attack5_start() {
    AEnemy::attack5_start();
    flyPath(5);
}
void PhoenixEnemy::attack6_start() {
    AEnemy::attack6_start();
    flyPath(6);
}
void PhoenixEnemy::attack7_start() {
    AEnemy::attack7_start();
    flyPath(7);
}
