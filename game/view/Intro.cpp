/*
 * Loads the story's own art once the sprite is on a stage, then stacks four layers and starts the
 * opening scene. The helpers below build the scenes' pictures, clips and texts and put delays and
 * tweens on one timeline under the root scheduler, so purging that timeline cancels what is still
 * to come. Their callbacks hold the intro weakly and do nothing once it is gone. Scenes must wait
 * for the load, because picture() and clip() read from the manager it fills. garbage() takes
 * everything down again, textures last.
 */
#include "game/view/Intro.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/Background.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"

#include <cmath>
#include <stdexcept>

using ML = ModelLocator;

// Loading waits for the stage because the load callback and the helpers call shared_from_this(),
// which cannot work inside a constructor. The flag keeps a second arrival on a stage from loading
// again.
Intro::Intro()
    : _am2(AssetModel::getInstance()), _model(ModelLocator::getInstance()),
      _timeline(std::make_shared<engine::Juggler>()), _wrapper_bottom(std::make_shared<engine::Sprite>()),
      _wrapper_middle(std::make_shared<engine::Sprite>()), _wrapper_top(std::make_shared<engine::Sprite>()),
      _wrapper_gui(std::make_shared<engine::Sprite>()) {
    setName("Intro");
    _wrapper_bottom->setName("wrapper_bottom");
    _wrapper_middle->setName("wrapper_middle");
    _wrapper_top->setName("wrapper_top");
    _wrapper_gui->setName("wrapper_gui");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_initialized)
            init();
    });
}

Intro::~Intro() = default;

// Indexes outside 0 to 3 throw instead of returning a fallback layer.
const std::shared_ptr<engine::Sprite>& Intro::layer(int index) const {
    switch (index) {
    case 0:
        return _wrapper_bottom;
    case 1:
        return _wrapper_middle;
    case 2:
        return _wrapper_top;
    case 3:
        return _wrapper_gui;
    default:
        throw std::out_of_range("Intro: no layer " + std::to_string(index));
    }
}

void Intro::init() {
    _initialized = true;
    if (AssetModel::musicChannel)
        AssetModel::musicChannel->stop();
    // Without a parent scheduler the timeline would not advance, and even the fallback step below
    // would not run.
    if (engine::Juggler* root = rootJuggler())
        root->add(_timeline);
    engine::Engine* e = engine::Engine::current();
    // A screen 919 pixels across gives factor 1 and the folder textures-intro/1x; 920 gives factor
    // 2 and textures-intro/2x.
    const int factor = scaleFactorFor(ML::landscapeWidth);
    const std::string folder = "textures-intro/" + std::to_string(factor) + "x";
    try {
        // Thrown on purpose, so that a missing engine or shell takes the same way out as a failed
        // load.
        if (!e || !Game::SERVICES)
            throw std::logic_error("no engine or shell to load with");
        _am = std::make_shared<engine::AssetManager>(e->renderBackend(), e->audioBackend(),
                                                     static_cast<float>(factor), Game::SERVICES->installDir,
                                                     e->frameTasks());
        _am->enqueue(folder);
        // The load can outlive the intro, so the callback holds it weakly and acts only when the
        // ratio reaches 1.
        std::weak_ptr<engine::DisplayObject> self = shared_from_this();
        _am->loadQueue([self](double ratio) {
            auto s = self.lock();
            if (s && ratio >= 1.0)
                std::static_pointer_cast<Intro>(s)->onCompleteLoadingAssets();
        });
    } catch (const std::exception& error) {
        // Without its art the story cannot be told: go on to the control choice as after the
        // story, saving nothing, so the story is offered again at the next play.
        engine::Log::write("intro: " + folder + " could not be loaded (" + error.what() +
                           "); the story is left out");
        // Put on the timeline instead of run here: init() is called from the added-to-stage event,
        // and the state should not change in the middle of it.
        later(0.0, [](Intro&) {
            ML::currentPlanet = ML::APP_STATE_EARTH;
            Game::selectedPlanet = ML::APP_STATE_EARTH;
            Game::setState(ML::APP_STATE_CHOOSE_CONTROLS);
        });
    }
}

void Intro::onCompleteLoadingAssets() {
    if (_loaded)
        return;
    // Set before the scene is built, so that a repeated report of ratio 1 cannot add the layers
    // and start the story twice.
    _loaded = true;
    // The order of adding is the drawing order: the gui layer ends up on top, above the texts and
    // ships.
    addChild(_wrapper_bottom);
    addChild(_wrapper_middle);
    addChild(_wrapper_top);
    addChild(_wrapper_gui);
    layout_intro();
}

void Intro::advanceTime(double /*time*/) {
    // Nothing drifts until the clouds exist, and a zero width would divide by zero below.
    if (!_clouds || _clouds->width() <= 0.f)
        return;
    // The offset counts in strip widths, not pixels: at a width of 500, each call adds 0.1 / 500 =
    // 0.0002, so the strip comes round after 5000 calls. Left and right edges stay exactly 1
    // apart, which keeps the picture unstretched.
    _textureXOffset += _textureScrollSpeed / _clouds->width();
    _textureXOffset -= std::floor(_textureXOffset); // the strip repeats: keep the offset small
    const float u = static_cast<float>(_textureXOffset);
    _clouds->setTexCoords(engine::Image::TopLeft, u, 0.f);
    _clouds->setTexCoords(engine::Image::TopRight, 1.f + u, 0.f);
    _clouds->setTexCoords(engine::Image::BottomLeft, u, 1.f);
    _clouds->setTexCoords(engine::Image::BottomRight, 1.f + u, 1.f);
}

// ---- Helpers

