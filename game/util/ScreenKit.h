#pragma once

#include "platform/ScrollList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    /// Empties `list` from its last item: `Item`s are released through `garbage`, others disposed.
    template <class Item> static void emptyList(platform::ScrollList& list);
    /// The texture of the saved current ship ("ship-1" .. "ship-3").
    static std::string currentShipTexture();
    /// The current ship, 900 units wide, centred just below the bottom edge; not touchable.
    static std::shared_ptr<engine::Image> shipBelowScreen();
    /// The tutorial's pointing hand, 500 units wide, named "hand"; not touchable.
    static std::shared_ptr<engine::Image> pointingHand();
};

template <class Item> void ScreenKit::emptyList(platform::ScrollList& list) {
    while (list.numItems() > 0) {
        auto item = list.itemAt(list.numItems() - 1);
        list.removeItem(item.get());
        if (auto owned = std::dynamic_pointer_cast<Item>(item))
            owned->garbage();
        else
            item->dispose();
    }
}
