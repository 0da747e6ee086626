// The squadron-level engine, part 2: formations, openings, patrol legs and separations.
// The bezier entry and the column squadron, the openings that are not container steps, have
// their own files (BezierEntry, ColumnSquadron).
#include "game/view/game/stage/SquadronLevel.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/BezierEntry.h"
#include "game/view/game/stage/ColumnSquadron.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/LineEntry.h"
#include "game/view/game/stage/ListSnapshot.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace {

// The separation's cries, named once: each name is longer than a string holds without the heap.
const std::string kUpset1 = "banshee upset 01";
const std::string kUpset2 = "banshee upset 02";

// Converts a layout value through ModelLocator::scaleValue, so the offsets written in the squadron
// rows follow the same scaling as the rest of the screen.
float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

// The option is read again at each call, so a changed control scheme takes effect at the next
// formation build and leaves a formation that already stands where it is.
bool steersByFingerOrJoystick() {
    const std::string scheme = SharedObjectModel::getOptionControl();
    return scheme == ModelLocator::CONTROL_FINGER || scheme == ModelLocator::CONTROL_JOYSTICK;
}

} // namespace

// A delay of zero or less fires before this returns; a positive one goes through the enemies'
// juggler under the tag "shot". The enemy must already be held by a shared_ptr, since the delayed
// path calls shared_from_this().
void SquadronLevel::shootAfter(AEnemy& enemy, double delay) {
    if (delay <= 0.0) {
        enemy.fire();
        return;
    }
    // Held weakly so that a pending shot doesn't keep a removed enemy alive: if it is gone when
    // the delay ends, the call does nothing.
    std::weak_ptr<engine::DisplayObject> weak = enemy.shared_from_this();
    AStage::ENEMIES_JUGGLER->delayCall(
        [weak] {
            if (auto e = std::dynamic_pointer_cast<AEnemy>(weak.lock()))
                e->fire();
        },
        delay, weak, "shot");
}

// Sums the rule's weighted terms into one coordinate; a missing container or an empty member list
// makes its own terms 0. For example W = 0.5 and cw = -0.5, all else 0, on a 1000 wide landscape
// with a 300 wide container give 500 - 150 = 350, which centres it. The result depends on what the
// container holds at the time, so fill it before calling this.
float SquadronLevel::place(const PosRule& rule, int squadron) const {
    auto& self = const_cast<SquadronLevel&>(*this);
    const auto& c = self.container(squadron);
    const engine::Rect b = c ? c->getBounds(c.get()) : engine::Rect{};
    const auto& members = self.squadronList(squadron);
    const float member = rule.mw != 0.f && !members.empty() ? rule.mw * members.front()->objectWidth : 0.f;
    return member + rule.W * static_cast<float>(ModelLocator::landscapeWidth) +
           rule.H * static_cast<float>(ModelLocator::landscapeHeight) + rule.cw * (c ? c->width() : 0.f) +
           rule.ch * (c ? c->height() : 0.f) + rule.bw * b.width + rule.bx * b.x + units(rule.u);
}

void SquadronLevel::scheduleOnStage(int squadron, double delay, std::function<void()> call) {
    // Owned by the container and tagged as a route step: a lost ship cancels it with the chains.
    std::weak_ptr<engine::DisplayObject> owner = container(squadron);
    // The calls passed in by openSquadron capture a raw `this`, so this check is what stops them
    // from running on a stage that has been destroyed.
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    STAGE_JUGGLER->delayCall(
        [weakSelf, call = std::move(call)] {
            if (weakSelf.lock())
                call();
        },
        delay, owner, "route");
}

// ---- Formations

void SquadronLevel::buildFormations(bool respawn) {
    for (const auto& squad : _settings.squadrons)
        buildFormation(squad, respawn);
}

