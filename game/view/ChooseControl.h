#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Image;
class MovieClip;
class Quad;
} // namespace engine

/// Asks a new player, once, how to steer: three bands (tilt, joystick, follow the finger), each
/// with a small demo; a touch that ends anywhere on a band saves its scheme and moves on to the
/// control hint.
class ChooseControl : public engine::Sprite, public IGarbage {
public:
    ChooseControl();
    ~ChooseControl() override;
    void garbage() override;

    /// The scheme of band 0, 1 or 2 (top to bottom).
    static const std::string& schemeOfBand(int band);
    /// The band's invisible touch area (tests tap it).
    std::shared_ptr<engine::Quad> bandArea(int band) const { return _areas[static_cast<std::size_t>(band)]; }

private:
    void build();
    void choose(int band);

    bool _built = false;
    bool _chosen = false;
    std::array<std::shared_ptr<engine::Quad>, 3> _areas{};
    std::shared_ptr<engine::MovieClip> _phone;
    std::shared_ptr<engine::Image> _finger;
    std::shared_ptr<engine::Image> _ship;
};
