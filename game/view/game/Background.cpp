/*
 * Draws the backdrop behind the screens and levels: two repeating picture layers, a planet, its
 * name and a flying ship. `setState` looks the state up in `SceneStates` and runs the scene the
 * row asks for; the row is then kept, and `advanceTime` reads from it which texture offset to
 * move. Screen scenes whose row asks for it put this object on the root juggler, which drives
 * `advanceTime`. The ship, layers and planet can also have tweens on that juggler, so old ones
 * must be removed before new positions are set.
 */
#include "game/view/game/Background.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/Ship.h"
#include "game/view/game/stage/AStage.h"

#include "builtin/BuiltinAssets.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/PixelImage.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/debug/TreeDump.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <cmath>
#include <stdexcept>

using ML = ModelLocator;

namespace {

/// Keeps a scroll offset in [0, 1): the texture repeats, so the picture is the same and long
/// sessions lose no precision.
double wrap(double offset) {
    // `floor` rounds down for negative values too, so both directions stay in range: 1.25 gives
    // 0.25 and -0.1 gives 0.9.
    return offset - std::floor(offset);
}

// Moves the four corners by the same amount, so the picture slides without stretching. An offset
// of 0.25 shows the range 0.25 to 1.25, whose end past 1 is filled by the repeating texture.
void setVertical(engine::Image& layer, double offset) {
    const float v = static_cast<float>(offset);
    layer.setTexCoords(engine::Image::TopLeft, 0.f, v);
    layer.setTexCoords(engine::Image::TopRight, 1.f, v);
    layer.setTexCoords(engine::Image::BottomLeft, 0.f, 1.f + v);
    layer.setTexCoords(engine::Image::BottomRight, 1.f, 1.f + v);
}

void setHorizontal(engine::Image& layer, double offset) {
    const float u = static_cast<float>(offset);
    layer.setTexCoords(engine::Image::TopLeft, u, 0.f);
    layer.setTexCoords(engine::Image::TopRight, 1.f + u, 0.f);
    layer.setTexCoords(engine::Image::BottomLeft, u, 1.f);
    layer.setTexCoords(engine::Image::BottomRight, 1.f + u, 1.f);
}

} // namespace

Background::Background() : _model(ModelLocator::getInstance()), _am(AssetModel::getInstance()) {
    setName("Background");
    setTouchable(false);
    // Negative speeds lower the offset, which makes the picture move down the screen.
    _texture1ScrollSpeed = -ML::scaleValue(3);
    _texture2ScrollSpeed = -ML::scaleValue(4);
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built)
            build();
    });
    // The state dump tells the backdrop's scene and whether the current level was started.
    // Registered once for the program and never removed, so it is safe at exit too.
    static const int dumpHook = engine::TreeDump::addExtension([](nlohmann::json& j) {
        // Uses the current `Game` objects at the time of the dump and captures nothing, so the
        // hook does not depend on one Background; a missing object gives an empty string or false.
        const auto& bg = Game::BACKGROUND;
        const auto& stage = Game::STAGE;
        j["backdrop"] = {{"scene", bg ? bg->_state : std::string()},
                         {"stage", stage ? AStage::LEVEL_ID : std::string()},
                         {"stageStarted", stage && stage->isStarted()},
                         {"planet", bg && bg->_mainPlanet ? bg->_mainPlanet->name() : std::string()}};
    });
    (void)dumpHook;
}

Background::~Background() = default;

// Turns a built-in picture into a hidden layer that fills the screen. Throws when the picture is
// not in the program or there is no current engine, whose render backend the texture needs.
std::shared_ptr<engine::Image> Background::makeLayer(const char* picture) {
    const builtin::Blob blob = builtin::find(picture);
    if (!blob.data)
        throw std::runtime_error(std::string("builtin/") + picture +
                                 ": the backdrop picture is not built in");
    const auto pixels = engine::PixelImage::decode(blob.data, blob.size, std::string("builtin/") + picture);
    engine::Engine* e = engine::Engine::current();
    if (!e)
        throw std::logic_error(std::string("builtin/") + picture +
                               ": no engine to make the backdrop texture with");
    auto texture = engine::Texture::fromPixels(e->renderBackend(), pixels.width, pixels.height,
                                               pixels.rgba.data(), 1.f, true);
    texture->setName(std::string(picture).substr(0, std::string(picture).find('.')));
    auto layer = std::make_shared<engine::Image>(texture);
    layer->setName(texture->name());
    // On a 1920 by 1080 screen a 1000 by 2000 picture becomes 540 by 1080 here and is then
    // stretched to 1920 wide; a picture that comes out wider keeps its proportions.
    MathUtils::scaleProportionalByHeight(*layer, ML::landscapeHeight);
    // A picture narrower than the screen is widened so the backdrop always fills the screen.
    if (layer->width() < static_cast<float>(ML::landscapeWidth))
        layer->setWidth(static_cast<float>(ML::landscapeWidth));
    layer->setVisible(false);
    layer->setTouchable(false);
    return layer;
}

