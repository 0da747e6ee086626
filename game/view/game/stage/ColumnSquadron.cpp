/*
 * Runs a column squadron as a chain of passes over one container, so the members travel with it
 * and keep their places. A pass looks up its row, places the container, gives the listed members
 * their look and shot rolls, then tweens the container to its target. It also books the next pass,
 * so each call to runPass leads to the following one with no loop or counter. A pass that returns
 * early books nothing, which ends the chain.
 */
#include "game/view/game/stage/ColumnSquadron.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/Ship.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/ListSnapshot.h"
#include "game/view/game/stage/SquadronLevel.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

namespace {

const char* lookOf(ColumnPass::Kind kind) {
    switch (kind) {
    case ColumnPass::Kind::Up:
        return "boost-up";
    case ColumnPass::Kind::Dive:
        return "boost-down";
    case ColumnPass::Kind::RightDown:
        return "right-down";
    case ColumnPass::Kind::LeftDown:
        return "left-down";
    }
    return "boost-up";
}

} // namespace

void ColumnSquadron::runPass(SquadronLevel& level, int squadron, int pass) {
    const SquadronSpec* squad = level.specOf(squadron);
    auto& column = level.container(squadron);
    // A `next` outside the row, such as -1, stops the chain here.
    if (!squad || !squad->column || !column || pass < 0 ||
        pass >= static_cast<int>(squad->column->passes.size()))
        return;
    const ColumnPass& p = squad->column->passes[static_cast<std::size_t>(pass)];
    auto& rnd = platform::Random::game();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const engine::Rect b = column->getBounds(column.get());
    // The bounds are in the container's own frame, so this y puts its lowest edge at 0. With b.y
    // -20 and height 200 it is -180, and the bottom lies at -180 + 180 = 0.
    const float aboveTop = -(b.height + b.y);
    float toX = column->x(), toY = column->y();
    // Placement.
    switch (p.kind) {
    case ColumnPass::Kind::Up: {
        // With no altXChance the roll is skipped and no random number is drawn.
        const bool alt = p.altXChance > 0.0 && rnd.boolean(p.altXChance);
        column->setX(level.place(alt ? p.altX : p.x, squadron));
        toY = aboveTop;
        break;
    }
    case ColumnPass::Kind::Dive: {
        const float cw = column->width();
        if (rnd.boolean(0.5) && level.ship)
            column->setX(level.ship->x() - cw / 2.f);
        else
            column->setX(static_cast<float>(rnd.floatRange(cw, W - cw)));
        // Otherwise the dive starts from the y where the last pass left the column.
        if (p.diveFromTop)
            column->setY(aboveTop);
        toX = column->x();
        toY = H;
        break;
    }
    case ColumnPass::Kind::RightDown:
        column->setX(-column->width());
        column->setY(-column->height() - H / 2.f);
        toX = W;
        toY = H;
        break;
    case ColumnPass::Kind::LeftDown:
        column->setX(W);
        column->setY(-column->height() - H / 2.f);
        toX = -column->width();
        toY = H;
        break;
    }
    // toX was read before placement; without this the tween would pull the column sideways to its
    // old x.
    if (p.kind == ColumnPass::Kind::Up)
        toX = column->x();
    // Looks, then one shot roll per live member, from the end of the list.
    const ListSnapshot members(level.walkRoom(), level.squadronList(squadron));
    for (const auto& member : members)
        member->showState(lookOf(p.kind));
    level.currentState(squadron) = lookOf(p.kind);
    if (p.shotChance > 0.0)
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            if (rnd.boolean(p.shotChance))
                SquadronLevel::shootAfter(**it, rnd.floatRange(p.shotDelayMin, p.shotDelayMax));
    // The container's tween; the next pass follows its delay, or the tween's end.
    auto tween = engine::makeTween(column, p.duration);
    tween->animate(engine::TweenProperty::X, toX);
    tween->animate(engine::TweenProperty::Y, toY);
    // The pending callback holds the level weakly, so it neither keeps a finished level alive nor
    // runs on it.
    std::weak_ptr<AStage> weak = std::static_pointer_cast<AStage>(level.shared_from_this());
    const int next = p.next;
    auto runNext = [weak, squadron, next] {
        if (auto self = std::static_pointer_cast<SquadronLevel>(weak.lock()))
            runPass(*self, squadron, next);
    };
    // A positive nextMax selects the delay, which runs independently of the tween: with a duration
    // of 3 and a range of 2 to 4, the next pass may start before or after this one lands.
    if (p.nextMax > 0.0)
        AStage::ENEMIES_JUGGLER->delayCall(runNext, rnd.floatRange(p.nextMin, p.nextMax), column, "route");
    else
        tween->onComplete(runNext);
    level.squadronTween(squadron) = tween;
    AStage::ENEMIES_JUGGLER->add(tween);
}
