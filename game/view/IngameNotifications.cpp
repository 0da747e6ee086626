/*
 * Shows short messages over the game in three forms: small notices with icon, title and value,
 * title notices with icon and title, and dialogs with buttons. Display pieces are built once, as
 * soon as the asset manager exists, and each show call then fills, adds and animates them. Both
 * kinds of notice run as a chain of steps on one shared tween, so starting a step replaces
 * whatever that tween was doing. The shared flag _isNotification marks the display as busy: queued
 * small notices wait and retry while it is set, whereas title notices, dialogs and the jackpot
 * start go ahead regardless.
 */
#include "game/view/IngameNotifications.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/Runtime.h"

namespace {

float centreX() {
    return ModelLocator::landscapeWidth / 2.f;
}
float centreY() {
    return ModelLocator::landscapeHeight / 2.f;
}

/// A framed window: a panel with white corner marks, its pivot at its centre.
std::shared_ptr<engine::Sprite> framedWindow(double w, double h, std::uint32_t color, float alpha,
                                             double bar) {
    auto window = std::make_shared<engine::Sprite>();
    auto panel = std::make_shared<engine::Quad>(toPx(w), toPx(h), color);
    // The alpha goes on the panel alone, so the white corner marks stay solid. Fading the window
    // itself later fades panel and marks together.
    panel->setAlpha(alpha);
    window->addChild(panel);
    const float W = toPx(w), H = toPx(h), L = toPx(bar), T = toPx(5);
    // Each entry picks a corner, and zero or non-zero selects the side. For {W, H} the horizontal
    // bar sits at (W - L, H - T) and the vertical one at (W - T, H - L), so both end flush with
    // the bottom right corner.
    const float corners[4][2] = {{0, 0}, {W, 0}, {0, H}, {W, H}};
    for (const auto& c : corners) {
        auto across = std::make_shared<engine::Quad>(L, T, 0xFFFFFF);
        across->setX(c[0] == 0 ? 0 : W - L);
        across->setY(c[1] == 0 ? 0 : H - T);
        auto down = std::make_shared<engine::Quad>(T, L, 0xFFFFFF);
        down->setX(c[0] == 0 ? 0 : W - T);
        down->setY(c[1] == 0 ? 0 : H - L);
        window->addChild(across);
        window->addChild(down);
    }
    // With the pivot in the middle and the window placed at the screen centre, scaling from 0 to 1
    // opens it outward from the centre.
    window->setPivotX(W / 2);
    window->setPivotY(H / 2);
    window->setX(centreX());
    window->setY(centreY());
    window->setTouchable(false);
    return window;
}

// The width is used as given, while the height and font size pass through toPx. Callers therefore
// hand over a width that is already scaled, such as W or scaleValue(200).
std::shared_ptr<engine::TextField> centredText(double w, double h, double size, std::uint32_t color) {
    auto text = std::make_shared<engine::TextField>(static_cast<float>(w), toPx(h), "", "Minecraftia",
                                                    toPx(size), color);
    text->setHAlign(engine::HAlign::Center);
    text->setVAlign(engine::VAlign::Center);
    text->setTouchable(false);
    return text;
}

// Uses the node's present size, so scale the node before calling this. It suits nodes whose origin
// is the top left corner, not the framed windows with their centred pivot.
void centreOnScreen(engine::DisplayObject& node) {
    node.setX(centreX() - node.width() / 2);
    node.setY(centreY() - node.height() / 2);
}

} // namespace

IngameNotifications::IngameNotifications() {
    setTouchable(false);
    // The one tween starts without a target; step() gives it a target and a duration for each
    // stage.
    _tween = engine::makeTween(std::weak_ptr<engine::DisplayObject>{}, 0.0);
    // A notice shown or queued in play copies its texts into this room, never into new strings.
    _noticeTitle.reserve(kTextRoom);
    _shownIcon.reserve(kTextRoom);
    _pending.reserve(kPendingRoom);
    // If the asset manager is still absent at this point nothing is built, and the next show call
    // tries again.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { ensureBuilt(); });
}

// The tween's callbacks hold a plain this pointer, so it must leave the juggler before the object
// goes.
IngameNotifications::~IngameNotifications() {
    if (engine::Juggler* j = rootJuggler())
        j->remove(_tween.get());
}

