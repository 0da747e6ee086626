#include "game/view/MainWindow.h"

#include "builtin/BuiltinAssets.h"
#include "engine/assets/PixelImage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

namespace {
const char* const LABELS[3] = {"RESUME", "MAIN MENU", "QUIT"};
const char* const NAMES[3] = {"resumeButton", "backToMainButton", "quitButton"};
} // namespace

MainWindow::MainWindow(engine::Stage& stage) : _stage(stage) {
    if (auto* engine = engine::Engine::current(); engine && &engine->stage() == &stage)
        _stageAlive = engine->stagePtr();
    _layer = std::make_shared<engine::Sprite>();
    _layer->setName("shellWindow");
    _stage.addChild(_layer);

    const builtin::Blob picture = builtin::find("splash.png");
    auto* engine = engine::Engine::current();
    if (picture.data && engine) {
        const auto image = engine::PixelImage::decode(picture.data, picture.size, "builtin/splash.png");
        _splashTexture = engine::Texture::fromPixels(engine->renderBackend(), image.width, image.height, image.rgba.data());
        _splash = std::make_shared<engine::Image>(_splashTexture);
        _splash->setName("splash");
        _splash->setTouchable(false);
        _layer->addChild(_splash);
    } else {
        engine::Log::write("shell: builtin/splash.png is missing; starting without a splash picture");
    }

    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<engine::Sprite>();
        button->setName(NAMES[i]);
        button->setVisible(false);
        engine::DisplayObject* target = button.get();
        button->addEventListener(engine::TouchEvent::TOUCH, [this, target, i](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended) && onButton)
                onButton(static_cast<Button>(i));
        });
        _layer->addChild(button);
        _buttons[i] = button;
    }
}

MainWindow::~MainWindow() {
    // At the program's end the engine (and its stage) may already be gone.
    if (!_stageAlive.expired())
        _layer->removeFromParent(true);
}

double MainWindow::splashAspect() const {
    if (!_splash || _splash->height() <= 0)
        return 0.5;
    return _splash->width() / _splash->height();
}

void MainWindow::placeSplash(double x, double y, double width, double height) {
    if (!_splash)
        return;
    _splash->setX(static_cast<float>(x));
    _splash->setY(static_cast<float>(y));
    _splash->setWidth(static_cast<float>(width));
    _splash->setHeight(static_cast<float>(height));
}

void MainWindow::removeSplash() {
    if (_splash) {
        _splash->removeFromParent(true);
        _splash.reset();
        _splashTexture.reset();
    }
}

bool MainWindow::isSplashShown() const { return static_cast<bool>(_splash); }

void MainWindow::placeButton(Button b, double x, double y, double width, double height, double fontSize) {
    auto& button = _buttons[static_cast<int>(b)];
    button->removeChildren(0, -1, true);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto back = std::make_shared<engine::Quad>(w, h, 0x0B1A2E);
    back->setAlpha(0.92f);
    auto rim = std::make_shared<engine::Quad>(w, h * 0.06f, 0x00BD7E);
    rim->setY(h * 0.94f);
    auto label = std::make_shared<engine::TextField>(w, h, LABELS[static_cast<int>(b)], "Minecraftia",
                                                     static_cast<float>(fontSize), 0xFFFFFF);
    label->setHAlign(engine::HAlign::Center);
    label->setVAlign(engine::VAlign::Center);
    label->setTouchable(false);
    button->addChild(back);
    button->addChild(rim);
    button->addChild(label);
    button->setX(static_cast<float>(x));
    button->setY(static_cast<float>(y));
}

void MainWindow::setButtonVisible(Button b, bool visible) {
    _buttons[static_cast<int>(b)]->setVisible(visible);
    keepOnTop();
}

bool MainWindow::isButtonVisible(Button b) const { return _buttons[static_cast<int>(b)]->visible(); }

void MainWindow::keepOnTop() {
    if (_stage.getChildIndex(_layer.get()) != _stage.numChildren() - 1)
        _stage.addChild(_layer);
}