void Intro::later(double delay, std::function<void(Intro&)> step) {
    // A strong pointer here would let a waiting step keep the intro alive.
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    _timeline->delayCall(
        [self, step = std::move(step)] {
            if (auto s = self.lock())
                step(static_cast<Intro&>(*s));
        },
        delay, self);
}

void Intro::play(const char* sound, float volume, int loops) {
    if (AssetModel::aManager)
        AssetModel::aManager->playSound(sound, 0, loops, volume);
}

// Takes the texture from the shared manager when `global` is set, else from the intro's own, which
// must be loaded. Touch is off so that pictures do not catch taps; a button has to turn it on
// again.
std::shared_ptr<engine::Image> Intro::picture(const std::string& name, bool global) {
    auto& manager = global ? *AssetModel::aManager : *_am;
    auto image = std::make_shared<engine::Image>(manager.getTexture(name));
    image->setName(name);
    image->setTouchable(false);
    return image;
}

// The clip plays because it is on the timeline, so whoever drops it must take it off there too.
// The height of 290 units is a default that a caller may scale over.
std::shared_ptr<engine::MovieClip> Intro::clip(const std::string& prefix, float fps) {
    auto mc = std::make_shared<engine::MovieClip>(_am->getTextures(prefix), fps);
    mc->setName(prefix);
    mc->setTouchable(false);
    mc->setLoop(true);
    _timeline->add(mc);
    MathUtils::scaleProportionalByHeight(*mc, ML::scaleValue(290));
    return mc;
}

// The field is 200 units narrower than the screen and starts at 100, which leaves equal margins.
// `_text` remembers only the newest field.
std::shared_ptr<engine::TextField> Intro::showText(const IntroTexts::Text& t) {
    const float W = static_cast<float>(ML::landscapeWidth);
    const float size = t.wholePixels ? std::round(toPx(52)) : toPx(52);
    auto field =
        std::make_shared<engine::TextField>(W - toPx(200), toPx(600), t.text, "Minecraftia", size, t.color);
    field->setName("storyText");
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Top);
    field->setX(toPx(100));
    field->setY(toPx(t.top));
    field->setTouchable(false);
    _wrapper_top->addChild(field);
    _text = field;
    return field;
}

std::shared_ptr<engine::Image> Intro::showIcon(const IntroTexts::Text& t) {
    auto icon = picture(t.icon);
    icon->setName("icon");
    // Scaled first, since centring needs the final width.
    MathUtils::scaleProportionalByWidth(*icon, ML::scaleValue(200));
    icon->setX((static_cast<float>(ML::landscapeWidth) - icon->width()) / 2);
    icon->setY(toPx(t.top + t.iconBelow));
    _wrapper_top->addChild(icon);
    return icon;
}

void Intro::removeText(const std::shared_ptr<engine::TextField>& text,
                       const std::shared_ptr<engine::Image>& icon) {
    if (text)
        text->removeFromParent(true);
    if (icon)
        icon->removeFromParent(true);
    // A newer text may be showing by now; it must stay remembered when an older one is removed.
    if (_text == text)
        _text.reset();
}

void Intro::move(const std::shared_ptr<engine::DisplayObject>& node, double time, float dx, float dy,
                 std::function<void(Intro&)> then, bool easeIn) {
    auto tween =
        _timeline->tween(node, time, easeIn ? engine::Transitions::easeIn : engine::Transitions::linear);
    // An axis with a zero distance gets no animation, so its coordinate is left to other code.
    if (dx != 0.f)
        tween->animateBy(engine::TweenProperty::X, dx);
    if (dy != 0.f)
        tween->animateBy(engine::TweenProperty::Y, dy);
    if (then) {
        std::weak_ptr<engine::DisplayObject> self = shared_from_this();
        tween->onComplete([self, then = std::move(then)] {
            if (auto s = self.lock())
                then(static_cast<Intro&>(*s));
        });
    }
}

// Takes tweens and clips off the timeline before removing the children, or they would go on
// running for nodes no longer shown. Steps booked with later() stay; purging the timeline is what
// cancels those.
void Intro::emptyLayer(engine::Sprite& layer) {
    for (int i = layer.numChildren(); i-- > 0;) {
        const auto& child = layer.getChildAt(i);
        _timeline->removeTweens(child.get());
        if (auto* animated = dynamic_cast<engine::Animatable*>(child.get()))
            _timeline->remove(animated);
    }
    layer.removeChildren(0, -1, true);
    // A text without a parent was in this layer or already removed, so it is forgotten.
    if (_text && !_text->parent())
        _text.reset();
}

void Intro::setBackdrop(const std::string& scene) {
    if (Game::BACKGROUND)
        Game::BACKGROUND->setState(scene);
}

std::shared_ptr<engine::DisplayObject> Intro::nodeIn(engine::Sprite& layer, const std::string& name) const {
    return layer.getChildByName(name);
}

// ---- Release

void Intro::garbage() {
    for (auto* layer : {&_wrapper_bottom, &_wrapper_middle, &_wrapper_top, &_wrapper_gui}) {
        if (*layer) {
            emptyLayer(**layer);
            (*layer)->removeFromParent(true);
        }
    }
    if (_text) {
        _text->removeFromParent(true);
        _text.reset();
    }
    removeChildren(0, -1, true);
    _skip_button.reset();
    _clouds.reset();
    _base.reset();
    _alien.reset();
    bitmap_clouds.reset();
    _timeline->purge();
    // Otherwise the root scheduler would keep hold of the emptied timeline and go on advancing it.
    if (engine::Juggler* root = rootJuggler())
        root->remove(_timeline.get());
    // Textures go after the images that draw them. Clearing the pointer makes a second call skip
    // this step.
    if (_am) {
        _am->purge();
        _am.reset();
    }
}
