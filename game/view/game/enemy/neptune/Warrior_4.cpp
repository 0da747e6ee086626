#include "game/view/game/enemy/neptune/Warrior_4.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/enemy/HitFlash.h"
#include "game/view/game/enemy/MultiHit.h"

#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"

namespace neptune {

namespace {

PhoenixEnemy::Shape shape() {
    PhoenixEnemy::Shape s;
    s.downName = "start";
    s.spawnIsStill = true;
    s.lookByWidth = true;
    s.explosionHeight = 130.f;
    s.hitWidth = Warrior_4::HIT_WIDTH;
    s.hitHeight = Warrior_4::HIT_HEIGHT;
    s.hitCentredOnWidth = true;
    return s;
}

/// The shared paths with the two long drops shortened to 7 widths.
const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths() {
    static const auto tables = PhoenixEnemy::variantPaths(PhoenixPaths::Variant{
        {{1, 3, Warrior_4::LONG_DROP_WIDTHS, false}, {2, 2, Warrior_4::LONG_DROP_WIDTHS, false}}, {}});
    return tables;
}

const engine::DisplayObject* lookNamed(const PoolObject& o, const std::string& name) {
    for (const auto& v : o.views)
        if (v->name() == name)
            return v.get();
    return nullptr;
}

} // namespace

Warrior_4::Warrior_4()
    : PhoenixEnemy(AssetModel_Neptune::looks(), "warrior-4-", WIDTH, HEIGHT,
                   ModelLocator::BULLET_WARRIOR_NEPTUNE, FireOnStateRule{0.5, 0.2, 0.5}, paths(), shape()) {
    dropRate = DROP_RATE;
    // The height follows the art.
    if (const auto* flyLeft = lookNamed(*this, "fly-left"))
        objectHeight = flyLeft->height();
    // The hit flash: laid over the current look, as wide as the warrior, 30 units below its top.
    const PlanetLooks& art = AssetModel_Neptune::looks();
    _hitFlash = art.clip(art.sequence("phoenix2-explosion-"), 12.f, false, objectWidth);
    _hitFlash->setX(objectWidth / 2.f - _hitFlash->width() / 2.f);
    _hitFlash->setY(static_cast<float>(ModelLocator::scaleValue(30)));
    HitFlash::endsWhenPlayed(_hitFlash);
    addView("custom-explosion", _hitFlash);
}

void Warrior_4::onHit() {
    PhoenixEnemy::onHit();
    // One kill for one killing hit; the mark stays set and nothing flashes over the explosion.
    if (!MultiHit{HITS, MultiHit::Report::EveryKillingHit}.hit(*this, state == "spawn"))
        showExplosion();
}

void Warrior_4::showState(std::string_view name) {
    customExplosionComplete();
    PhoenixEnemy::showState(name);
}

bool Warrior_4::isFlashing() const {
    return _hitFlash->parent() != nullptr;
}

void Warrior_4::showExplosion() {
    HitFlash::restart(_hitFlash, *view);
}

void Warrior_4::customExplosionComplete() {
    HitFlash::stop(_hitFlash.get());
}

} // namespace neptune
