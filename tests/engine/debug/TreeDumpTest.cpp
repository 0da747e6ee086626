/*
 * Builds small display trees, dumps them to JSON and checks the resulting list of objects. The
 * list runs parent before children, leaves out hidden subtrees and gives each object its depth,
 * bounds, touchability and class. The dump can also be widened by registered extensions, which
 * write into the same JSON until they are removed by their id.
 */
#include "engine/debug/TreeDump.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include "engine/assets/AssetFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the sprite, so the dump has to tell the engine type, Sprite, from the actual
// class, Button.
struct Button : engine::Sprite {};

/// One class that plays a named role, as a planet's stage controller does.
struct Role : engine::Sprite {
    std::string role;
    // Returns an empty string while no role is set, which makes the dump fall back to the type's
    // name.
    std::string dumpClass() const override { return role; }
};

TEST(TreeDumpTest, ListsVisibleObjectsWithTexturesBoundsAndTouchability) {
    auto backend = std::make_shared<enginetest::CountingRenderBackend>();
    std::vector<std::uint8_t> px(8 * 8 * 4, 255);
    auto page = engine::Texture::fromPixels(backend, 8, 8, px.data());
    auto ship = engine::Texture::subTexture(page, engine::Rect(0, 0, 4, 4));
    ship->setName("ship/ship-1");

    auto stage = std::make_shared<engine::Stage>(540.f, 960.f);
    auto root = std::make_shared<engine::Sprite>();
    root->setName("root");
    stage->addChild(root);
    auto button = std::make_shared<Button>();
    button->setName("play");
    button->setX(100);
    button->setY(200);
    root->addChild(button);
    auto image = std::make_shared<engine::Image>(ship);
    image->setScale(2.f);
    button->addChild(image);
    auto hidden = std::make_shared<engine::Sprite>();
    // Takes the quad inside out of the dump too, although that quad is itself visible.
    hidden->setVisible(false);
    hidden->addChild(std::make_shared<engine::Quad>(10.f, 10.f));
    root->addChild(hidden);
    auto blocked = std::make_shared<engine::Sprite>();
    blocked->setTouchable(false);
    auto hitBox = std::make_shared<engine::Quad>(5.f, 5.f);
    hitBox->setName("hitbox");
    // Zero alpha does not count as hidden: the hit box must still be listed, with its alpha shown.
    hitBox->setAlpha(0.f);
    blocked->addChild(hitBox);
    root->addChild(blocked);

    auto label = std::make_shared<engine::TextField>(100.f, 20.f, "SCORE 3000", "Minecraftia");
    label->setName("score");
    root->addChild(label);

    int calls = 0;
    // The extension captures locals by reference, so it has to be removed before the test ends.
    // The second dump proves the removal, as the call count stays at 1.
    const int id = engine::TreeDump::addExtension([&](nlohmann::json& j) {
        ++calls;
        j["application"] = {{"state", "MAIN_MENU"}};
    });
    const nlohmann::json j = engine::TreeDump::dump(*stage, 60);
    engine::TreeDump::removeExtension(id);
    engine::TreeDump::dump(*stage, 61);
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(j["frame"], 60);
    EXPECT_EQ(j["application"]["state"], "MAIN_MENU");
    const auto& objects = j["objects"];
    ASSERT_EQ(objects.size(), 7u) << j.dump(2); // stage, root, play, image, blocked, hitbox, score
    EXPECT_EQ(objects[0]["type"], "Stage");
    EXPECT_EQ(objects[2]["name"], "play");
    EXPECT_EQ(objects[2]["type"], "Sprite");
    EXPECT_NE(objects[2]["class"].get<std::string>().find("Button"), std::string::npos);
    EXPECT_EQ(objects[3]["type"], "Image");
    EXPECT_EQ(objects[3]["texture"], "ship/ship-1");
    // Depth counts from the stage at 0: root is 1, play is 2 and the image is 3.
    EXPECT_EQ(objects[3]["depth"], 3);
    // The image sits at its button's corner, (100, 200), and its 4 x 4 part of the page drawn at
    // scale 2 measures 8 x 8.
    EXPECT_EQ(objects[3]["bounds"], nlohmann::json({100.0, 200.0, 8.0, 8.0}));
    EXPECT_EQ(objects[3]["touchable"], true);
    EXPECT_EQ(objects[5]["name"], "hitbox");
    EXPECT_EQ(objects[5]["alpha"], 0.0);
    EXPECT_EQ(objects[5]["touchable"], false) << "an untouchable parent makes the subtree untouchable";
    EXPECT_EQ(objects[6]["type"], "TextField");
    EXPECT_EQ(objects[6]["text"], "SCORE 3000");
}

TEST(TreeDumpTest, NamesEachNodeByItsOwnDumpClassElseItsType) {
    auto stage = std::make_shared<engine::Stage>(540.f, 960.f);
    auto earth = std::make_shared<Role>();
    earth->role = "EarthStagesController";
    stage->addChild(earth);
    auto unnamed = std::make_shared<Role>(); // no role given: the type's name
    stage->addChild(unnamed);
    const auto objects = engine::TreeDump::dump(*stage, 1)["objects"];
    ASSERT_EQ(objects.size(), 3u) << objects.dump(2);
    EXPECT_EQ(objects[0]["class"], "engine::Stage");
    EXPECT_EQ(objects[1]["class"], "EarthStagesController");
    // Only part of the name is compared, because compilers write out a type in an unnamed
    // namespace differently.
    EXPECT_NE(objects[2]["class"].get<std::string>().find("Role"), std::string::npos) << objects[2];
}

} // namespace
