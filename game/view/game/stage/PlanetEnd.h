#pragma once

#include <string>

/// The end of a planet's last level: the planet's completion chest once, the reveal of the next
/// planet, an artifact shown the first time, and the way on (the next planet, or Earth again on
/// a new lap). Every field but `nextPlanetState` is optional.
struct PlanetEnd {
    /// The planet's once-only completion chest: its saved flag and the chest kind awarded.
    bool (*isChestAwarded)() = nullptr;
    void (*setChestAwarded)(bool) = nullptr;
    std::string chest = "silver";
    /// Stores the next planet as revealed (the space map offers it).
    void (*revealNext)() = nullptr;
    /// The artifact shown the first time the planet ends (`Reveal::ARTIFACT_...`), its saved
    /// flag, and the stage of the next planet the reveal screen returns to.
    std::string artifact;
    bool (*isArtifactRevealed)() = nullptr;
    void (*setArtifactRevealed)(bool) = nullptr;
    std::string artifactReturnStage;
    /// The run goes on with a new lap (`ModelLocator::isRepeat`).
    bool nextLap = false;
    /// The application state entered last (the next planet's, Earth's on a new lap).
    std::string nextPlanetState;

    /// Runs the end. The chest record is saved before its once-only flag, so a failure between
    /// the two can at worst give the chest twice, never lose it. The level that calls this is
    /// released inside the call.
    void run() const;
};
