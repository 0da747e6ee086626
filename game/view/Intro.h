#pragma once

#include "game/view/IGarbage.h"
#include "game/view/IntroTexts.h"

#include "engine/animation/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AssetManager;
class DisplayObject;
class Image;
class Juggler;
class MovieClip;
class SoundChannel;
class TextField;
class Texture;
class TouchEvent;
} // namespace engine
class AssetModel;
class ModelLocator;

/// The story intro of a first run: a timeline of scenes that ends in the choice of the first
/// ship, then hands over to the control choice. Its own art ("textures-intro/{1|2}x") is loaded
/// on entry and purged at the release. The whole timeline runs on the intro's own scheduler,
/// attached to the root scheduler, so a skip or the end drops the intro's steps and nothing of
/// other parts (notices, the backdrop, the gear) is left half-animated.
class Intro : public engine::Sprite, public engine::Animatable, public IGarbage {
public:
    Intro();
    ~Intro() override;

    /// The asset scale factor for a screen `width` pixels across: 1 below 920, else 2.
    static int scaleFactorFor(int width) { return width < 920 ? 1 : 2; }

    void garbage() override;
    /// The cloud drift: 0.1 pixel to the left every frame (the time is ignored).
    void advanceTime(double time) override;
    void onSkipButtonClick(engine::TouchEvent& event);
    void onSelectShip(engine::TouchEvent& event);

    // Read by tests.
    const std::shared_ptr<engine::Juggler>& timeline() const { return _timeline; }
    bool isLoaded() const { return _loaded; }
    const std::shared_ptr<engine::Sprite>& layer(int index) const; ///< 0 bottom .. 3 gui
    double cloudOffset() const { return _textureXOffset; }
    const std::shared_ptr<engine::AssetManager>& introAssets() const { return _am; }

private:
    void init();
    void onCompleteLoadingAssets();
    // opening, warp, Earth and the base (IntroOpening.cpp)
    void layout_intro();
    void narrator();
    void journey_to_earth();
    void earth();
    void layout_scene_1();
    void layoutBackgroundSpacecraft();
    void show_head();
    void alienInvade();
    void alienSpeak();
    void window();
    // inside the base (IntroInterior.cpp)
    void layout_scene_2();
    void soldier_in();
    void soldier_stop(const std::shared_ptr<engine::MovieClip>& walk);
    void captain_talk();
    void pilot_talk();
    void pilot_go_out();
    // the hangar, the choice and the departure (IntroHangar.cpp)
    void layout_scene_3();
    void soldier_stop_in_elevator(const std::shared_ptr<engine::MovieClip>& walk);
    void soldier_going_in_elevator(const std::shared_ptr<engine::DisplayObject>& pilot,
                                   const std::shared_ptr<engine::DisplayObject>& cage);
    void selectShip();
    void soldier_going_to_ship();
    void ship_going_out(const std::shared_ptr<engine::MovieClip>& walk);
    void ship_start(const std::shared_ptr<engine::DisplayObject>& ship,
                    const std::shared_ptr<engine::DisplayObject>& flames);
    void onIntroComplete();

    // helpers (Intro.cpp)
    void later(double delay, std::function<void(Intro&)> step);
    void play(const char* sound, float volume = 1.f, int loops = 0);
    std::shared_ptr<engine::Image> picture(const std::string& name, bool global = false);
    std::shared_ptr<engine::MovieClip> clip(const std::string& prefix, float fps);
    std::shared_ptr<engine::TextField> showText(const IntroTexts::Text& text);
    std::shared_ptr<engine::Image> showIcon(const IntroTexts::Text& text);
    void removeText(const std::shared_ptr<engine::TextField>& text,
                    const std::shared_ptr<engine::Image>& icon);
    /// Moves `node` by (dx, dy) pixels in `time` s; `then` runs at its end.
    void move(const std::shared_ptr<engine::DisplayObject>& node, double time, float dx, float dy,
              std::function<void(Intro&)> then = {}, bool easeIn = false);
    void emptyLayer(engine::Sprite& layer);
    void setBackdrop(const std::string& scene);
    std::shared_ptr<engine::DisplayObject> nodeIn(engine::Sprite& layer, const std::string& name) const;

    std::shared_ptr<engine::AssetManager> _am;
    AssetModel& _am2;
    ModelLocator& _model;
    std::shared_ptr<engine::Juggler> _timeline;
    std::shared_ptr<engine::Sprite> _wrapper_bottom, _wrapper_middle, _wrapper_top, _wrapper_gui;
    std::shared_ptr<engine::Image> _skip_button;
    std::shared_ptr<engine::Image> _clouds;
    std::shared_ptr<engine::Image> _base;
    std::shared_ptr<engine::Image> _alien;
    std::shared_ptr<engine::TextField> _text;
    double _textureXOffset = 0;
    double _textureScrollSpeed = 0.1;
    bool _isInvade = false;
    std::shared_ptr<engine::SoundChannel> _soundChannel_1;
    std::shared_ptr<engine::SoundChannel> _soundChannel_2;
    std::shared_ptr<engine::Texture> bitmap_clouds;
    bool _initialized = false;
    bool _loaded = false;
    bool _choiceShown = false;
};