// Can return with nothing built, so callers check _built again before touching any piece.
void IngameNotifications::ensureBuilt() {
    if (!_built && AssetModel::aManager)
        build();
}

void IngameNotifications::build() {
    _built = true;
    auto& am = *AssetModel::aManager;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);

    _window_small = framedWindow(250, 250, 0xFFFFFF, 0.2f, 50);
    _window_medium = framedWindow(1400, 600, 0x080627, 0.7f, 100);
    _black_canvas = std::make_shared<engine::Quad>(W, H, 0x000000);
    _black_canvas->setAlpha(0.8f);

    // Fills the member passed as slot. Scaling comes before centring because centreOnScreen reads
    // the scaled size.
    auto icon = [&](std::shared_ptr<engine::Image>& slot, const char* name, double width) {
        slot = std::make_shared<engine::Image>(am.getTexture(name));
        slot->setName(name);
        MathUtils::scaleProportionalByWidth(*slot, ModelLocator::scaleValue(width));
        centreOnScreen(*slot);
        slot->setTouchable(false);
    };
    icon(_heart, "ships-left", 120);
    icon(_bomb, "bomb", 120);
    icon(_chest, "silver-chest-close", 120);
    icon(_shield, "shield", 120);
    icon(_autofire, "icon-autofire", 120);
    icon(_skull, "skull", 120);
    icon(_rampage_skull, "rampage-skull", 120);
    icon(_helmet, "helmet", 120);
    icon(_earth, "earth", 140);
    icon(_mars, "mars", 140);
    icon(_jupiter, "jupiter", 140);
    icon(_saturn, "saturn", 140);
    icon(_uranus, "uranus", 140);
    icon(_neptune, "neptune", 140);

    _short_value_text = centredText(ModelLocator::scaleValue(200), 200, 120, 0xFFFFFF);
    _bonus_score_text = centredText(W, 200, 70, 0xFFFFFF);
    _bonus_title_text = centredText(W, 100, 50, 0xFF0000);
    // This field receives its text from _noticeTitle, so it reserves the same room.
    _bonus_title_text->reserveText(kTextRoom);
    _text_line_2 = centredText(W, 100, 50, 0xFFFFFF);
    _text_line_3 = centredText(W, 100, 50, 0xFFFFFF);
    _text_line_4 = centredText(W, 100, 50, 0xFFFFFF);
    // The three lines are as wide as the screen and stay at x 0, so centred alignment puts their
    // text in the middle. Their tops lie at 200 and 100 units above the centre and at the centre
    // itself.
    _text_line_2->setY(centreY() - toPx(200));
    _text_line_3->setY(centreY() - toPx(100));
    _text_line_4->setY(centreY());

    _button_okay = std::make_shared<engine::Image>(am.getTexture("save-world-button"));
    _button_okay->setName("save-world-button");
    MathUtils::scaleProportionalByHeight(*_button_okay, ModelLocator::scaleValue(150));
    _button_notnow = std::make_shared<engine::Image>(am.getTexture("notnow-button"));
    _button_notnow->setName("notnow-button");
    MathUtils::scaleProportionalByHeight(*_button_notnow, ModelLocator::scaleValue(150));
    // The listener keeps a plain pointer to the button it is attached to. A shared pointer here
    // would let the button's own listener keep it alive. The action runs when a touch on the
    // button ends, not when it begins.
    auto onEnded = [](engine::DisplayObject* button, std::function<void()> action) {
        return [button, action = std::move(action)](engine::Event& event) {
            auto& touch = static_cast<engine::TouchEvent&>(event);
            if (touch.getTouch(button, engine::TouchPhase::Ended))
                action();
        };
    };
    _button_okay->addEventListener(engine::TouchEvent::TOUCH,
                                   onEnded(_button_okay.get(), [this] { onOkay(); }));
    _button_notnow->addEventListener(engine::TouchEvent::TOUCH,
                                     onEnded(_button_notnow.get(), [this] { onNotNow(); }));
}

