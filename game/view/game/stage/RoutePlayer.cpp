/*
 * Walks a route table one step at a time on a mover. Each step picks its look and targets, works
 * out a duration, starts a tween and perhaps a shot, and the tween's completion calls goNext,
 * which runs another step or ends the route. Steps without a time go on at once, and leg steps go
 * on after a delay. The callbacks hold the mover weakly and carry the table and index, so a route
 * stops quietly when its mover is gone.
 */
#include "game/view/game/stage/RoutePlayer.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/ViewKit.h"
#include "game/view/game/Ship.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <cmath>

namespace {

// A fixed amount (min equal to max, not whole) uses no random draw. Whole amounts cut both bounds
// to integers before drawing, and the sign is drawn last.
float drawValue(const RouteAmount& a) {
    auto& rnd = platform::Random::game();
    float v = a.min;
    if (a.whole)
        v = static_cast<float>(rnd.intRange(static_cast<int>(a.min), static_cast<int>(a.max)));
    else if (a.max != a.min)
        v = static_cast<float>(rnd.floatRange(a.min, a.max));
    if (a.randomSign && rnd.boolean(0.5))
        v = -v;
    return v;
}

/// The ship's current y in the frame of `node`'s parent.
float shipYFor(const engine::DisplayObject& node) {
    const auto& ship = AssetModel::ship;
    if (!ship)
        return node.y();
    engine::Point global = ship->localToGlobal({0.f, 0.f});
    // A ship without a parent has no frame to convert from, so its own position is taken as
    // global.
    if (ship->parent() == nullptr)
        global = {ship->x(), ship->y()};
    if (auto* parent = node.parent())
        return parent->globalToLocal(global).y;
    return global.y;
}

} // namespace

// Units and kind widths are in design units and need toPx. Object and screen sizes are multiplied
// as they are, because they are pixels already.
float RoutePlayer::resolveAmount(const RouteAmount& amount, const RouteMover& mover) {
    const float v = drawValue(amount);
    switch (amount.unit) {
    case RouteAmount::Unit::Units:
        return toPx(v);
    case RouteAmount::Unit::KindWidth:
        return toPx(v * mover.routeKindWidth());
    case RouteAmount::Unit::ObjectWidth:
        return v * mover.routeObjectWidth();
    case RouteAmount::Unit::ObjectHeight:
        return v * mover.routeObjectHeight();
    case RouteAmount::Unit::ScreenWidth:
        return v * static_cast<float>(ModelLocator::landscapeWidth);
    case RouteAmount::Unit::ScreenHeight:
        return v * static_cast<float>(ModelLocator::landscapeHeight);
    }
    return 0.f;
}

double RoutePlayer::resolveTime(const RouteTime& time, float dx, float dy, const RouteMover& mover) {
    switch (time.kind) {
    case RouteTime::Kind::None:
        // Negative means no tween at all, unlike 0, which still makes a tween and waits for its
        // completion.
        return -1.0;
    case RouteTime::Kind::Constant:
        return time.a;
    case RouteTime::Kind::Range:
        return time.a == time.b ? time.a : platform::Random::game().floatRange(time.a, time.b);
    case RouteTime::Kind::FromDistance: {
        const float unit = time.byWidth ? mover.routeObjectWidth() : mover.routeObjectHeight();
        if (unit <= 0.f)
            return 0.0;
        // Rounds the distance to whole object sizes at 0.1 s each: a move of 30 by 40 is 50 long,
        // which for a height of 20 gives 2.5, rounded to 3, so 0.3 s at factor 1.
        const double steps = std::floor(std::hypot(dx, dy) / unit + 0.5);
        return steps * 0.1 * time.factor;
    }
    }
    return -1.0;
}

void RoutePlayer::play(const std::shared_ptr<RouteMover>& mover, const RouteTablePtr& table, int step) {
    if (!mover || !table)
        return;
    runStep(mover, table, step);
}