// The order matters here: members are added first, kills are taken out before or after placing as
// the rebuild rule says, and the borders are read last, from the final x and width. Without a
// container or a pool function the squadron is silently not built.
void SquadronLevel::buildFormation(const SquadronSpec& squad, bool respawn) {
    auto& formation = container(squad.index);
    auto& list = squadronList(squad.index);
    if (!formation || !squad.next)
        return;
    // Cells are walked row by row, and each member is appended to the list as it is met, so the
    // list starts out in map order. The removal of killed members below relies on that when it
    // takes them from the front.
    for (std::size_t r = 0; r < squad.map.size(); ++r) {
        for (std::size_t c = 0; c < squad.map[r].size(); ++c) {
            if (squad.map[r][c] == 0)
                continue;
            auto member = squad.next();
            // The cyclic pool hands out whatever comes next: one still marked hit (a kill whose
            // explosion never ended) is parked first, so it joins with no mark and no hits.
            if (member->isCollision)
                member->freeze();
            // An empty cell still uses up its column and row, so gaps in the map stay gaps on
            // screen. Column 2 with a spacing of 1.5 and a member 80 wide gives x = 2 x 1.5 x 80 =
            // 240.
            const engine::Point slot{static_cast<float>(c) * squad.colSpacing * member->objectWidth,
                                     static_cast<float>(r) * squad.rowSpacing * member->objectHeight};
            // startPos is the slot in the formation in both cases; only unfreezePoint differs,
            // being the start of the curve for a squadron that flies in by bezier.
            member->startPos = slot;
            member->unfreezePoint = squad.bezier ? BezierEntry::startPoint(*squad.bezier, slot) : slot;
            member->unfreeze();
            member->showState(squad.bezier ? squad.bezier->buildLook : squad.firstLook);
            if (squad.lines)
                member->id = std::to_string(squad.map[r][c]); // the member's entry group
            formation->addChild(member);
            list.push_back(member);
        }
    }
    // Room for separateFromSquadron's list now, not on its first attacks.
    _separationCandidates.reserve(list.size());
    // The first k cells in map order stay empty, whichever members were killed (k never more
    // than the map holds).
    auto removeKilled = [&] {
        if (squad.rebuild == Rebuild::Whole)
            return;
        for (int k = squadronKills(squad.index); k > 0 && !list.empty(); --k) {
            // This copy of the pointer keeps the member alive while removeEnemy works on the raw
            // one.
            auto head = list.front();
            head->freeze();
            removeEnemy(head.get());
        }
    };
    // Placing may measure the container, so removing members before or after it gives different
    // positions: with cw = -0.5, a width that shrinks from 400 to 300 changes that term from -200
    // to -150. On the first build nothing is removed at all.
    const bool placeFirst = respawn && squad.rebuild == Rebuild::PlacedFirst;
    if (respawn && !placeFirst)
        removeKilled();
    const float shift = steersByFingerOrJoystick() ? units(squad.controlShiftUnits) : 0.f;
    formation->setX(place(respawn ? squad.respawnX : squad.startX, squad.index));
    formation->setY(place(respawn ? squad.respawnY : squad.startY, squad.index));
    if (placeFirst)
        removeKilled();
    formation->setY(formation->y() + shift);
    const PatrolBorders borders = squad.patrol.borders;
    // These borders need the x set above. With x = 100, a width of 300 and a scaled offset of 200
    // the right border is 600, and legTarget takes the width off again, so a full formation's
    // rightward leg ends at x = 300. Once it has shrunk to 200 wide, the leg ends at 400.
    if (borders == PatrolBorders::Formation || (borders == PatrolBorders::FormationAtStart && !respawn)) {
        (squad.index == 2   ? border_right_squadron_2
         : squad.index == 3 ? border_right_squadron_3
                            : border_right_squadron_1) =
            formation->x() + formation->width() + units(squad.patrol.borderRightUnits);
        (squad.index == 2   ? border_left_squadron_2
         : squad.index == 3 ? border_left_squadron_3
                            : border_left_squadron_1) = units(squad.patrol.borderLeftUnits);
    }
}

// ---- Openings

