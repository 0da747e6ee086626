#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class TextField;
} // namespace engine

/// Shows a discovered artifact (or the ancient alien ship) with its caption for six seconds,
/// then leads on by itself: after an artifact back into the run, after the ship to the main menu.
class Reveal : public engine::Sprite, public IGarbage {
public:
    inline static const std::string ARTIFACT_BEHEMOTH_WING = "ARTIFACT_BEHEMOTH_WING";
    inline static const std::string ARTIFACT_ALGOL_ARM = "ARTIFACT_ALGOL_ARM";
    inline static const std::string ARTIFACT_MOTHER_HEAD = "ARTIFACT_MOTHER_HEAD";
    inline static const std::string SPECIAL_SHIP = "SPECIAL_SHIP";
    /// How long a reveal shows before it leads on.
    static constexpr double REVEAL_SECONDS = 6.0;

    Reveal();
    ~Reveal() override;

    /// Shows one kind and starts its six seconds. An unknown kind leads to the main menu at once.
    void reveal(const std::string& kind);
    void garbage() override;

    const std::string& kind() const { return _kind; }
    std::string caption() const;

private:
    void build();
    void onRevealComplete();

    bool _built = false;
    bool _done = false;
    std::string _kind;
    std::shared_ptr<engine::TextField> _caption;
    std::shared_ptr<engine::Image> _image;
};