// Aims the shared tween at a new target and puts it back in the juggler; the caller chains the
// goals and the completion callback onto the result. Two animations cannot overlap through this
// method, so stages that follow one another must be started from onComplete.
engine::Tween& IngameNotifications::step(const std::shared_ptr<engine::DisplayObject>& target, double time) {
    _tween->reset(target, time);
    if (engine::Juggler* j = rootJuggler())
        j->add(_tween);
    return *_tween;
}

// Keeps a notice and tries it again after a delay of 2.0; without a juggler the notice is dropped.
// Waiting notices keep no strict order, since each has its own timer. If one is queued at 0 and
// another at 1.5, and the display frees up at 3, the second retries at 3.5 and goes ahead of the
// first, due at 4.
void IngameNotifications::retryLater(const SmallNotice& notice, int points) {
    engine::Juggler* j = rootJuggler();
    if (!j)
        return;
    // Takes the first free slot and grows the list when none is free. With slot 0 waiting and slot
    // 1 free it uses 1; with both waiting it appends slot 2.
    std::size_t slot = 0;
    while (slot < _pending.size() && _pending[slot].waiting)
        ++slot;
    if (slot == _pending.size())
        _pending.push_back({});
    _pending[slot] = {notice, points, true};
    // The delayed call may fire after this object is gone, hence the weak pointer. It carries the
    // slot's index rather than a reference, because a later push_back can move the entries.
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    j->delayCall(
        [self, slot] {
            if (auto me = self.lock())
                static_cast<IngameNotifications&>(*me).retryPending(slot);
        },
        2.0, self);
}

void IngameNotifications::retryPending(std::size_t slot) {
    // Taken out of its slot first: a notice still kept waiting queues itself again.
    const PendingNotice pending = _pending[slot];
    // Freeing the slot lets retryLater use it again straight away. The local copy is what keeps
    // the notice intact if that happens or if the list grows.
    _pending[slot].waiting = false;
    runSmallNotice(pending.notice, true, pending.points);
}

// Takes notice pieces off the display and restores full alpha on icons and windows, since a chain
// cut short can leave them half faded. It leaves _isNotification and the running tween alone: the
// callers set the flag beforehand and replace the tween through step().
void IngameNotifications::clearAllNotifications() {
    if (!_built)
        return;
    for (auto* image : {&_heart, &_bomb, &_chest, &_shield, &_autofire, &_skull, &_rampage_skull, &_helmet,
                        &_earth, &_mars, &_jupiter, &_saturn, &_uranus, &_neptune}) {
        (*image)->setAlpha(1.f);
        removeChild(image->get());
    }
    _window_small->setAlpha(1.f);
    _window_medium->setAlpha(1.f);
    removeChild(_window_small.get());
    removeChild(_window_medium.get());
    removeChild(_short_value_text.get());
    removeChild(_bonus_score_text.get());
    removeChild(_bonus_title_text.get());
    _shownIcon.clear();
}

std::string IngameNotifications::shownTitle() const {
    return _built && _bonus_title_text->parent() == this ? _bonus_title_text->text() : std::string();
}

// Empty until the value field is added, which happens after the icon has faded out, so a small
// notice has a title to report before it has a value.
std::string IngameNotifications::shownValue() const {
    if (!_built)
        return {};
    if (_short_value_text->parent() == this)
        return _short_value_text->text();
    if (_bonus_score_text->parent() == this)
        return _bonus_score_text->text();
    return {};
}

// ---- Small notices

