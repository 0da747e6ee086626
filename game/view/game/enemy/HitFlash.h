#pragma once
// The short explosion an enemy that takes several hits lays over its current look on every hit
// that does not kill it yet. The enemy makes the clip once and keeps it; these steps play it.

#include <memory>

namespace engine {
class DisplayObjectContainer;
class MovieClip;
} // namespace engine

struct HitFlash {
    /// Takes the flash off by itself once it has played through.
    static void endsWhenPlayed(const std::shared_ptr<engine::MovieClip>& flash);
    /// Plays the flash from its first frame on top of `view`, restarting one still playing.
    static void restart(const std::shared_ptr<engine::MovieClip>& flash,
                        engine::DisplayObjectContainer& view);
    /// Takes the flash off the look and out of the enemies' scheduler (nothing when it is off).
    static void stop(engine::MovieClip* flash);
};
