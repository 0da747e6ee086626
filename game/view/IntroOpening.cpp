// The story's first part: the black hole and the narration, the warp, Earth, and the base under
// drifting clouds until the alien ship arrives and speaks (0 to 63.5 s).
#include "game/util/ViewKit.h"
#include "game/view/Intro.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/view/game/Background.h"

#include "builtin/BuiltinAssets.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/PixelImage.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"

#include <stdexcept>
#include <utility>
#include <vector>

using ML = ModelLocator;

namespace {

float screenW() {
    return static_cast<float>(ML::landscapeWidth);
}
float screenH() {
    return static_cast<float>(ML::landscapeHeight);
}

// Decodes the picture and creates a new texture at each call, without going through the asset
// manager. layout_scene_1() keeps the result in bitmap_clouds. A missing picture throws before
// anything is decoded.
std::shared_ptr<engine::Texture> builtinClouds() {
    const builtin::Blob blob = builtin::find("bitmap_clouds.png");
    if (!blob.data)
        throw std::runtime_error("builtin/bitmap_clouds.png: the intro's cloud strip is not built in");
    const auto pixels = engine::PixelImage::decode(blob.data, blob.size, "builtin/bitmap_clouds.png");
    auto texture = engine::Texture::fromPixels(engine::Engine::current()->renderBackend(), pixels.width,
                                               pixels.height, pixels.rgba.data(), 1.f, true);
    texture->setName("bitmap_clouds");
    return texture;
}

} // namespace

// Starts a chain in which each scene schedules the next. Counted from this call, narrator() runs
// at 4 s, journey_to_earth() at 27, earth() at 31, layout_scene_1() at 36, show_head() at 40,
// alienInvade() at 46, alienSpeak() at 49.5, window() at 61.5 and layout_scene_2() at 63.5.
// Changing one delay shifts what follows it.
void Intro::layout_intro() {
    _soundChannel_1 = AssetModel::aManager->playSound("afraid_of_the_dark_full_loop", 0, 0, 0.8f);

    _skip_button = picture("skip-button", true);
    _skip_button->setTouchable(true);
    MathUtils::scaleProportionalByHeight(*_skip_button, ML::scaleValue(150));
    _skip_button->setX(screenW() - _skip_button->width() - toPx(20));
    _skip_button->setY(toPx(20));
    _skip_button->setAlpha(0.5f);
    _skip_button->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onSkipButtonClick(static_cast<engine::TouchEvent&>(e));
    });
    // The button sits in a layer that the scene changes here do not empty, so it stays while the
    // scenes come and go.
    _wrapper_gui->addChild(_skip_button);

    // The black hole grows about its centre towards twice its picture's size.
    auto hole = picture("black-hole");
    MathUtils::scaleProportionalByWidth(*hole, ML::scaleValue(550));
    // The pivot is measured in the picture's unscaled size, while width() includes the scale,
    // hence the division. A picture 1100 wide shown at 550 has scale 0.5, and 550 / 0.5 / 2 gives
    // 550, its true middle.
    const float scale = hole->scaleX();
    hole->setPivotX(hole->width() / scale / 2);
    hole->setPivotY(hole->height() / scale / 2);
    hole->setX(screenW() / 2);
    hole->setY(screenH() / 2);
    _wrapper_middle->addChild(hole);
    // journey_to_earth() clears this layer at 27 s, so the 40 s growth is cut off before it
    // reaches its end value.
    _timeline->tween(hole, 40.0)->animate(engine::TweenProperty::Scale, 2.f);

    later(4.0, [](Intro& i) { i.narrator(); });
    later(27.0, [](Intro& i) { i.journey_to_earth(); });
}

// The text appears at once and the voice a second later. No timer removes the text: it stays until
// journey_to_earth() empties the top layer.
void Intro::narrator() {
    later(1.0, [](Intro& i) { i.play("intro_01"); });
    showText(IntroTexts::NARRATION);
}

