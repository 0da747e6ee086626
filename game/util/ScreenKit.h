#pragma once

#include "platform/ScrollList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class TextField;
} // namespace engine

/// The pieces the menu screens (station, chest, shop, artifacts, ships) are built from, laid
/// out in design units on the full screen width.
class ScreenKit {
public:
    /// A line of text across the screen, centred, `yUnits` from the top; not touchable.
    static std::shared_ptr<engine::TextField> title(const std::string& name, const std::string& text,
                                                    double heightUnits, double fontUnits, double yUnits,
                                                    std::uint32_t color = 0xFFFFFF);
    /// The exit button, centred 100 units above the bottom and added to `screen`; a touch that
    /// ends on it runs `onTap`.
    static std::shared_ptr<engine::Image> exitButton(engine::DisplayObjectContainer& screen,
                                                     std::function<void()> onTap);
    /// A horizontal list across the screen at `y` (pixels), items 100 units apart; `host` is
    /// the screen its pull gestures go to. The caller sets the padding.
    static std::shared_ptr<platform::ScrollList> scrollList(const std::string& name, double heightUnits,
                                                            float y,
                                                            std::weak_ptr<engine::DisplayObject> host);
    /// Empties `list` in one step, then releases its items from the last: `Item`s through
    /// `garbage`, others disposed.
    template <class Item> static void emptyList(platform::ScrollList& list);
    /// The texture of the saved current ship ("ship-1" .. "ship-3").
    static std::string currentShipTexture();
    /// The current ship, 900 units wide, centred just below the bottom edge; not touchable.
    static std::shared_ptr<engine::Image> shipBelowScreen();
    /// The tutorial's pointing hand, 500 units wide, named "hand"; not touchable.
    static std::shared_ptr<engine::Image> pointingHand();
};

template <class Item> void ScreenKit::emptyList(platform::ScrollList& list) {
    // All out at once (the list closes up once, not once an item), then each let go, last first.
    std::vector<std::shared_ptr<engine::DisplayObject>> items;
    items.reserve(static_cast<std::size_t>(list.numItems()));
    for (int i = 0; i < list.numItems(); ++i)
        items.push_back(list.itemAt(i));
    list.removeItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (auto owned = std::dynamic_pointer_cast<Item>(*it))
            owned->garbage();
        else
            (*it)->dispose();
    }
}
