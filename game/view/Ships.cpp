/*
 * Builds three rows of equal height the first time the screen reaches the stage, taking pictures,
 * texts and icons from a fixed table. A select button saves its row's ship, has the background
 * reload and goes back to the main menu; the exit button goes back without saving a ship. The
 * reveal flag is read once, during the build, so a later change does not show on a screen already
 * built. After release, taps are ignored and the rows are not built again.
 */
#include "game/view/Ships.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/Ship.h"

#include "game/view/game/Background.h"

#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

#include <cmath>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

struct Line {
    const char* text;
    double below; ///< units below the top of the ship's picture
};
struct Icon {
    const char* texture;
    double below;
};
struct Row {
    // Points at the ship's constant rather than copying it; the text is read when the row's button
    // is built.
    const std::string* ship;
    const char* picture;
    std::vector<Line> texts;
    std::vector<Icon> icons;
};

const std::array<Row, 3>& rows() {
    static const std::array<Row, 3> table = {{
        {&Ship::SHIP_1, "ship-1", {{"AUTOFIRE", 40}}, {{"icon-autofire", 0}}},
        {&Ship::SHIP_2, "ship-2", {{"DOUBLE FIRE", 40}}, {{"icon-double", 0}}},
        {&Ship::SHIP_3,
         "ship-3",
         {{"AUTOFIRE", 40}, {"TRIPLE FIRE", 240}},
         {{"icon-autofire", 0}, {"icon-triple", 160}}},
    }};
    return table;
}

} // namespace

Ships::Ships() {
    setName("Ships");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built && !_released)
            build();
    });
}

Ships::~Ships() = default;

void Ships::build() {
    _built = true;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    const float rowH = H / 3;
    const bool special = SOM::is_supership_reveal();
    for (int r = 0; r < 3; ++r) {
        const Row& row = rows()[r];
        auto& pieces = _rows[r];
        auto picture = imageByName(row.picture);
        // The picture is 100 units lower than its row, so centring leaves 50 above and below. At
        // one pixel per unit and H = 1200, rows are 400 high, pictures 300, and their tops lie at
        // 50, 450 and 850; a text 240 below the third top lands at 1090.
        MathUtils::scaleProportionalByHeight(*picture, rowH - toPx(100));
        picture->setX((W - picture->width()) / 2);
        picture->setY(rowH * r + (rowH - picture->height()) / 2);
        picture->setTouchable(false);
        addChild(picture);
        pieces.push_back(picture);
        const float top = picture->y();
        for (const Line& line : row.texts) {
            auto text = std::make_shared<engine::TextField>(W, toPx(200), line.text, "Minecraftia",
                                                            std::round(toPx(52)), 0xFFFFFF);
            text->setName(std::string("text") + std::to_string(r + 1));
            text->setHAlign(engine::HAlign::Left);
            text->setVAlign(engine::VAlign::Top);
            text->setX(toPx(300));
            text->setY(top + toPx(line.below));
            text->setTouchable(false);
            addChild(text);
            pieces.push_back(text);
        }
        for (const Icon& icon : row.icons) {
            auto img = imageByName(icon.texture);
            MathUtils::scaleProportionalByWidth(*img, toPx(150));
            img->setX(toPx(100));
            img->setY(top + toPx(icon.below));
            img->setTouchable(false);
            addChild(img);
            pieces.push_back(img);
        }
        // Runs after the row's pieces are gathered, so picture, texts and icons are all dimmed
        // together.
        if (r == 2 && !special)
            for (const auto& piece : pieces)
                piece->setAlpha(0.1f);
        // Leaving here keeps _select[2] null, which is how selectButton reports a row that cannot
        // be chosen.
        if (r == 2 && !special)
            continue;
        auto select = imageByName("select-button");
        select->setName("select" + std::to_string(r + 1));
        MathUtils::scaleProportionalByHeight(*select, toPx(150));
        select->setX(W - toPx(100) - select->width());
        select->setY(rowH * r + (rowH - select->height()) / 2);
        addChild(select);
        // The ship is copied into the listener, while the button is held as a raw pointer: a
        // shared one would let the button keep itself alive through its own listener.
        select->addEventListener(
            engine::TouchEvent::TOUCH, [this, ship = *row.ship, target = select.get()](engine::Event& e) {
                if (static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended))
                    onSelect(ship);
            });
        _select[r] = select;
    }

    _exit = ScreenKit::exitButton(*this, [this] {
        if (!_released) {
            playSound("click");
            Game::setState(ML::APP_STATE_MAIN_MENU);
        }
    });
}

void Ships::onSelect(const std::string& ship) {
    if (_released)
        return;
    playSound("success_smooth_14");
    // Saved before the background reloads, because reloadShip is not told which ship was chosen.
    SOM::set_current_ship(ship);
    if (Game::BACKGROUND)
        Game::BACKGROUND->reloadShip();
    Game::setState(ML::APP_STATE_MAIN_MENU);
}

engine::Image* Ships::selectButton(int row) const {
    // Rows count from 1 here and from 0 in the array; 0 or 4 answers nullptr instead of reading
    // outside it.
    return row >= 1 && row <= 3 ? _select[row - 1].get() : nullptr;
}

void Ships::garbage() {
    if (_released)
        return;
    // Set first, so a repeated call returns at once and being added to the stage again builds
    // nothing.
    _released = true;
    removeChildren(0, -1, true);
    // These lists share ownership of the pieces, so removing the children alone would not let them
    // go.
    for (auto& pieces : _rows)
        pieces.clear();
    _select = {};
    _exit.reset();
    removeFromParent(true);
}
