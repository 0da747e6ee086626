#pragma once

#include "engine/animation/Transitions.h"

#include <memory>
#include <string>
#include <vector>

/// An amount of a route step's move: fixed or drawn from [min, max], in one of the units a
/// route table may name, with a fixed sign or a sign drawn with chance 0.5 each way.
struct RouteAmount {
    enum class Unit {
        Units,        ///< design units
        KindWidth,    ///< multiples of the kind's own width constant (design units)
        ObjectWidth,  ///< multiples of the mover's `objectWidth` (pixels)
        ObjectHeight, ///< multiples of the mover's `objectHeight` (pixels)
        ScreenWidth,  ///< shares of `landscapeWidth`
        ScreenHeight, ///< shares of `landscapeHeight`
    };
    float min = 0.f;
    float max = 0.f;
    bool whole = false;      ///< drawn as a whole number from min..max (both included)
    bool randomSign = false; ///< + or - with chance 0.5 each
    Unit unit = Unit::Units;
};

/// What a step does on one axis.
struct RouteAxis {
    enum class Kind {
        None,     ///< the axis does not move
        Offset,   ///< moves by `amount` from where the mover stands when the step starts
        Absolute, ///< moves to `amount` (a coordinate in the mover's parent frame)
        ShipY,    ///< moves to the ship's current y
    };
    Kind kind = Kind::None;
    RouteAmount amount;
};

/// How long a step's tween lasts.
struct RouteTime {
    enum class Kind {
        None,         ///< no tween: the step only shows, fires and ends
        Constant,     ///< `a` seconds
        Range,        ///< drawn from [a, b] seconds
        FromDistance, ///< round(move length / objectHeight (or objectWidth)) x 0.1 x `factor`
    };
    Kind kind = Kind::None;
    float a = 0.f;
    float b = 0.f;
    bool byWidth = false;
    float factor = 1.f;
};

/// An optional shot of a step.
struct RouteFire {
    enum class Delay {
        Now,         ///< at once
        ShareOfTime, ///< after `a` x the step's time
        Range,       ///< after a time drawn from [a, b]
        UpToTime,    ///< after a time drawn from [0, the step's time]
    };
    float chance = 0.f; ///< 0: no shot
    Delay delay = Delay::Now;
    float a = 0.f;
    float b = 0.f;
};

/// Where a route goes after a step.
struct RouteNext {
    enum class Kind {
        Following,        ///< the next row of the table
        Step,             ///< the row `step`
        ReturnToSquadron, ///< the end: the stage flies the enemy back to its slot
        Park,             ///< the end: the mover is parked (`freeze`)
        End,              ///< the end, nothing more
    };
    Kind kind = Kind::Following;
    int step = 0;
};

/// One step of a scripted movement of an enemy (attack path) or a squadron container (chain).
struct RouteStep {
    bool cancel = true; ///< first remove the mover's tweens from the enemies scheduler
    std::string look;   ///< view state to show; empty: the look stays
    RouteTime time;
    engine::Transition transition = engine::Transitions::linear;
    /// Cycles of the step's tween in all (a sweep there and back is 2 with `reverse`); the next
    /// step follows the last cycle.
    int repeats = 1;
    /// Every second cycle runs backwards, to where the step began.
    bool reverse = false;
    RouteAxis x;
    RouteAxis y;
    RouteFire fire;
    /// With chance 0.5 this look and move are used instead (`hasAlternative`).
    bool hasAlternative = false;
    std::string altLook;
    RouteAxis altX;
    RouteAxis altY;
    /// A patrol leg of the level instead of a tween (squadron chains): the leg runs and the next
    /// step follows `legDelay` seconds later on the stage scheduler.
    std::string leg;
    float legDelay = 0.f;
    RouteNext next;
};

/// A route: steps numbered from 0, played one after another.
using RouteTable = std::vector<RouteStep>;
using RouteTablePtr = std::shared_ptr<const RouteTable>;