void SquadronLevel::openSquadron(const SquadronSpec& squad, bool respawn) {
    const int squadron = squad.index;
    const double delay =
        respawn && squad.respawnOpeningDelay >= 0.0 ? squad.respawnOpeningDelay : squad.openingDelay;
    // The first match wins: column, lines, bezier, then container steps, and a plain patrol if
    // there are none. A line squadron whose row excludes respawns falls through to the later
    // choices after a lost ship. The column squadron ignores `delay` and draws its own wait.
    if (squad.column) {
        const ColumnSquadronRow& row = *squad.column;
        const int pass = respawn ? row.firstPassAfterRespawn : row.firstPass;
        const double wait = platform::Random::game().floatRange(0.0, row.firstDelayMax);
        scheduleOnStage(squadron, wait,
                        [this, squadron, pass] { ColumnSquadron::runPass(*this, squadron, pass); });
    } else if (squad.lines && (!respawn || squad.lines->onRespawn)) {
        scheduleOnStage(squadron, delay, [this, squadron] { LineEntry::enter(*this, squadron); });
    } else if (squad.bezier) {
        scheduleOnStage(squadron, delay, [this, squadron] { BezierEntry::enter(*this, squadron); });
    } else if (squad.opening.empty()) {
        scheduleOnStage(squadron, delay, [this, squadron] { startPatrol(squadron); });
    } else {
        scheduleOnStage(squadron, delay, [this, squadron] { runOpeningStep(squadron, 0); });
    }
}

// Runs one step and chains to the next from the tween's completion; the last step hands over to
// startPatrol. An index past the end returns without starting a patrol, which is why openSquadron
// sends an empty opening elsewhere.
void SquadronLevel::runOpeningStep(int squadron, std::size_t index) {
    const SquadronSpec* squad = specOf(squadron);
    auto& formation = container(squadron);
    if (!squad || !formation || index >= squad->opening.size())
        return;
    const OpeningStep& s = squad->opening[index];
    auto& rnd = platform::Random::game();
    const ListSnapshot members(_walkRoom, squadronList(squadron)); // none is out during an opening
    for (const auto& member : members) {
        if (!s.look.empty())
            member->showState(s.look);
        // Each member draws for itself, and a chance of 0 uses no random number. Without a maximum
        // delay shootAfter gets 0 and the member fires within this loop.
        if (s.shotChance > 0.0 && rnd.boolean(s.shotChance))
            shootAfter(*member, s.shotDelayMax > 0.0 ? rnd.floatRange(0.0, s.shotDelayMax) : 0.0);
    }
    if (!s.look.empty())
        currentState(squadron) = s.look;
    // The jump happens at once, while `waitBefore` holds back only the tween, so the formation
    // waits at the place it jumped to.
    if (!s.jumpX.keep)
        formation->setX(place(s.jumpX, squadron));
    if (!s.jumpY.keep)
        formation->setY(place(s.jumpY, squadron));
    auto tween = engine::makeTween(formation, s.duration);
    if (!s.toX.keep)
        tween->animate(engine::TweenProperty::X, place(s.toX, squadron));
    if (!s.toY.keep)
        tween->animate(engine::TweenProperty::Y, place(s.toY, squadron));
    tween->setDelay(s.waitBefore);
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    // Cannot wrap below zero: the check at the top has already shown that the opening holds at
    // least one step.
    const std::size_t last = squad->opening.size() - 1;
    tween->onComplete([weakSelf, squadron, index, last] {
        auto self = std::static_pointer_cast<SquadronLevel>(weakSelf.lock());
        if (!self)
            return;
        if (index < last)
            self->runOpeningStep(squadron, index + 1);
        else
            self->startPatrol(squadron);
    });
    // Each step and each leg overwrites this handle, so it refers to the squadron's latest tween.
    squadronTween(squadron) = tween;
    ENEMIES_JUGGLER->add(tween);
}

// ---- Patrol legs

