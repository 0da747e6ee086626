// Inside the base: the door opens, the pilot walks in, the captain and the pilot talk, and the
// pilot walks out to the hangar (63.5 to 101 s).
#include "game/util/ViewKit.h"
#include "game/view/Intro.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

using ML = ModelLocator;

namespace {

float screenW() {
    return static_cast<float>(ML::landscapeWidth);
}
float screenH() {
    return static_cast<float>(ML::landscapeHeight);
}

std::shared_ptr<engine::Quad> rect(float w, float h, std::uint32_t color, const char* name) {
    auto quad = std::make_shared<engine::Quad>(w, h, color);
    quad->setName(name);
    quad->setTouchable(false);
    return quad;
}

} // namespace

// Replaces the view from outside with the room, 63.5 s into the story when window() calls it. The
// rest of the scene hangs on timers counted from here: the door slides from 9.0 to 9.5 s and
// soldier_in() follows at 10 s, so the doorway is open before the pilot appears.
void Intro::layout_scene_2() {
    if (_soundChannel_2)
        _soundChannel_2->stop();
    // The channel member can be reused here because layout_scene_1() has already stopped the
    // opening music it held.
    _soundChannel_1 = AssetModel::aManager->playSound("fsol", 0, 0, 0.1f);
    play("intro_as_the_best");
    emptyLayer(*_wrapper_bottom);
    emptyLayer(*_wrapper_middle);
    emptyLayer(*_wrapper_top);
    // Emptying the layer took the image off the screen; this drops the member's own reference as
    // well, so later tests of _clouds find null.
    _clouds.reset();

    _wrapper_bottom->addChild(rect(screenW(), screenH(), 0x497679, "roomBackdrop"));
    // The doorway spans 150 to 370 units from the right edge of the screen, and its top lies 1000
    // units above the bottom.
    const float doorX = screenW() - toPx(150) - toPx(220), doorY = screenH() - toPx(1000);
    auto opening = rect(toPx(220), toPx(500), 0x0A1819, "doorOpening");
    opening->setX(doorX);
    opening->setY(doorY);
    _wrapper_bottom->addChild(opening);
    auto door = rect(toPx(220), toPx(500), 0x709399, "door");
    door->setX(doorX);
    door->setY(doorY);
    // The order of adding is the drawing order: the door hides the dark opening, and the room
    // picture added next lies over both.
    _wrapper_bottom->addChild(door);
    auto room = picture("base-inside");
    MathUtils::scaleProportionalByWidth(*room, screenW());
    room->setY(screenH() - room->height());
    _wrapper_bottom->addChild(room);
    auto ceiling = picture("base-top");
    MathUtils::scaleProportionalByWidth(*ceiling, screenW());
    _wrapper_bottom->addChild(ceiling);

    auto railings = picture("barierki");
    MathUtils::scaleProportionalByWidth(*railings, screenW());
    railings->setY(screenH() - toPx(570) - railings->height());
    _wrapper_top->addChild(railings);
    auto railing = picture("barierka");
    MathUtils::scaleProportionalByWidth(*railing, ML::scaleValue(419));
    railing->setX(toPx(380));
    railing->setY(screenH() - toPx(1040));
    _wrapper_top->addChild(railing);
    showText(IntroTexts::SUMMONS);

    // The move is relative, by exactly one door width to the right, which uncovers the whole
    // opening.
    _timeline->tween(door, 0.5)->animateBy(engine::TweenProperty::X, door->width()).setDelay(9.0);
    later(9.0, [](Intro& i) { i.play("metal lever movement 01"); });
    later(10.0, [](Intro& i) { i.soldier_in(); });
}

// The clip's right edge starts 180 units from the screen's right edge, inside the doorway that
// layout_scene_2() built.
void Intro::soldier_in() {
    auto walk = clip("pilot/pilot-walk-left-", 6.f);
    walk->setX(screenW() - walk->width() - toPx(180));
    walk->setY(screenH() - toPx(870));
    _wrapper_middle->addChild(walk);
    play("footsteps walking reverb b slow 02");
    // The callback holds the clip weakly so that it doesn't keep it alive. If the clip is gone
    // when the move ends, soldier_stop() is skipped, and with it the captain's scene that it
    // schedules.
    std::weak_ptr<engine::MovieClip> w = walk;
    move(walk, 2.0, -toPx(300), 0.f, [w](Intro& i) {
        if (auto mc = w.lock())
            i.soldier_stop(mc);
    });
}

void Intro::soldier_stop(const std::shared_ptr<engine::MovieClip>& walk) {
    auto pilot = picture("pilot/pilot-stand-left");
    // pilot_go_out() finds the standing figure by this name, so the two must stay the same.
    pilot->setName("pilot");
    MathUtils::scaleProportionalByHeight(*pilot, ML::scaleValue(290));
    pilot->setX(walk->x());
    pilot->setY(walk->y());
    // The clip leaves the timeline before it leaves the display tree. The caller's locked pointer
    // keeps it alive until this method returns.
    _timeline->remove(walk.get());
    walk->removeFromParent(true);
    _wrapper_middle->addChild(pilot);
    removeText(_text, nullptr);
    later(2.0, [](Intro& i) { i.captain_talk(); });
}

// The text and icon go at 17 s and the pilot answers at 18 s, which leaves a second of quiet
// between the speakers.
void Intro::captain_talk() {
    auto text = showText(IntroTexts::CAPTAIN_ORDER);
    auto icon = showIcon(IntroTexts::CAPTAIN_ORDER);
    std::weak_ptr<engine::TextField> t = text;
    std::weak_ptr<engine::Image> c = icon;
    later(17.0, [t, c](Intro& i) { i.removeText(t.lock(), c.lock()); });
    play("intro_captain");
    later(18.0, [](Intro& i) { i.pilot_talk(); });
}

// Sets no timer to clear its text and icon; pilot_go_out() removes them when it starts 2 s later.
void Intro::pilot_talk() {
    showText(IntroTexts::PILOT_ANSWER);
    showIcon(IntroTexts::PILOT_ANSWER);
    play("intro_ill_do");
    later(2.0, [](Intro& i) { i.pilot_go_out(); });
}

void Intro::pilot_go_out() {
    auto standing = nodeIn(*_wrapper_middle, "pilot");
    auto walk = clip("pilot/pilot-walk-right-", 6.f);
    // Without a standing figure the walk starts where clip() left it, and the story still goes on.
    if (standing) {
        walk->setX(standing->x());
        walk->setY(standing->y());
        standing->removeFromParent(true);
    }
    _wrapper_middle->addChild(walk);
    play("footsteps walking reverb b slow 02", 1.f, 3);
    // The icon's pointer was not kept, so it is looked up by name; the cast gives null if nothing
    // fitting is found.
    removeText(_text, std::dynamic_pointer_cast<engine::Image>(nodeIn(*_wrapper_top, "icon")));
    // He stopped 300 units left of his entry point, so 600 to the right carries him 300 beyond it.
    // The end of this move, not a timer, starts the next scene.
    move(walk, 3.5, toPx(600), 0.f, [](Intro& i) { i.layout_scene_3(); });
}
