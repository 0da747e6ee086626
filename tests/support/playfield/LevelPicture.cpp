/*
 * Draws the current stage once and holds that single picture against the live display objects,
 * with no frame advanced in between, so the bounds read from the objects belong to the moment
 * drawn. Enemies and bullets pass the same shown test first; what fails it is skipped, not
 * reported.
 */
#include "support/playfield/LevelPicture.h"

#include "support/Pictures.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/PoolObject.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"

#include <gtest/gtest.h>

namespace playfield {

void expectDrawn(const std::string& name, int atLeast) {
    SCOPED_TRACE(name);
    Harness& h = Harness::get();
    auto stage = PlayFieldLinks::stage();
    // Leaves only this function; the calling test goes on after the recorded failure.
    ASSERT_TRUE(stage) << "no stage to draw";
    const engine::PixelImage picture = h.picture();
    Harness::savePicture(picture, name);
    const std::uint32_t bg = h.background();
    const float w = static_cast<float>(picture.width), ht = static_cast<float>(picture.height);
    const engine::Rect screen(0.f, 0.f, w, ht);
    // Shown: not parked, visible and not transparent up to the stage, and at least half of its
    // bounds on the picture and inside its ancestors' clips (a sliver at an edge may be padding).
    auto onScreen = [&](const PoolObject& o) {
        if (o.isFreeze)
            return false;
        for (const engine::DisplayObject* n = &o; n; n = n->parent())
            if (!n->visible() || n->alpha() <= 0.f)
                return false;
        const engine::Rect b = o.getBounds(nullptr);
        const engine::Rect part = support::shownPart(o);
        if (b.isEmpty() || part.isEmpty() || !part.intersects(screen))
            return false;
        const engine::Rect seen = part.intersection(screen);
        // Of a 100 x 40 object, 60 columns on the picture give 2400 against 2000 and it counts; 40
        // columns give 1600 and it is skipped.
        return seen.width * seen.height >= 0.5f * b.width * b.height;
    };
    int shown = 0;
    for (int squadron = 1; squadron <= 3; ++squadron)
        for (const auto& e : stage->squadronList(squadron)) {
            if (e && onScreen(*e)) {
                ++shown;
                EXPECT_TRUE(support::drawnAt(picture, *e, bg, 0.03)) << "look " << e->state;
            }
        }
    // Without this floor a stage whose enemies are all parked or off the screen would pass with
    // nothing checked. Bullets have no floor.
    EXPECT_GE(shown, atLeast) << "enemies on the screen";
    for (const auto& b : stage->bulletSpawner->collection)
        if (b && onScreen(*b)) {
            EXPECT_TRUE(support::drawnAt(picture, *b, bg, 0.1)) << "a bullet";
        }
}

} // namespace playfield