float SquadronLevel::legTarget(int squadron, bool rightward) const {
    // Returns the container's x at the end of the leg, not the border itself. Each way of taking
    // borders has its own conversion below.
    auto& self = const_cast<SquadronLevel&>(*this);
    const auto& c = self.container(squadron);
    const SquadronSpec* squad = specOf(squadron);
    if (!c || !squad)
        return 0.f;
    const PatrolBorders borders = squad->patrol.borders;
    // Entry borders are already container x values, so no width is taken off.
    if (borders == PatrolBorders::Entry)
        return rightward ? self.borderRight(squadron) : self.borderLeft(squadron);
    if (borders != PatrolBorders::Screen) {
        // The container's x, measured from its own width: the members' places inside it count not.
        if (rightward)
            return (squadron == 2   ? self.border_right_squadron_2
                    : squadron == 3 ? self.border_right_squadron_3
                                    : self.border_right_squadron_1) -
                   c->width();
        return squadron == 2   ? self.border_left_squadron_2
               : squadron == 3 ? self.border_left_squadron_3
                               : self.border_left_squadron_1;
    }
    // Here the members' visible edge is brought to the border. With a landscape of 1000, scaled
    // offsets of 200 and -200, b.x = 50 and b.width = 300, the rightward target is 1200 - 350 =
    // 850 and the leftward one -200 - 50 = -250.
    const engine::Rect b = c->getBounds(c.get());
    if (rightward)
        return static_cast<float>(ModelLocator::landscapeWidth) + units(squad->patrol.borderRightUnits) -
               (b.width + b.x);
    return units(squad->patrol.borderLeftUnits) - b.x;
}

double SquadronLevel::legDuration(int squadron, bool rightward) const {
    auto& self = const_cast<SquadronLevel&>(*this);
    const auto& c = self.container(squadron);
    const SquadronSpec* squad = specOf(squadron);
    if (!c || !squad)
        return 0.0;
    const PatrolRule& p = squad->patrol;
    if (p.legTime == LegTime::Fixed)
        return p.fixedLegTime;
    if (p.legTime == LegTime::Rounded) {
        // round(d / width) + base, halves up; an empty container has no legs at all
        const float width = c->width();
        const double d = std::fabs(c->x() - legTarget(squadron, rightward));
        // A distance of 700 over a width of 200 is 3.5 and rounds to 4, while 690 gives 3.45 and
        // rounds to 3; legBase is then added.
        return (width > 0.f ? std::floor(d / width + 0.5) : 0.0) + p.legBase;
    }
    if (c->numChildren() <= p.fewCount)
        return p.fewTime; // also spares an empty formation the division below
    const engine::Rect b = c->getBounds(c.get());
    if (b.width <= 0.f)
        return p.fewTime;
    const float x = c->x();
    const float target = legTarget(squadron, rightward);
    // As the rule is written: the rightward distance adds the left offset, the leftward one takes it off.
    const double d = rightward ? std::fabs(x + b.x - target) : std::fabs(x - b.x - target);
    // A longer way or a narrower formation shortens the leg, so the patrol speeds up as outer
    // members are lost. With legBase 4 and legFloor 2, d = 300 over a width of 300 lasts 3 s,
    // while d = 900 would give 1 and is raised to 2.
    return std::max(p.legFloor, p.legBase - d / b.width);
}

// Entry point of the patrol once an opening is over. An empty formation gets no tween here, so no
// leg follows by itself.
void SquadronLevel::startPatrol(int squadron) {
    const SquadronSpec* squad = specOf(squadron);
    auto& formation = container(squadron);
    if (!squad || !formation || formation->numChildren() == 0)
        return;
    const PatrolRule& p = squad->patrol;
    // The last argument marks this as the opening leg, which lets a zigzag patrol skip the climb
    // after it.
    if (p.course != PatrolCourse::RightFirst)
        return patrolLeg(squadron, false, true);
    auto& rnd = platform::Random::game();
    const ListSnapshot members(_walkRoom, squadronList(squadron));
    for (const auto& member : members) {
        if (!member->inSquadron)
            continue;
        if (!p.firstLook.empty())
            member->showState(p.firstLook);
        if (!p.shotsIncludeAttackers && p.firstLegShot > 0.0 && rnd.boolean(p.firstLegShot))
            member->fire();
    }
    if (p.shotsIncludeAttackers && p.firstLegShot > 0.0)
        for (const auto& member : members)
            if (rnd.boolean(p.firstLegShot))
                member->fire();
    if (!p.firstLook.empty())
        currentState(squadron) = p.firstLook;
    // The first leg uses its own fixed time and not legDuration; only its target follows the
    // border rule.
    auto tween = engine::makeTween(formation, p.firstLegTime);
    tween->animate(engine::TweenProperty::X, legTarget(squadron, true));
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    tween->onComplete([weakSelf, squadron] {
        if (auto self = std::static_pointer_cast<SquadronLevel>(weakSelf.lock()))
            self->patrolLeg(squadron, false);
    });
    squadronTween(squadron) = tween;
    ENEMIES_JUGGLER->add(tween);
}