std::shared_ptr<engine::Image> Background::makeShip() {
    const std::string saved = SharedObjectModel::get_current_ship();
    const char* texture = saved == Ship::SHIP_1 ? "ship-1" : saved == Ship::SHIP_2 ? "ship-2" : "ship-3";
    auto ship = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
    ship->setName("flyingShip");
    ship->setTouchable(false);
    MathUtils::scaleProportionalByWidth(*ship, ML::scaleValue(500));
    ship->setX((static_cast<float>(ML::landscapeWidth) - ship->width()) / 2);
    ship->setY(static_cast<float>(ML::landscapeHeight) - ship->height() - toPx(200));
    ship->setVisible(false);
    return ship;
}

void Background::build() {
    _built = true;
    _background1 = makeLayer("backgroundAsset_1.png");
    _background2 = makeLayer("backgroundAsset_2.png");
    // Children are drawn in the order they are added: layer 1, layer 2, the planet name, then the
    // ship on top.
    addChild(_background1);
    addChild(_background2);
    _planetName = std::make_shared<engine::TextField>(static_cast<float>(ML::landscapeWidth), toPx(400), "",
                                                      "Minecraftia", toPx(48), 0x00FFAA);
    _planetName->setName("planetName");
    _planetName->setHAlign(engine::HAlign::Left);
    _planetName->setVAlign(engine::VAlign::Top);
    _planetName->setX(toPx(70));
    _planetName->setY(toPx(170));
    _planetName->setTouchable(false);
    _planetName->setVisible(false);
    addChild(_planetName);
    _ship = makeShip();
    addChild(_ship);
}

// Unknown states run no scene, but their name is stored and `_stateRow` becomes null, which halts
// the scrolling. The row changes after the scene has run, so code inside a scene still sees the
// previous state.
void Background::setState(const std::string& state) {
    if (!_built)
        build();
    if (const Row* row = SceneStates::find(state))
        runScene(*row);
    _state = state;
    _stateRow = SceneStates::find(state);
}

void Background::runScene(const Row& row) {
    switch (row.kind) {
    case Kind::Screen:
        screenScene(row);
        break;
    case Kind::ControlHint:
        screenScene(row);
        controlHintScene();
        break;
    case Kind::PlanetIntro:
        planetIntro(row);
        break;
    case Kind::EarthIntro:
        earthIntro(row);
        break;
    case Kind::EndlessIntro:
        endlessIntro(row);
        break;
    case Kind::LevelIntro:
        levelIntro(row);
        break;
    case Kind::Level:
    case Kind::EndlessLevel:
        levelScene(row);
        break;
    }
}

void Background::screenScene(const Row& row) {
    // A quit during an intro has already stopped its movements (`garbagePlanets`) and the menu
    // hides the ship; a game over during a level's intro ends the intro itself, so that it
    // neither starts its level later nor leaves the ship flying over the game-over screen.
    if (row.endsIntro)
        dropIntroMovement();
    ML::isPlaying = false;
    // Layers are set after the old movements are dropped; a tween still running could overwrite
    // the position or alpha set here.
    applyLayer(*_background1, row.layer1);
    applyLayer(*_background2, row.layer2);
    _planetName->setVisible(false);
    if (row.hidePlanet && _mainPlanet)
        _mainPlanet->setVisible(false);
    if (row.menuShip) {
        hideShip();
        reloadShip();
    }
    if (row.registers)
        registerWithRoot();
}

// Each setting can leave the layer as it is: `Show::Keep`, a false `y0` or a negative alpha. An
// alpha of 0 is a real value and makes the layer transparent.
void Background::applyLayer(engine::Image& layer, const Layer& settings) {
    if (settings.show != Show::Keep)
        layer.setVisible(settings.show == Show::Show);
    if (settings.y0)
        layer.setY(0.f);
    if (settings.alpha >= 0.f)
        layer.setAlpha(settings.alpha);
}

void Background::registerWithRoot() {
    engine::Juggler* root = rootJuggler();
    // A second entry would advance the scroll twice per frame.
    if (!root || root->contains(this))
        return;
    auto self = std::static_pointer_cast<Background>(shared_from_this());
    // The pointer shares ownership with `self` but points at the `Animatable` base, the type the
    // juggler takes.
    root->add(std::shared_ptr<engine::Animatable>(self, static_cast<engine::Animatable*>(this)));
}