void Intro::journey_to_earth() {
    play("beam_me_up_48k", 0.4f);
    emptyLayer(*_wrapper_top);
    emptyLayer(*_wrapper_middle);
    // The backdrops come in the reverse of their numbers: scene 2 here during the warp, then scene
    // 1 in earth().
    setBackdrop(Background::STATE_INTRO_SCENE_2);
    later(4.0, [](Intro& i) { i.earth(); });
}

void Intro::earth() {
    setBackdrop(Background::STATE_INTRO_SCENE_1);
    later(1.0, [](Intro& i) { i.play("intro_earth"); });
    auto planet = picture("earth", true);
    MathUtils::scaleProportionalByWidth(*planet, ML::scaleValue(550));
    planet->setX((screenW() - planet->width()) / 2);
    planet->setY((screenH() - planet->height()) / 2);
    _wrapper_middle->addChild(planet);
    showText(IntroTexts::PLANET_CAPTION);
    later(5.0, [](Intro& i) { i.layout_scene_1(); });
}

// Builds the outdoor scene from back to front. The base must be placed before the clouds and the
// aircraft, since both take their height from its top edge.
void Intro::layout_scene_1() {
    if (_soundChannel_1)
        _soundChannel_1->stop();
    // Kept in the second channel so that layout_scene_2() can stop the wind when the story moves
    // inside.
    _soundChannel_2 = AssetModel::aManager->playSound("haunting_wind_in_trees_02");
    // The timeline shares ownership of what it advances, so the intro must already be held by a
    // shared_ptr when this runs.
    _timeline->add(std::static_pointer_cast<Intro>(shared_from_this())); // the cloud drift
    emptyLayer(*_wrapper_top);
    emptyLayer(*_wrapper_middle);

    auto sky = picture("sky");
    // The sky is stretched to the screen in both directions without keeping its proportions, so it
    // leaves no gap.
    sky->setWidth(screenW());
    sky->setHeight(screenH());
    _wrapper_bottom->addChild(sky);

    _base = picture("baza");
    MathUtils::scaleProportionalByWidth(*_base, screenW());
    _base->setY(screenH() - _base->height());
    _wrapper_middle->addChild(_base);

    bitmap_clouds = builtinClouds();
    _clouds = std::make_shared<engine::Image>(bitmap_clouds);
    _clouds->setName("clouds");
    _clouds->setTouchable(false);
    MathUtils::scaleProportionalByWidth(*_clouds, screenW());
    // Half of the strip rises above the top edge of the base and half reaches below it.
    _clouds->setY(_base->y() - _clouds->height() / 2);
    _wrapper_bottom->addChild(_clouds);

    layoutBackgroundSpacecraft();
    later(10.0, [](Intro& i) { i.alienInvade(); });
    later(4.0, [](Intro& i) { i.show_head(); });
}

// Sends one aircraft across and then schedules itself again after 0 to 2 s. A flight lasts 2 to 3
// s, so several can be in the air together.
void Intro::layoutBackgroundSpacecraft() {
    // Once alienInvade() has set the flag, the call still waiting on the timer returns here and
    // the chain ends.
    if (_isInvade)
        return;
    auto& random = platform::Random::game();
    const bool flyingLeft = random.boolean(0.5);
    auto aircraft = picture(flyingLeft ? "samolot" : "samolot-s");
    MathUtils::scaleProportionalByWidth(*aircraft, ML::scaleValue(random.floatRange(20, 60)));
    aircraft->setY(
        static_cast<float>(random.floatRange(ML::scaleValue(100), _base->y() + ML::scaleValue(500))));
    const float w = aircraft->width();
    aircraft->setX(flyingLeft ? screenW() : 0.f);
    // With a screen 1000 wide and an aircraft 50 wide, the left flight runs from 1000 to -50 and
    // the right flight from 0 to 1000. Both end just outside the screen.
    const float dx = flyingLeft ? -screenW() - w : screenW();
    _wrapper_top->addChild(aircraft);
    const double time = random.floatRange(2, 3);
    const float dy = toPx(random.floatRange(-100, 200));
    move(aircraft, time, dx, dy);
    later(random.floatRange(0, 2), [](Intro& i) { i.layoutBackgroundSpacecraft(); });
}