// Each leg starts the next from its tween's completion, so the patrol runs until that tween is
// stopped or the stage is gone.
void SquadronLevel::patrolLeg(int squadron, bool rightward, bool opening) {
    const SquadronSpec* squad = specOf(squadron);
    auto& formation = container(squadron);
    // The legs go on while every member is out on an attack: those coming back find their
    // formation still patrolling (a lone member in formation is never sent out again).
    if (!squad || !formation)
        return;
    const PatrolRule& p = squad->patrol;
    const std::string& look = rightward ? p.rightLook : p.leftLook;
    auto& rnd = platform::Random::game();
    const ListSnapshot members(_walkRoom, squadronList(squadron));
    for (const auto& member : members) {
        if (!member->inSquadron)
            continue;
        if (!look.empty())
            member->showState(look);
        if (!p.shotsIncludeAttackers && p.legShot > 0.0 && rnd.boolean(p.legShot))
            shootAfter(*member, rnd.floatRange(p.legShotDelayMin, p.legShotDelayMax));
    }
    if (p.shotsIncludeAttackers && p.legShot > 0.0)
        for (const auto& member : members)
            if (rnd.boolean(p.legShot))
                shootAfter(*member, rnd.floatRange(p.legShotDelayMin, p.legShotDelayMax));
    if (!look.empty())
        currentState(squadron) = look;
    // Duration and target are worked out afresh at each leg, so members lost or sent out during
    // one leg change the next, never the one in flight.
    auto tween = engine::makeTween(formation, legDuration(squadron, rightward));
    tween->animate(engine::TweenProperty::X, legTarget(squadron, rightward));
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    const bool zigzag = p.course == PatrolCourse::Zigzag;
    tween->onComplete([weakSelf, squadron, rightward, opening, zigzag] {
        auto self = std::static_pointer_cast<SquadronLevel>(weakSelf.lock());
        if (!self)
            return;
        // A zigzag runs left (opening), right, drop, left, climb, right, drop and so on: only the
        // opening leg turns straight round.
        if (!zigzag || (!rightward && opening))
            self->patrolLeg(squadron, !rightward);
        else
            self->verticalLeg(squadron, rightward);
    });
    squadronTween(squadron) = tween;
    ENEMIES_JUGGLER->add(tween);
}

// `down` is the direction of the leg just flown: true after a rightward one. The drop is relative
// to the current y but the climb goes to an absolute height, so random drops don't add up over the
// cycles.
void SquadronLevel::verticalLeg(int squadron, bool down) {
    const SquadronSpec* squad = specOf(squadron);
    auto& formation = container(squadron);
    if (!squad || !formation)
        return;
    const PatrolRule& p = squad->patrol;
    // The climb goes back to the same height under every steering scheme.
    const float y =
        down ? formation->y() + units(platform::Random::game().floatRange(p.dropMinUnits, p.dropMaxUnits))
             : units(p.climbToUnits);
    auto tween = engine::makeTween(formation, p.verticalTime);
    tween->animate(engine::TweenProperty::Y, y);
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    tween->onComplete([weakSelf, squadron, down] {
        if (auto self = std::static_pointer_cast<SquadronLevel>(weakSelf.lock()))
            self->patrolLeg(squadron, !down); // after the drop leftward, after the climb rightward
    });
    squadronTween(squadron) = tween;
    ENEMIES_JUGGLER->add(tween);
}

// ---- Separations

int SquadronLevel::drawAttackerCount(int live) {
    // With four or more alive and repeatCount not 0, the chances are 11/16 for one attacker, 1/8
    // each for two and three, and 1/16 for four: every count above one is halved, and a four that
    // survives is halved again.
    auto& rnd = platform::Random::game();
    // The outer max keeps the range valid when `live` is 0.
    int count = rnd.intRange(1, std::max(1, std::min(live, 4)));
    if (count > 1 && rnd.boolean(0.5))
        count = 1;
    if (count == 4 && rnd.boolean(0.5))
        count = 1;
    if (ModelLocator::repeatCount == 0)
        count = 1;
    return count;
}

