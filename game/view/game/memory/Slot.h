#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class MovieClip;
} // namespace engine

namespace memory {

/// One card of the memory game. Its display name is the pair name (the identifier without the
/// trailing underscore), shared by both cards of a pair. It builds its views when it is added to
/// the display and reports a tap on its back to the game (`Game::MEMORY`).
class Slot : public engine::Sprite, public IGarbage {
public:
    /// Seconds an opened card shows its face before it closes itself.
    static constexpr double OPEN_SECONDS = 1.5;

    explicit Slot(std::string id);

    /// The card's identifier, one of `Memory::ID_ZODIAC_*`.
    const std::string id;
    /// Opened and not closed since.
    bool isOpen = false;
    /// Shows its back.
    bool isClose = true;
    /// Part of a pair found: it takes no further part in the board.
    bool isMatched = false;

    void init();
    /// A touch ended on the back.
    void onPress();
    /// Flips the card face up; it closes itself after OPEN_SECONDS.
    void open();
    /// Face up at once, with no flip and no sound.
    void openImmediately();
    /// Face down again: the flip and the pending self-close stop too.
    void close();
    /// Leaves the board: grows to 1.5 times its size in 0.3 s, then hides.
    void afterSuccess();
    void onViewOpenComplete();
    void garbage() override;

    /// The face's number, 1 to 9.
    int face() const;
    bool isFlipping() const;
    bool isFaceShown() const;

private:
    std::shared_ptr<engine::Image> _back, _face;
    std::shared_ptr<engine::MovieClip> _flip;
    bool _built = false;
    bool _released = false;
};

} // namespace memory