void IngameNotifications::show_extra_live(double) {
    // The argument is ignored and the notice reads +1 whatever is passed.
    runSmallNotice({&_heart, "ships-left", "EXTRA LIFE", "+1", nullptr, 0.1, 0.2, 0.2}, true, 0);
}
void IngameNotifications::show_bomb_up() {
    runSmallNotice({&_bomb, "bomb", "BOMB", "+1", nullptr, 0.1, 0.2, 0.2}, true, 0);
}
void IngameNotifications::show_silver_chest_ready_to_open() {
    runSmallNotice({&_chest, "silver-chest-close", "CHEST", "+1", "chest-open-ready", 0.3, 0.5, 0.2}, true,
                   0);
}
void IngameNotifications::show_shield_down() {
    runSmallNotice({&_shield, "shield", "SHIELD DOWN", "-1", nullptr, 0.1, 0.2, 0.2}, true, 0);
}
void IngameNotifications::show_shield_up() {
    runSmallNotice({&_shield, "shield", "EXTRA SHIELD", "+1", nullptr, 0.1, 0.2, 0.2}, true, 0);
}
void IngameNotifications::show_autofire_down() {
    runSmallNotice({&_autofire, "icon-autofire", "AUTOFIRE DOWN", "-1", nullptr, 0.1, 0.2, 0.2}, true, 0);
}
void IngameNotifications::show_jackpot_start() {
    // Not queued: it replaces a notice already on display instead of waiting, and the matching
    // completion notice does queue.
    runSmallNotice({&_skull, "skull", "JACKPOT: SCORE X 2", "X2", nullptr, 0.5, 0.2, 0.2}, false, 0);
}
void IngameNotifications::show_jackpot_complete() {
    runSmallNotice({&_skull, "skull", "JACKPOT COMPLETE", "X1", nullptr, 0.5, 0.2, 0.2}, true, 0);
}
void IngameNotifications::show_rampage(int points) {
    // The empty value tells runSmallNotice to show the points in the wide score field.
    runSmallNotice({&_rampage_skull, "rampage-skull", "RAMPAGE", "", nullptr, 0.5, 0.2, 0.4}, true, points);
}

// Prepares the pieces, then runs the stages one after another. A queued notice is put off while
// anything else holds the display, including a title notice or a dialog. If the pieces cannot be
// built yet, the notice is dropped and the busy flag stays as it was.
void IngameNotifications::runSmallNotice(const SmallNotice& notice, bool queued, int points) {
    if (queued && _isNotification) {
        retryLater(notice, points);
        return;
    }
    ensureBuilt();
    if (!_built)
        return;
    _isNotification = true;
    clearAllNotifications();
    if (notice.sound)
        AssetModel::aManager->playSound(notice.sound);

    const bool rampage = notice.value[0] == '\0';
    // The stages run after this call has returned, when the notice may no longer exist, so
    // everything they need is copied into members first.
    _noticeIcon = *notice.icon;
    _noticeValue = rampage ? _bonus_score_text : _short_value_text;
    _noticeTitle.assign(notice.title);
    _noticeHasTitle = true;
    _noticeIconWait = notice.iconWait;
    _noticeIconFade = notice.iconFade;
    _noticeValueWait = notice.valueWait;
    _noticeIcon->setAlpha(0.f);
    _window_small->setAlpha(0.f);
    _window_small->setScale(0.f);
    // The window goes in before the icon so that the icon is drawn on top of it.
    addChild(_window_small);
    addChild(_noticeIcon);
    _shownIcon.assign(notice.iconName);
    if (rampage)
        _noticeValue->setText(std::to_string(points));
    else
        _noticeValue->setText(notice.value);
    _noticeValue->setAlpha(1.f);
    // Also undoes the upward shift left on the field if an earlier chain was interrupted while the
    // value was rising.
    centreOnScreen(*_noticeValue);

    // The window opens, the icon fades in, the title appears, the icon fades out, the value fades
    // in, then rises while fading, and the window closes. An extra life takes 1.3 in fixed stages
    // plus 0.5 in its own waits and fade, 1.8 in total, which is shorter than the 2.0 retry delay.
    step(_window_small, 0.3).scaleTo(1.f).fadeTo(1.f).onComplete([this] {
        step(_noticeIcon, 0.4).fadeTo(1.f).onComplete([this] {
            placeTitle(&_noticeTitle);
            step(_noticeIcon, _noticeIconFade).setDelay(_noticeIconWait).fadeTo(0.f).onComplete([this] {
                _noticeValue->setAlpha(0.f);
                addChild(_noticeValue);
                step(_noticeValue, 0.2).fadeTo(1.f).onComplete([this] {
                    removeChild(_bonus_title_text.get());
                    step(_noticeValue, 0.2)
                        .setDelay(_noticeValueWait)
                        .fadeTo(0.f)
                        .animateBy(engine::TweenProperty::Y, -toPx(200))
                        .onComplete([this] {
                            step(_window_small, 0.2).scaleTo(0.f).fadeTo(0.f).onComplete([this] {
                                // Clearing the flag lets a waiting notice start at its next retry.
                                // The rest puts the pieces back as the next notice expects them,
                                // with the value field returned to the centre and the icon opaque.
                                _isNotification = false;
                                centreOnScreen(*_noticeValue);
                                removeChild(_noticeValue.get());
                                _noticeIcon->setAlpha(1.f);
                                removeChild(_noticeIcon.get());
                                removeChild(_bonus_title_text.get());
                                removeChild(_window_small.get());
                                _shownIcon.clear();
                            });
                        });
                });
            });
        });
    });
}