// Draws attackers from the members still in formation, moves each into the separate container at
// the same screen position and starts its attack path. A squadron without a separate container
// never sends anyone.
void SquadronLevel::separateFromSquadron(int squadron) {
    auto& list = squadronList(squadron);
    auto& separate = separateContainer(squadron);
    if (!separate)
        return;
    // The list's room is kept between calls (taken out for the call, in case one nests).
    std::vector<std::shared_ptr<AEnemy>> candidates = std::move(_separationCandidates);
    // Hands the buffer back on every return path, emptied first so that it holds no members
    // between calls. It must be declared after `candidates`, because its destructor still uses
    // that vector.
    struct GiveBack {
        std::vector<std::shared_ptr<AEnemy>>& list;
        std::vector<std::shared_ptr<AEnemy>>& room;
        ~GiveBack() {
            list.clear();
            room = std::move(list);
        }
    } giveBack{candidates, _separationCandidates};
    candidates.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->inSquadron)
            candidates.push_back(*it);
    // Leaves before the cry and before any random draw.
    if (candidates.empty())
        return;
    const SeparationRule& rule = separationOf(squadron);
    if (rule.call == SeparationCall::PathPerCallSparingLoneOffscreen) {
        const auto& formation = container(squadron);
        if (formation && formation->numChildren() == 1 &&
            formation->getChildAt(0)->localToGlobal({0.f, 0.f}).x >
                static_cast<float>(ModelLocator::landscapeWidth))
            return;
    }
    auto& rnd = platform::Random::game();
    if (rnd.boolean(0.5))
        LevelHits::play(rnd.boolean(0.5) ? kUpset1 : kUpset2, 0.5f);
    // The count comes from the whole list, attackers already out included, while the picks come
    // from the candidates alone. With five alive and one in formation, up to four draws can all
    // land on that one member.
    const int count = drawAttackerCount(static_cast<int>(list.size()));
    const bool pathPerCall = rule.call != SeparationCall::PathPerAttacker;
    // An attack of 2 with attackMax 4 draws path 2, 3 or 4 once for the whole call; without a
    // range no random number is used.
    const int callPath =
        pathPerCall && rule.attackMax > rule.attack ? rnd.intRange(rule.attack, rule.attackMax) : rule.attack;
    auto attackerPath = [&rule, &rnd] {
        if (rule.otherAttack == 0)
            return rule.attack;
        return rnd.boolean(rule.attackChance) ? rule.attack : rule.otherAttack;
    };
    for (int i = 0; i < count; ++i) {
        auto& attacker =
            candidates[static_cast<std::size_t>(rnd.intRange(0, static_cast<int>(candidates.size()) - 1))];
        if (rule.call == SeparationCall::PathPerCallSendingEachOnce && !attacker->inSquadron)
            continue; // drawn again: it was in formation when the call began, so this call sent it
        // A member still on its entry curve leaves it: the attack path alone moves it now.
        BezierEntry::leave(*attacker);
        // The screen position must be read before addChild, since the new parent changes what the
        // member's origin maps to. A member at 80 in a formation at x = 300 is at 380 on screen,
        // and becomes local 380 in an unscaled separate container at 0.
        const engine::Point screen = attacker->localToGlobal({0.f, 0.f});
        attacker->currentPos = screen;
        const engine::Point local = separate->globalToLocal(screen);
        separate->addChild(attacker);
        attacker->setX(local.x);
        attacker->setY(local.y);
        // From here on the patrol legs no longer set this member's look, and later separation
        // calls don't count it as a candidate.
        attacker->inSquadron = false;
        sendOut(*attacker, pathPerCall ? callPath : attackerPath());
    }
}

void SquadronLevel::sendOut(AEnemy& enemy, int attack) {
    // Path 1 has no case of its own: it shares the default with any number outside 2 to 7.
    switch (attack) {
    case 2:
        enemy.attack2_start();
        break;
    case 3:
        enemy.attack3_start();
        break;
    case 4:
        enemy.attack4_start();
        break;
    case 5:
        enemy.attack5_start();
        break;
    case 6:
        enemy.attack6_start();
        break;
    case 7:
        enemy.attack7_start();
        break;
    default:
        enemy.attack1_start();
        break;
    }
}
