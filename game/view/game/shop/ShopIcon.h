#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Point.h"

#include <memory>
#include <string>

namespace engine {
class Event;
class Image;
class Quad;
class TextField;
} // namespace engine

/// One item of the galaxy shop: its picture, and under it either its name with the crystal
/// price or, once owned, a check. The node's name is the item text. A touch that ends less than
/// 50 units to the side of where it began buys the item; a longer one scrolled the list.
class ShopIcon : public engine::Sprite, public IGarbage {
public:
    ShopIcon(std::string view, std::string name, int price, bool active);
    ~ShopIcon() override;

    int price() const { return _price; }
    bool isActive() const { return _active; }
    const std::string& itemName() const { return name(); }
    void garbage() override;
    void build();

private:
    void onTouch(engine::Event& event);

    std::string _viewName;
    int _price;
    bool _active;
    bool _built = false;
    bool _released = false;
    engine::Point _touchStart;
    std::shared_ptr<engine::Image> _view;
    std::shared_ptr<engine::TextField> _name;
    std::shared_ptr<engine::TextField> _priceText;
    std::shared_ptr<engine::Image> _diamond;
    std::shared_ptr<engine::Image> _check;
    std::shared_ptr<engine::Quad> _touchArea;
};