// A null title leaves the field's present text in place and just positions and adds it.
void IngameNotifications::placeTitle(const std::string* title) {
    if (title)
        _bonus_title_text->setText(*title);
    // The title's field ends at the top edge of the small window.
    _bonus_title_text->setX(0.f);
    // The small window is 250 units high, so its top edge is 125 above the centre. The field is
    // 100 high, and starting it 225 above the centre makes it end exactly there.
    _bonus_title_text->setY(centreY() - toPx(225));
    addChild(_bonus_title_text);
}

// ---- Title notices

void IngameNotifications::show_planet(const std::string& state) {
    // Rows refer to the state constants and image members without copying them, so the table is
    // valid for this call alone.
    struct Row {
        const std::string& state;
        std::shared_ptr<engine::Image>& image;
        const char* texture;
        const char* title;
    };
    const Row rows[] = {{ModelLocator::APP_STATE_EARTH, _earth, "earth", "EARTH"},
                        {ModelLocator::APP_STATE_MARS, _mars, "mars", "MARS"},
                        {ModelLocator::APP_STATE_JUPITER, _jupiter, "jupiter", "JUPITER"},
                        {ModelLocator::APP_STATE_SATURN, _saturn, "saturn", "SATURN"},
                        {ModelLocator::APP_STATE_URANUS, _uranus, "uranus", "URANUS"},
                        {ModelLocator::APP_STATE_NEPTUNE, _neptune, "neptune", "NEPTUNE"}};
    for (const Row& row : rows) {
        if (row.state == state) {
            // A local string is enough here, because runTitleNotice copies the title before it
            // returns.
            const std::string title = row.title;
            runTitleNotice(row.image, row.texture, &title);
            return;
        }
    }
    engine::Log::write("IngameNotifications: show_planet: no planet \"" + state + "\"; nothing shown");
}

void IngameNotifications::show_boss(const std::string& name) {
    std::string title;
    if (name == "behemoth")
        title = "BEHEMOTH";
    else if (name == "algol")
        title = "ALGOL";
    else if (name == "mothership")
        title = "MOTHER SHIP";
    // Another name keeps whatever title was set last.
    runTitleNotice(_helmet, "helmet", title.empty() ? nullptr : &title);
}

void IngameNotifications::runTitleNotice(std::shared_ptr<engine::Image>& imageSlot,
                                         const std::string& imageName, const std::string* title) {
    ensureBuilt();
    if (!_built)
        return;
    _isNotification = true;
    clearAllNotifications();
    _noticeIcon = imageSlot;
    // Remembered separately because _noticeTitle keeps its old text when no title is given.
    _noticeHasTitle = title != nullptr;
    if (title)
        _noticeTitle = *title;
    _window_small->setAlpha(0.f);
    _window_small->setScale(0.f);
    addChild(_window_small);
    // The icon is already opaque, so the 0.4 fade below changes nothing visible and serves as a
    // pause before the title.
    _noticeIcon->setAlpha(1.f);
    addChild(_noticeIcon);
    _shownIcon = imageName;
    step(_window_small, 0.3).scaleTo(1.f).fadeTo(1.f).onComplete([this] {
        step(_noticeIcon, 0.4).fadeTo(1.f).onComplete([this] {
            placeTitle(_noticeHasTitle ? &_noticeTitle : nullptr);
            step(_noticeIcon, 0.2).setDelay(0.5).fadeTo(0.f).onComplete([this] {
                _isNotification = false;
                _noticeIcon->setAlpha(1.f);
                removeChild(_noticeIcon.get());
                removeChild(_bonus_title_text.get());
                removeChild(_window_small.get());
                _shownIcon.clear();
            });
        });
    });
}