// An index outside the table stops the route here without calling routeEnd.
void RoutePlayer::runStep(const std::weak_ptr<RouteMover>& weakMover, const RouteTablePtr& table, int index) {
    auto mover = weakMover.lock();
    if (!mover || index < 0 || index >= static_cast<int>(table->size()))
        return;
    const RouteStep& s = (*table)[static_cast<std::size_t>(index)];
    auto node = mover->routeNode();
    if (!node)
        return;
    // Clears the node's earlier tweens before this step adds its own. A step with cancel off lets
    // them run on alongside it.
    if (s.cancel)
        AStage::ENEMIES_JUGGLER->removeTweens(node.get());

    auto& rnd = platform::Random::game();
    // One draw decides the look and both axes together, so an alternative is never mixed with the
    // main move.
    const bool alt = s.hasAlternative && rnd.boolean(0.5);
    const std::string& look = alt ? s.altLook : s.look;
    const RouteAxis& ax = alt ? s.altX : s.x;
    const RouteAxis& ay = alt ? s.altY : s.y;
    if (!look.empty())
        mover->routeShowLook(look);

    // A leg step ends here: its axes, time and fire settings are not used. The wait runs on the
    // stage juggler, not the enemies' one.
    if (!s.leg.empty()) {
        mover->routeLeg(s.leg);
        auto weakNode = std::weak_ptr<engine::DisplayObject>(node);
        AStage::STAGE_JUGGLER->delayCall([weakMover, table, index] { goNext(weakMover, table, index); },
                                         s.legDelay, weakNode, "route");
        return;
    }

    const float startX = node->x();
    const float startY = node->y();
    auto target = [&](const RouteAxis& axis, float start) {
        switch (axis.kind) {
        case RouteAxis::Kind::None:
            return start;
        case RouteAxis::Kind::Offset:
            return start + resolveAmount(axis.amount, *mover);
        case RouteAxis::Kind::Absolute:
            return resolveAmount(axis.amount, *mover);
        case RouteAxis::Kind::ShipY:
            return shipYFor(*node);
        }
        return start;
    };
    // Both targets are fixed before the time, since a distance-based time needs the resolved move.
    // A ship target is the ship's position now and doesn't follow it later.
    const float tx = target(ax, startX);
    const float ty = target(ay, startY);
    const double time = resolveTime(s.time, tx - startX, ty - startY, *mover);

    bool fires = s.fire.chance > 0.f && rnd.boolean(s.fire.chance);
    double fireDelay = 0.0;
    if (fires) {
        // A step without a tween counts as 0 s, so its share of time is 0 and the shot is
        // immediate. With a share of 0.5, a 0.8 s step fires after 0.4 s.
        const double stepTime = time < 0.0 ? 0.0 : time;
        switch (s.fire.delay) {
        case RouteFire::Delay::Now:
            break;
        case RouteFire::Delay::ShareOfTime:
            fireDelay = s.fire.a * stepTime;
            break;
        case RouteFire::Delay::Range:
            fireDelay = s.fire.a == s.fire.b ? s.fire.a : rnd.floatRange(s.fire.a, s.fire.b);
            break;
        case RouteFire::Delay::UpToTime:
            fireDelay = stepTime > 0.0 ? rnd.floatRange(0.0, stepTime) : 0.0;
            break;
        }
    }

    if (time >= 0.0) {
        auto tween = engine::makeTween(node, time, s.transition);
        // An axis of kind None is left out of the tween, so this step doesn't write that
        // coordinate.
        if (ax.kind != RouteAxis::Kind::None)
            tween->animate(engine::TweenProperty::X, tx);
        if (ay.kind != RouteAxis::Kind::None)
            tween->animate(engine::TweenProperty::Y, ty);
        if (s.repeats > 1) {
            tween->setRepeatCount(s.repeats);
            tween->setReverse(s.reverse);
        }
        tween->onComplete([weakMover, table, index] { goNext(weakMover, table, index); });
        mover->routeStoreTween(tween);
        AStage::ENEMIES_JUGGLER->add(tween);
    }
    if (fires) {
        if (fireDelay <= 0.0) {
            mover->routeFire();
        } else {
            AStage::ENEMIES_JUGGLER->delayCall(
                [weakMover] {
                    if (auto m = weakMover.lock())
                        m->routeFire();
                },
                fireDelay, std::weak_ptr<engine::DisplayObject>(node), "route-fire");
        }
    }
    // Comes after the shot, so this step fires before the next one starts. The next step runs
    // inside this call, so a looping table needs at least one timed or leg step.
    if (time < 0.0)
        goNext(weakMover, table, index);
}

void RoutePlayer::goNext(const std::weak_ptr<RouteMover>& weakMover, const RouteTablePtr& table, int index) {
    auto mover = weakMover.lock();
    if (!mover)
        return;
    // The index was checked by runStep before it was passed on, so it is valid here.
    const RouteNext& next = (*table)[static_cast<std::size_t>(index)].next;
    switch (next.kind) {
    case RouteNext::Kind::Following:
        // Running off the table counts as a plain end: in a table of 4 steps, index 3 finds no
        // step 4 and calls routeEnd with End.
        if (index + 1 < static_cast<int>(table->size()))
            runStep(weakMover, table, index + 1);
        else
            mover->routeEnd(RouteNext::Kind::End);
        return;
    case RouteNext::Kind::Step:
        runStep(weakMover, table, next.step);
        return;
    case RouteNext::Kind::ReturnToSquadron:
    case RouteNext::Kind::Park:
    case RouteNext::Kind::End:
        mover->routeEnd(next.kind);
        return;
    }
}
