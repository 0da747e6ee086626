/*
 * Builds the shop screen when the node first reaches the stage, sells items against
 * ModelLocator::crystals and leads back into play. The icons in the scroll list hand a tap to
 * gearUp, which changes the run's static state, tells those HUD objects that exist and rebuilds
 * the list so that owned items show as owned. The way out goes through onExit, which picks the
 * next application state. After garbage has run, gearUp and onExit return at once.
 */
#include "game/view/game/shop/Shop.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/shop/ShopIcon.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/ScrollList.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

void pauseGear() {
    if (Game::CONTROL)
        Game::CONTROL->pauseGearDelays();
}

/// The fire modes: item text, its flag and its two weapon kinds (plain, super weapon).
struct FireMode {
    const char* text;
    bool* flag;
    const std::string* bullet;
    const std::string* superBullet;
};
// The table holds pointers, so a purchase writes the run's own flags, and the bullet strings are
// read only when something is bought, not during static initialisation. The texts must equal the
// names given in fillList, because gearUp finds its mode by text.
const FireMode kFireModes[] = {
    {"DOUBLE FIRE", &ML::upgrade_DOUBLEFIRE, &ML::SHIP_BULLET_DOUBLE, &ML::SHIP_BULLET_SUPER_WEAPON_DOUBLE},
    {"TRIPLE FIRE", &ML::upgrade_TRIPLEFIRE, &ML::SHIP_BULLET_TRIPLE, &ML::SHIP_BULLET_SUPER_WEAPON_TRIPLE},
    {"QUAD FIRE", &ML::upgrade_QUADFIRE, &ML::SHIP_BULLET_QUAD, &ML::SHIP_BULLET_SUPER_WEAPON_QUAD},
};

} // namespace

Shop::Shop() {
    setName("Shop");
    // The event can come again if the node is added a second time; _built keeps it to one build,
    // and _released stops a torn-down shop from building anew.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built && !_released)
            build();
    });
}

Shop::~Shop() = default;

void Shop::build() {
    _built = true;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    pauseGear();

    _planet = pictureByName("home-planet");
    MathUtils::scaleProportionalByWidth(*_planet, W);
    // Starts just under the lower edge and rises by its own height, which is read after scaling:
    // with H 1000 and a scaled height of 300 it moves from 1000 to 700.
    _planet->setY(H);
    addChild(_planet);
    auto rise = engine::makeTween(_planet, 1.0);
    rise->animate(engine::TweenProperty::Y, H - _planet->height());
    _animations.run(rise);

    _ship = ScreenKit::shipBelowScreen();
    addChild(_ship);
    auto lift = engine::makeTween(_ship, 2.5, engine::Transitions::easeOutBack);
    lift->animate(engine::TweenProperty::Y, H - toPx(250) - _ship->height());
    _animations.run(lift);

    _exit = ScreenKit::exitButton(*this, [this] { onExit(); });

    _nameText = ScreenKit::title("title", "GALAXY SHOP", 150, 90, 300);
    addChild(_nameText);

    // The shop owns the list, so it passes itself weakly; a strong reference back would keep both
    // alive.
    _scrollContainer = ScreenKit::scrollList("shopList", 650, toPx(600), weak_from_this());
    _scrollContainer->setPadding(toPx(100));
    addChild(_scrollContainer);
    fillList();
}

// Empties the list and fills it from the current flags, so it serves both the first build and the
// refresh after a purchase. The order of the calls is the order of the items.
void Shop::fillList() {
    ScreenKit::emptyList<ShopIcon>(*_scrollContainer);
    auto add = [this](const char* view, const char* text, int price, bool owned) {
        _scrollContainer->addItem(std::make_shared<ShopIcon>(view, text, price, owned));
    };
    if (!SOM::is_permanent_autofire())
        add("icon-autofire", "AUTOFIRE", UPGRADE_AUTOFIRE, ML::upgrade_AUTOFIRE);
    add("icon-double", "DOUBLE FIRE", UPGRADE_DOUBLE, ML::upgrade_DOUBLEFIRE);
    add("icon-triple", "TRIPLE FIRE", UPGRADE_TRIPLE, ML::upgrade_TRIPLEFIRE);
    add("icon-quad", "QUAD FIRE", UPGRADE_QUAD, ML::upgrade_QUADFIRE);
    // Bombs are counted, not owned, so the item stays on sale after every purchase.
    add("icon-bomb", "BOMB", SHIP_BOMB, false);
    add("icon-life", "LIFE", UPGRADE_LIFE, ML::upgrade_LIFE);
}