// ---- Dialogs

void IngameNotifications::show_rate_us_on_gp() {
    openDialog("IF YOU LIKE OSTREVANE", "PLEASE RATE US ON GOOGLE PLAY", "", true, 50,
               [this] { openLink("STORE_LINK_RATE_US"); });
}

void IngameNotifications::show_pvp_not_available() {
    // With no action, okay simply closes the dialog.
    openDialog("PVP WILL BE AVAILABLE", "SOON", "", false, 50, nullptr);
}

void IngameNotifications::show_set_gg_profile() {
    // The fourth line is used here and fills the 100 units below the centre, so the buttons start
    // at 100 instead of 50.
    openDialog("IF YOU WOULD LIKE TO PARTICIPATE", "IN THE RANKING, PLEASE SET UP",
               "AN ACCOUNT ON GOOGLE PLAY GAMES", true, 100, [this] { openLink("STORE_LINK_GAMES_APP"); });
}

// Fills and shows the shared dialog pieces. Setting _isNotification holds queued small notices
// back until the dialog closes.
void IngameNotifications::openDialog(const std::string& line2, const std::string& line3,
                                     const std::string& line4, bool withNotNow, double buttonsTopUnits,
                                     OkayAction okay) {
    ensureBuilt();
    if (!_built)
        return;
    _isNotification = true;
    _dialogOpen = true;
    // The constructor turns touch off for the whole object, so the buttons need it back on while a
    // dialog is open; closeDialog turns it off again.
    setTouchable(true);
    // Pieces are added from back to front: dark canvas, window, text lines, then buttons.
    addChild(_black_canvas);
    addChild(_window_medium);
    _text_line_2->setText(line2);
    _text_line_3->setText(line3);
    _text_line_4->setText(line4);
    addChild(_text_line_2);
    addChild(_text_line_3);
    addChild(_text_line_4);
    const float top = centreY() + toPx(buttonsTopUnits);
    _button_okay->setY(top);
    if (withNotNow) {
        // The okay button ends 70 units left of the centre and the other starts 70 units right of
        // it, leaving a gap of 140 whatever their widths.
        _button_okay->setX(centreX() - toPx(70) - _button_okay->width());
        _button_notnow->setX(centreX() + toPx(70));
        _button_notnow->setY(top);
        addChild(_button_okay);
        addChild(_button_notnow);
    } else {
        _button_okay->setX(centreX() - _button_okay->width() / 2);
        addChild(_button_okay);
    }
    _okayAction = std::move(okay);
}

// Removes both buttons whichever layout was used. It does not touch _okayAction, so the two button
// handlers deal with that before calling it.
void IngameNotifications::closeDialog() {
    AssetModel::aManager->playSound("click");
    _isNotification = false;
    _dialogOpen = false;
    for (engine::DisplayObject* piece : std::initializer_list<engine::DisplayObject*>{
             _black_canvas.get(), _window_medium.get(), _text_line_2.get(), _text_line_3.get(),
             _text_line_4.get(), _button_okay.get(), _button_notnow.get()})
        removeChild(piece);
    setTouchable(false);
}

void IngameNotifications::onOkay() {
    if (!_dialogOpen)
        return;
    // Each dialog's okay does only that dialog's work: the action is taken off before it runs.
    OkayAction action = std::move(_okayAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _okayAction = nullptr;
    // Closing comes before the action, so a dialog opened by the action would not be closed again
    // here.
    closeDialog();
    if (action)
        action();
}

void IngameNotifications::onNotNow() {
    if (!_dialogOpen)
        return;
    // Drops the action unrun, so it cannot carry over to a later dialog.
    _okayAction = nullptr;
    closeDialog();
}

// Takes the name of a setting, not the link itself. Without a runtime, or when the lookup yields
// null, nothing is opened.
void IngameNotifications::openLink(const std::string& setting) {
    const GameServices& services = Game::services();
    if (!services.runtime)
        return;
    if (const std::string* url = services.setting(setting, "IngameNotifications"))
        services.runtime->openLink(*url);
}
