#pragma once

#include "game/util/ScreenAnimations.h"
#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Point.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Event;
class Image;
class TextField;
} // namespace engine
namespace platform {
class ScrollList;
}
class Card;

/// The space station: the owned cards in a scrolling list above the current ship, and five slots
/// around the ship into which a card is pulled to install it. Slot 1 is always open; slots 2 to 5
/// are bought for SLOT_PRICE coins each. Every visit rebuilds the list and the slots from the
/// saved state; a drop stores its whole effect at once and only then animates.
class Station : public engine::Sprite, public IGarbage {
public:
    static constexpr int SLOT_PRICE = 500;
    static constexpr int SLOTS = 5;

    Station();
    ~Station() override;

    /// A list card lifted by its pull gesture; `grabOffset` is the touch in the card's space.
    void drawCard(std::shared_ptr<Card> card, engine::Point grabOffset);
    void garbage() override;

    // What tests and the state dump look at.
    platform::ScrollList* list() const { return _list.get(); }
    /// The slot's image (open slot or add button), 1..5; nullptr before the slots are placed.
    engine::Image* slotImage(int slot) const;
    bool isSlotOpen(int slot) const;
    /// A locked slot's price text and coin icon, 1..5; nullptr for an open slot.
    engine::TextField* slotPrice(int slot) const;
    engine::Image* slotCoin(int slot) const;
    /// The card shown on a slot, 1..5, or nullptr.
    Card* slotCard(int slot) const;
    Card* liftedCard() const { return _lifted.get(); }
    bool slotsPlaced() const { return _slotsPlaced; }

private:
    struct Slot {
        std::shared_ptr<engine::Image> image;
        std::shared_ptr<engine::TextField> price;
        std::shared_ptr<engine::Image> coin;
        std::shared_ptr<Card> card;
        bool open = false;
    };

    void build();
    void configureSingleplayerSlots();
    void reloadSingleplayerCollection(bool disposeLifted = false);
    void install_card(const std::string& kind);
    void uninstall_card(const std::string& kind);
    void onAddSlot(int slot);

    void placeSlot(int slot, bool open);
    /// The top-left corner a card takes on a slot (its picture then covers the slot image).
    engine::Point cardPlace(int slot) const;
    void onTouch(engine::Event& event);
    void dropCard();
    void startHand();
    void removeHand();

    std::shared_ptr<engine::TextField> _title;
    std::shared_ptr<engine::Image> _ship;
    std::shared_ptr<engine::Image> _hand;
    std::shared_ptr<platform::ScrollList> _list;
    std::array<Slot, SLOTS> _slots;
    std::shared_ptr<Card> _lifted;
    engine::Point _grabOffset;
    int _liftTouchId = -1;
    float _shipTop = 0.f, _shipBottom = 0.f;
    bool _built = false;
    bool _slotsPlaced = false;
    bool _released = false;
    ScreenAnimations _animations; ///< cancelled by `garbage`
};