// The pointer belongs to the list and goes stale at the next fillList, so it must not be kept
// across a purchase. The cast relies on fillList adding nothing but ShopIcon objects.
ShopIcon* Shop::item(const std::string& text) const {
    if (!_scrollContainer)
        return nullptr;
    for (int i = 0; i < _scrollContainer->numItems(); ++i)
        if (_scrollContainer->itemAt(i)->name() == text)
            return static_cast<ShopIcon*>(_scrollContainer->itemAt(i).get());
    return nullptr;
}

void Shop::gearUp(const std::shared_ptr<ShopIcon>& item) {
    if (_released || !item || ML::crystals < item->price())
        return;
    const std::string text = item->itemName();
    const int price = item->price();
    bool bought = false;
    // An owned item fails its test here and falls through to the fire mode loop, where no text
    // matches, so nothing is charged.
    if (text == "AUTOFIRE" && !ML::upgrade_AUTOFIRE) {
        ML::upgrade_AUTOFIRE = true;
        if (Game::CONTROL)
            Game::CONTROL->addGear(text);
        bought = true;
    } else if (text == "BOMB") {
        ++ML::bombs;
        _BombBuy = true;
        if (Game::NOTIFICATIONS)
            Game::NOTIFICATIONS->show_bomb_up();
        bought = true;
    } else if (text == "LIFE" && !ML::upgrade_LIFE) {
        ML::upgrade_LIFE = true;
        ++ML::lives;
        if (Game::SHIPS_COUNTER)
            Game::SHIPS_COUNTER->updateValue();
        if (Game::NOTIFICATIONS)
            Game::NOTIFICATIONS->show_extra_live();
        bought = true;
    } else {
        for (const FireMode& mode : kFireModes) {
            // A mode already held is passed over and costs nothing. Holding triple and buying
            // double clears all three flags, sets the double one and switches the bullet to match.
            if (text != mode.text || *mode.flag)
                continue;
            // Fire modes exclude each other: the one bought is the one held, also a lower one.
            for (const FireMode& other : kFireModes)
                *other.flag = false;
            *mode.flag = true;
            ML::currentBullet = SOM::is_super_weapon_after_update() ? *mode.superBullet : *mode.bullet;
            if (Game::CONTROL)
                Game::CONTROL->addGear(text);
            bought = true;
        }
    }
    if (bought) {
        playSound("probebot");
        ML::crystals -= price;
        if (Game::CRYSTALS_COUNTER)
            Game::CRYSTALS_COUNTER->updateValue();
        // A bomb changes no owned flag, so a rebuilt list would look the same.
        if (text != "BOMB" && _scrollContainer)
            fillList(); // releases `item` too
    }
    // A gear purchase starts the gear scheduler again; in the shop no countdown runs.
    pauseGear();
}

void Shop::onExit() {
    if (_released)
        return;
    playSound("click");
    ML::fromShop = true;
    if (_BombBuy && !SOM::is_how_to_use_bomb_showed()) {
        Game::setState(ML::APP_STATE_TIP_HOW_TO_USE_BOMB); // the tip resumes the countdowns itself
        return;
    }
    if (Game::CONTROL)
        Game::CONTROL->resumeGearDelays();
    // Endless play is accepted beside the planet states; with neither, there is no level to go
    // back to.
    if (!ML::isPlanetState(ML::currentPlanet) && ML::currentPlanet != ML::APP_STATE_ENDLESS) {
        engine::Log::write("Shop: the run has no planet to return to (\"" + ML::currentPlanet +
                           "\"); main menu");
        Game::setState(ML::APP_STATE_QUIT_GAME);
        return;
    }
    Game::setState(ML::currentPlanet);
}

void Shop::garbage() {
    if (_released)
        return;
    _released = true;
    // The tweens work on the planet and the ship, so they are cancelled before those nodes are
    // taken apart.
    _animations.cancelAll();
    if (_nameText)
        _nameText->removeFromParent(true);
    _nameText.reset();
    if (_scrollContainer) {
        while (_scrollContainer->numItems() > 0) {
            // The local pointer keeps the icon alive between its removal from the list and its own
            // garbage call.
            auto item = _scrollContainer->itemAt(_scrollContainer->numItems() - 1);
            _scrollContainer->removeItem(item.get());
            if (auto icon = std::dynamic_pointer_cast<ShopIcon>(item))
                icon->garbage();
        }
        _scrollContainer->removeFromParent(true);
        _scrollContainer.reset();
    }
    removeChildren(0, -1, true);
    _planet.reset();
    _ship.reset();
    _exit.reset();
    removeFromParent(true);
}
