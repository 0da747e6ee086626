#pragma once

#include "game/view/game/stage/MeteorShowerSettings.h"
#include "game/view/game/stage/StreamLevel.h"

/// The meteor shower level: meteorites launched from the top for a fixed number of seconds,
/// some aimed at the ship; it ends by time. It is the stream level on the row its shower settings
/// make (one kind, the rocks, on the middle layer; every primary brings one follow-up rock).
/// Meteorites judge their hits themselves (centre hits are bonus kills).
class MeteorShowerLevel : public StreamLevel {
public:
    explicit MeteorShowerLevel(const MeteorShowerSettings& settings);

    /// The stream row of a shower's settings.
    static StreamSettings streamOf(const MeteorShowerSettings& settings);

    /// One primary rock (and its follow-up later).
    void spawnMeteorite();
    /// One follow-up rock (aimed at the ship by the row's chance).
    void spawnSecondMeteorite() { spawnSecondEnemy(); }

    const MeteorShowerSettings& settings() const { return _settings; }

private:
    const MeteorShowerSettings& _settings;
};
