/*
 * Translates a meteor shower's settings into a stream level's row and leaves the running of the
 * level to StreamLevel. The constructor converts the settings once for the base class, and
 * spawnMeteorite sends a rock by hand with the same entry the timetable uses.
 */
#include "game/view/game/stage/MeteorShowerLevel.h"

#include <algorithm>

// The base is built before _settings, so streamOf is static and reads the argument. Only a
// reference is kept here, so the settings must outlive the level.
MeteorShowerLevel::MeteorShowerLevel(const MeteorShowerSettings& settings)
    : StreamLevel(streamOf(settings)), _settings(settings) {}

StreamSettings MeteorShowerLevel::streamOf(const MeteorShowerSettings& m) {
    StreamSettings s;
    s.levelId = m.levelId;
    s.fireInterval = m.fireInterval;
    s.enemiesNumber = m.enemiesNumber;
    s.pools = {{m.meteoriteKind, {{m.meteoriteKind, m.meteoritePool}}}};
    s.isPoolBuilt = m.isPoolBuilt;
    s.buildPool = m.buildPool;
    s.bonusPopups = m.bonusPopups;
    s.crystals = m.crystals;
    s.ownContainer = false;
    s.kinds = {{m.meteoriteKind, m.nextMeteorite, "patrol", StreamKind::Path::None, 1}};
    StreamPhase rain;
    rain.from = 1;
    rain.to = m.lastSpawnSecond;
    // One equal entry per primary rock: 2 per tick gives two entries, and a negative count is
    // raised to 0 before the cast, which would otherwise make it huge.
    rain.atTick.assign(static_cast<std::size_t>(std::max(0, m.primarySpawnsPerTick)),
                       StreamEntry{0, -1.0, true});
    if (m.lastSpawnSecond >= rain.from)
        s.phases = {rain}; // (a shower whose last second is before the first sends nothing)
    s.followUp = {{0}, m.aimedChance, m.followUpMin, m.followUpMax};
    s.hit = StreamHit::None; // the rocks judge their hits
    s.normalPoints = m.normalPoints;
    s.bonusPoints = m.bonusPoints;
    s.bonusShell = m.bonusShell;
    s.popupX = StreamSettings::PopupX::ObjectWidth;
    s.countsKills = true;
    s.rampageSecond = m.rampageSecond;
    s.rampageKills = m.rampageKills;
    s.rampagePoints = m.rampagePoints;
    s.completionSecond = m.completionSecond;
    s.fallbackAfter = m.fallbackAfter;
    s.routing = m.routing;
    return s;
}

void MeteorShowerLevel::spawnMeteorite() {
    spawnEnemy(StreamEntry{0, -1.0, true});
}
