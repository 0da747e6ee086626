#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Point.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Event;
class Image;
class Quad;
class TextField;
} // namespace engine

/// The view of one card kind: its picture with the rarity word and the label under it, and a
/// transparent hit area over all of it. The node's name is the kind. Inside the station's card
/// list a downward pull with a little sideways movement lifts the card (it hands itself to the
/// station); anywhere else the gesture does nothing.
class Card : public engine::Sprite, public IGarbage {
public:
    static constexpr std::uint32_t COLOR_COMMON = 0x00FFC8;
    static constexpr std::uint32_t COLOR_RARE = 0xFBD705;
    static constexpr std::uint32_t COLOR_EPIC = 0xA26700;
    /// The colour of the rarity word, whatever the rarity.
    static constexpr std::uint32_t COLOR_RARITY_WORD = 0x7D7DC3;

    explicit Card(std::string kind);
    ~Card() override;

    const std::string& kind() const { return name(); }
    /// Keeps only the picture and the hit area (a card shown on a slot).
    void intoSlot();
    void garbage() override;

    /// Whether a pull from `start` to `now` (screen points) lifts a card: only downward, with some
    /// sideways distance, less than 0.9 of the downward distance.
    static bool isLift(engine::Point start, engine::Point now);

    /// Builds the face now (it is built on its own when first added to the display).
    void build();
    const std::shared_ptr<engine::Quad>& picture() const { return _picture; }

private:
    void onTouch(engine::Event& event);

    bool _built = false;
    bool _lifted = false;
    std::shared_ptr<engine::Quad> _picture; ///< the kind's image (a clear quad for an unknown kind)
    std::shared_ptr<engine::TextField> _label;
    std::shared_ptr<engine::TextField> _rarity;
    std::shared_ptr<engine::Quad> _hitArea;
    engine::Point _touchStart;
    int _touchId = -1;
};
