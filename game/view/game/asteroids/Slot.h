#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>

namespace engine {
class Image;
class Quad;
} // namespace engine

namespace asteroids {

/// One row of the asteroids field, as wide as the screen and a fifth of its height: empty
/// (kind 0) or with a meteorite near the left (1) or the right (2) edge. The rows live in the
/// three global cyclic pools for the whole run of the application; a game parks them when done.
class Slot : public engine::Sprite {
public:
    /// 0 an empty row, 1 a meteorite on the left, 2 a meteorite on the right.
    explicit Slot(int kind);

    /// floor(screen height / 5) pixels; set by every row's constructor.
    inline static int SLOT_HEIGHT = 0;

    /// The row's kind.
    int id;
    /// True while the row is parked.
    bool isFrozen = false;

    /// Parks the row: untouchable, hidden, far off screen, off the display.
    void freeze();
    /// Shows the row at (0, 0).
    void unfreeze();

private:
    std::shared_ptr<engine::Quad> _background;
    std::shared_ptr<engine::Image> _meteorite;
};

} // namespace asteroids