void Background::advanceTime(double /*time*/) {
    if (!_stateRow || !_built)
        return;
    const double W = ML::landscapeWidth > 0 ? ML::landscapeWidth : 1;
    switch (_stateRow->scroll) {
    case Scroll::None:
        break;
    case Scroll::Layer1:
        _texture1YOffset = wrap(_texture1YOffset + _texture1ScrollSpeed / W);
        setVertical(*_background1, _texture1YOffset);
        break;
    case Scroll::Layer2:
        _texture2YOffset = wrap(_texture2YOffset + _texture2ScrollSpeed / W);
        setVertical(*_background2, _texture2YOffset);
        break;
    case Scroll::Drift:
        _texture3YOffset = wrap(_texture3YOffset + _texture3ScrollSpeed / W);
        setVertical(*_background1, _texture3YOffset);
        break;
    case Scroll::Warp:
        _texture4YOffset = wrap(_texture4YOffset + _texture4ScrollSpeed / W);
        setVertical(*_background1, _texture4YOffset);
        break;
    case Scroll::WarpReversed:
        _texture4YOffset = wrap(_texture4YOffset + _texture4ScrollSpeed / W);
        // The three warp scrolls share one offset; here it is mirrored for display and still
        // stored as it runs, so 0.3 is shown as 0.7.
        setVertical(*_background1, wrap(-_texture4YOffset));
        break;
    case Scroll::WarpSideways:
        _texture4YOffset = wrap(_texture4YOffset + _texture4ScrollSpeed / W);
        setHorizontal(*_background1, _texture4YOffset);
        break;
    }
}

double Background::scrollOffset(int scroll) const {
    switch (scroll) {
    case 1:
        return _texture1YOffset;
    case 2:
        return _texture2YOffset;
    case 3:
        return _texture3YOffset;
    case 4:
        return _texture4YOffset;
    default:
        throw std::out_of_range("Background: no scroll " + std::to_string(scroll));
    }
}

double Background::scrollSpeed(int scroll) const {
    switch (scroll) {
    case 1:
        return _texture1ScrollSpeed;
    case 2:
        return _texture2ScrollSpeed;
    case 3:
        return _texture3ScrollSpeed;
    case 4:
        return _texture4ScrollSpeed;
    default:
        throw std::out_of_range("Background: no scroll " + std::to_string(scroll));
    }
}

// ---- The flying ship

void Background::showShipFlying() {
    engine::Juggler* root = rootJuggler();
    const float H = static_cast<float>(ML::landscapeHeight);
    const float rest = H - _ship->height() - toPx(200);
    if (root)
        root->removeTweens(_ship.get()); // a bob left from an earlier intro would fight this one
    _ship->setY(H);
    if (_soundChannel_1)
        _soundChannel_1->stop();
    _soundChannel_1 = AssetModel::aManager->playSound("rocket space shuttle rocket loop", 0, 0, 0.4f);
    if (root) {
        // A weak pointer, because `reloadShip` may replace the ship before the rise ends; the bob
        // is then not started.
        std::weak_ptr<engine::Image> ship = _ship;
        auto in = root->tween(_ship, 0.7);
        in->animate(engine::TweenProperty::Y, rest).onComplete([ship, rest] {
            auto s = ship.lock();
            engine::Juggler* r = rootJuggler();
            if (!s || !r)
                return;
            // After the 0.7 s rise the ship swings between its rest height and 200 units above it;
            // a repeat count of 0 means without end.
            r->tween(s, 2.0)
                ->animate(engine::TweenProperty::Y, rest - toPx(200))
                .setReverse(true)
                .setRepeatCount(0);
        });
    }
    _ship->setVisible(true);
}

void Background::hideShipFlying() {
    engine::Juggler* root = rootJuggler();
    if (root)
        root->removeTweens(_ship.get());
    if (_soundChannel_1)
        _soundChannel_1->stop();
    if (!root)
        return;
    std::weak_ptr<engine::Image> ship = _ship;
    // The ship is hidden when the slide ends. If `showShipFlying` runs before that, it removes
    // this tween and the hiding with it.
    root->tween(_ship, 0.5)
        ->animate(engine::TweenProperty::Y, static_cast<float>(ML::landscapeHeight))
        .onComplete([ship] {
            if (auto s = ship.lock())
                s->setVisible(false);
        });
}

void Background::hideShip() {
    _ship->setVisible(false);
}

// The new ship is hidden, stands at its rest position and becomes the topmost child.
void Background::reloadShip() {
    if (!_built)
        build();
    if (engine::Juggler* root = rootJuggler())
        root->removeTweens(_ship.get()); // the old picture's bob goes with it
    _ship->removeFromParent(true);
    _ship = makeShip();
    addChild(_ship);
}

// Removing a tween drops its completion call as well, so the steps that would follow it do not
// happen. The planet itself stays; `garbagePlanets` disposes of it.
void Background::dropIntroMovement() {
    if (engine::Juggler* root = rootJuggler()) {
        root->removeTweens(_background1.get());
        root->removeTweens(_background2.get());
        root->removeTweens(_ship.get());
        if (_mainPlanet)
            root->removeTweens(_mainPlanet.get());
    }
    _ship->setVisible(false);
    if (_soundChannel_1)
        _soundChannel_1->stop();
}

void Background::garbagePlanets() {
    engine::Juggler* root = rootJuggler();
    if (_mainPlanet) {
        if (root)
            root->removeTweens(_mainPlanet.get());
        _mainPlanet->removeFromParent(true);
        _mainPlanet.reset();
    }
    // The layers exist only after `build`, hence the test; the ship's movements are left alone
    // here.
    if (root && _built) {
        root->removeTweens(_background1.get());
        root->removeTweens(_background2.get());
    }
}
