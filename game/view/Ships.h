#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class Image;
} // namespace engine

/// The choice of the current ship: three rows of picture, starting gear and select button. The
/// third ship stays dimmed and cannot be chosen until the special ship has been revealed.
class Ships : public engine::Sprite, public IGarbage {
public:
    Ships();
    ~Ships() override;
    void garbage() override;

    /// The select button of row 1..3, or nullptr (row 3 before the reveal).
    engine::Image* selectButton(int row) const;
    engine::Image* exitButton() const { return _exit.get(); }
    /// Everything drawn for row 1..3 but its button (picture, texts, icons).
    const std::vector<std::shared_ptr<engine::DisplayObject>>& rowPieces(int row) const {
        return _rows[row - 1];
    }

private:
    void build();
    void onSelect(const std::string& ship);

    std::array<std::vector<std::shared_ptr<engine::DisplayObject>>, 3> _rows;
    std::array<std::shared_ptr<engine::Image>, 3> _select{};
    std::shared_ptr<engine::Image> _exit;
    bool _built = false;
    bool _released = false;
};
