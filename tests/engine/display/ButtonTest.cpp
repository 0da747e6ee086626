// Buttons: trigger on a touch that ends on them, press feedback, drag-away and disabling.
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Places a 100 x 40 button at (100, 100), so it covers x 100 to 200 and y 100 to 140; (150, 120)
// is its centre. The textures have no backend and no pixels, since only their size and identity
// matter here.
class ButtonFixture : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400.f, 400.f);
    std::shared_ptr<Texture> up = Texture::fromPixels(nullptr, 100, 40, nullptr);
    std::shared_ptr<Texture> down = Texture::fromPixels(nullptr, 100, 40, nullptr);
    std::shared_ptr<Button> button = std::make_shared<Button>(up, "PLAY", down);
    int triggered = 0;

    void SetUp() override {
        button->setX(100.f);
        button->setY(100.f);
        stage->addChild(button);
        // Listening on the stage also shows that the event bubbles up from the button. The capture
        // is a raw pointer because a shared one would keep the button alive and break the test
        // that expects it to be destroyed.
        stage->addEventListener(Event::TRIGGERED, [this, raw = button.get()](Event& e) {
            EXPECT_EQ(e.target(), raw);
            ++triggered;
        });
    }
};

} // namespace

TEST_F(ButtonFixture, TriggersWhenATouchEndsOnIt) {
    stage->processTouch(1, TouchPhase::Began, Point{150.f, 120.f});
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(button->image()->texture(), down);
    // Child 0 holds the button's contents, which shrink while it is pressed and return to full
    // size on release.
    EXPECT_LT(button->getChildAt(0)->scaleX(), 1.f);
    EXPECT_EQ(triggered, 0) << "nothing happens on the way down";
    stage->processTouch(1, TouchPhase::Moved, Point{160.f, 125.f});
    stage->processTouch(1, TouchPhase::Ended, Point{160.f, 125.f});
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(button->image()->texture(), up);
    EXPECT_FLOAT_EQ(button->getChildAt(0)->scaleX(), 1.f);
    EXPECT_EQ(button->text(), "PLAY");
}

TEST_F(ButtonFixture, EndingOffTheButtonOrDraggingAwayDoesNotTrigger) {
    stage->processTouch(1, TouchPhase::Began, Point{150.f, 120.f});
    stage->processTouch(1, TouchPhase::Ended, Point{210.f, 120.f}); // just right of it
    EXPECT_EQ(triggered, 0);

    stage->processTouch(2, TouchPhase::Began, Point{150.f, 120.f});
    // Letting go is final for this touch: coming back to the centre and ending there must not
    // press the button again.
    stage->processTouch(2, TouchPhase::Moved, Point{150.f, 300.f}); // far away: lets go
    EXPECT_FALSE(button->isDown());
    stage->processTouch(2, TouchPhase::Moved, Point{150.f, 120.f});
    stage->processTouch(2, TouchPhase::Ended, Point{150.f, 120.f});
    EXPECT_EQ(triggered, 0);

    stage->processTouch(3, TouchPhase::Began, Point{10.f, 10.f}); // began elsewhere
    stage->processTouch(3, TouchPhase::Ended, Point{150.f, 120.f});
    EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonFixture, DisabledButtonsIgnoreTouchesAndHandlersMayDisposeThem) {
    button->setEnabled(false);
    stage->processTouch(1, TouchPhase::Began, Point{150.f, 120.f});
    stage->processTouch(1, TouchPhase::Ended, Point{150.f, 120.f});
    EXPECT_EQ(triggered, 0);
    button->setEnabled(true);

    // A weak pointer watches the button without owning it, so it can tell whether the last owner
    // is gone.
    std::weak_ptr<Button> watch = button;
    button->addEventListener(Event::TRIGGERED, [this](Event&) {
        // Drops both owners, the stage and the fixture, while the button is still dispatching its
        // own event. The removal comes first because the reset leaves the pointer null.
        button->removeFromParent(true);
        button.reset();
    });
    stage->processTouch(2, TouchPhase::Began, Point{150.f, 120.f});
    stage->processTouch(2, TouchPhase::Ended, Point{150.f, 120.f});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage->numChildren(), 0);
}
