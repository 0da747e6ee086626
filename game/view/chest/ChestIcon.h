#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Event;
class Image;
class Quad;
class TextField;
} // namespace engine

/// One saved chest in the main menu's chest row: the closed chest, "SILVER CHEST" and the open
/// button in a cell 400 units wide. The node's name is the chest's kind. In the row a touch that
/// ends less than 100 units to the side of where it began is a tap and starts the opening; a
/// longer one was a scroll of the row.
class ChestIcon : public engine::Sprite, public IGarbage {
public:
    ChestIcon(std::string type, std::string id, bool isReady = false, double openAt = 0.0);
    ~ChestIcon() override;

    const std::string& id() const { return _id; }
    const std::string& type() const { return _type; }
    bool isReady() const { return _isReady; }
    double openAt() const { return _openAt; }

    /// The opening scene: the next touch ending on the chest calls `onOpen` (no tap test).
    void waitForOpen(std::function<void()> onOpen);
    /// Stops listening for touches.
    void stopListening();
    /// Takes the label and the open button away (the chest leaves the row).
    void removeTexts();
    void garbage() override;

    void build();

private:
    enum class Mode { Row, Off, Open };
    void onTouch(engine::Event& event);

    std::string _type;
    std::string _id;
    bool _isReady;
    double _openAt;
    float _cacheX = 0.f;
    bool _touchBegan = false;
    bool _built = false;
    Mode _mode = Mode::Row;
    std::function<void()> _onOpen;
    std::shared_ptr<engine::Image> _picture;
    std::shared_ptr<engine::TextField> _label;
    std::shared_ptr<engine::Image> _openButton;
    std::shared_ptr<engine::Quad> _hitArea;
};