// Shows the place caption for 5 s, from 4 to 9 s of the scene, so it is gone before alienInvade()
// starts at 10 s.
void Intro::show_head() {
    play("intro_head");
    auto caption = showText(IntroTexts::PLACE_CAPTION);
    // The black caption stands on our night sky: a pale rim, one design pixel of the font wide,
    // keeps it readable without changing its colour.
    std::vector<std::weak_ptr<engine::TextField>> rim;
    // A font size of 40 gives a rim of 4 pixels.
    const float px = caption->fontSize() / 10.f;
    // Each copy goes in at the caption's first index and pushes the caption up by one, so the
    // copies all end beneath it. A caption at index 3 stands at 11 after the eight copies.
    const int at = _wrapper_top->getChildIndex(caption.get());
    for (const auto& [dx, dy] :
         {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        auto copy =
            std::make_shared<engine::TextField>(caption->boxWidth(), caption->boxHeight(), caption->text(),
                                                caption->fontName(), caption->fontSize(), 0xD8E4FF);
        copy->setName("storyTextRim");
        copy->setHAlign(caption->hAlign());
        copy->setVAlign(caption->vAlign());
        copy->setTouchable(false);
        copy->setX(caption->x() + static_cast<float>(dx) * px);
        copy->setY(caption->y() + static_cast<float>(dy) * px);
        _wrapper_top->addChildAt(copy, at);
        rim.push_back(copy);
    }
    std::weak_ptr<engine::TextField> weak = caption;
    later(5.0, [weak, rim](Intro& i) {
        // The copies are separate children that removeText() is not told about, so they are taken
        // off here by hand.
        for (const auto& r : rim)
            if (auto t = r.lock())
                t->removeFromParent(true);
        i.removeText(weak.lock(), nullptr);
    });
}

// Sets the flag first so that no further aircraft start. The ship is added after the veil and is
// therefore drawn over the darkness, not dimmed by it.
void Intro::alienInvade() {
    _isInvade = true;
    play("daunting_48k_intro");
    auto veil = std::make_shared<engine::Quad>(screenW(), screenH(), 0x000000);
    veil->setName("veil");
    veil->setAlpha(0.f);
    veil->setTouchable(false);
    _wrapper_top->addChild(veil);
    _timeline->tween(veil, 3.0)->animate(engine::TweenProperty::Alpha, 0.85f);

    _alien = picture("statek_obcych");
    MathUtils::scaleProportionalByWidth(*_alien, screenW());
    _alien->setY(-_alien->height());
    _wrapper_top->addChild(_alien);
    _timeline->tween(_alien, 4.0, engine::Transitions::easeOut)->animate(engine::TweenProperty::Y, 0.f);

    // The clouds fade between 2 and 3 s and so vanish just as the veil reaches its full strength.
    if (_clouds)
        _timeline->tween(_clouds, 1.0)->animate(engine::TweenProperty::Alpha, 0.f).setDelay(2.0);
    // The speech begins half a second before the ship has finished its 4 s descent.
    later(3.5, [](Intro& i) { i.alienSpeak(); });
}

// The threat stays for 11 s, and the lit window follows a second after it has gone.
void Intro::alienSpeak() {
    auto text = showText(IntroTexts::ALIEN_THREAT);
    auto icon = showIcon(IntroTexts::ALIEN_THREAT);
    std::weak_ptr<engine::TextField> t = text;
    std::weak_ptr<engine::Image> c = icon;
    later(11.0, [t, c](Intro& i) { i.removeText(t.lock(), c.lock()); });
    play("intro_alien_v2");
    later(12.0, [](Intro& i) { i.window(); });
}

void Intro::window() {
    auto light = std::make_shared<engine::Quad>(toPx(15), toPx(17), 0xE1E8F8);
    light->setName("windowLight");
    light->setTouchable(false);
    light->setX((screenW() - light->width()) / 2);
    // The light is placed from the top of the base, so it keeps to the same spot on the building
    // whatever the screen's height.
    light->setY(_base->y() + toPx(1050));
    _wrapper_middle->addChild(light);
    later(2.0, [](Intro& i) { i.layout_scene_2(); });
}
