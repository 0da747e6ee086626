#pragma once

#include "game/model/ModelLocator.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Image;
class Juggler;
class SoundChannel;
} // namespace engine

// The small pieces every screen and play-field view uses.

/// Design units to pixels: the units times `ModelLocator::scaleRatio`, computed in double and
/// only then narrowed to float (positions and sizes of display objects are floats).
inline float toPx(double units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}

/// The engine's root scheduler (the one the stage's frames advance), or nullptr when no engine
/// runs (a test that builds views without one).
engine::Juggler* rootJuggler();

/// Plays a sound once from its start at `volume` (0..1). Does nothing when no asset manager is
/// set; nullptr then, or when nothing plays.
std::shared_ptr<engine::SoundChannel> playSound(std::string_view name, float volume = 1.f);

/// A new picture of the loaded texture `texture`, named after it (names are what tests and the
/// state dump find a node by).
std::shared_ptr<engine::Image> imageByName(const std::string& texture);
/// As `imageByName`, for a picture that only shows: touches pass through it.
std::shared_ptr<engine::Image> pictureByName(const std::string& texture);
