#pragma once

#include "game/model/ShopPrices.h"
#include "game/util/ScreenAnimations.h"
#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class TextField;
} // namespace engine
namespace platform {
class ScrollList;
}
class ShopIcon;

/// The galaxy shop between levels: the run's crystals buy autofire, a fire mode, bombs and a
/// life. The weapon-gear countdowns stand still while it shows; its exit returns to the planet
/// (by way of the bomb tip the first time a bomb was bought).
class Shop : public engine::Sprite, public IGarbage {
public:
    /// Prices in crystals.
    static constexpr int UPGRADE_AUTOFIRE = ShopPrices::AUTOFIRE;
    static constexpr int UPGRADE_DOUBLE = ShopPrices::DOUBLE;
    static constexpr int UPGRADE_TRIPLE = ShopPrices::TRIPLE;
    static constexpr int UPGRADE_QUAD = ShopPrices::QUAD;
    static constexpr int SHIP_BOMB = ShopPrices::BOMB;
    static constexpr int UPGRADE_LIFE = ShopPrices::LIFE;

    Shop();
    ~Shop() override;

    /// Applies a purchase of `item` (called by the item when it is tapped).
    void gearUp(const std::shared_ptr<ShopIcon>& item);
    void garbage() override;

    platform::ScrollList* list() const { return _scrollContainer.get(); }
    /// The item of that text in the list, or nullptr.
    ShopIcon* item(const std::string& text) const;
    bool bombBought() const { return _BombBuy; }

private:
    void build();
    void fillList();
    void onExit();

    std::shared_ptr<platform::ScrollList> _scrollContainer;
    std::shared_ptr<engine::TextField> _nameText;
    std::shared_ptr<engine::Image> _planet, _ship, _exit;
    bool _BombBuy = false;
    bool _built = false;
    bool _released = false;
    ScreenAnimations _animations; ///< cancelled by `garbage`
};
