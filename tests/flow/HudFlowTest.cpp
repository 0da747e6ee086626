// The HUD of a level as the state dump shows it: the counters' icons and digits, the stage's row
// (armour, jackpot, bonus count, bomb and bomb count), the weapon gear and the planet name, with
// the text of every field taken by its drawn glyphs. None may cover another, with the first
// values of a run or with the widest ones a run can show.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/debug/TreeDump.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/text/TextField.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;

namespace {

// One HUD piece as a left-top corner with a width and height. `what` is only the label that
// failure messages print.
struct Box {
    std::string what;
    float x, y, w, h;
};

// The comparisons are strict, so boxes that merely share an edge do not overlap: one from x 0 with
// width 10 and one from x 10 pass, since 10 < 10 is false.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// `r` must be an array in the order x, y, width, height; a null has to be filtered out by the
// caller.
Box boxOf(const std::string& what, const nlohmann::json& r) {
    return Box{what, r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

/// The HUD's pieces in a dump: pictures by their bounds, texts by their drawn glyphs.
std::vector<Box> hudOf(const nlohmann::json& dump) {
    std::vector<Box> out;
    // The counter whose subtree is being walked, with its depth; -1 means outside any counter.
    // This relies on the dump listing a parent directly before its descendants.
    std::string counter;
    int counterDepth = -1;
    for (const auto& o : dump["objects"]) {
        const int depth = o["depth"].get<int>();
        const std::string cls = o["class"].get<std::string>();
        const std::string name = o["name"].get<std::string>();
        // An object no deeper than the counter is outside its subtree. With a counter at depth 3,
        // objects at depth 4 belong to it and the next one at depth 3 ends it.
        if (depth <= counterDepth)
            counterDepth = -1;
        // The counter sprite only lends its name to the labels. Its own box is left out, because
        // it would enclose its icon and digits and count as covering them.
        if (cls.find("Counter") != std::string::npos && o["type"] == "Sprite") {
            counter = cls;
            counterDepth = depth;
            continue;
        }
        // `rfind` with position 0 tests for a prefix. `contains` must come first, as not every
        // object has a texture and a const lookup needs the key to exist.
        const bool gear = o.contains("texture") && o["texture"].get<std::string>().rfind("icon-", 0) == 0;
        const bool piece = name.rfind("hud", 0) == 0 || name == "planetName" || gear;
        if (!piece)
            continue;
        const std::string what = (counterDepth >= 0 ? counter + " " : std::string()) + name +
                                 (o.contains("text") ? " \"" + o["text"].get<std::string>() + "\"" : "") +
                                 (gear ? " " + o["texture"].get<std::string>() : "");
        if (o["type"] == "TextField") {
            // A field with null text bounds has no box to compare, so it is left out.
            if (!o["textBounds"].is_null())
                out.push_back(boxOf(what, o["textBounds"]));
        } else {
            out.push_back(boxOf(what, o["bounds"]));
        }
    }
    return out;
}

// Compares each pair once, 66 pairs for 12 boxes, and goes on after a failure so that one run
// reports every clash. Only the left and right screen edges are checked, the right one with half a
// pixel of tolerance.
void expectNoOverlap(const std::vector<Box>& hud, float screenW) {
    for (std::size_t i = 0; i < hud.size(); ++i) {
        EXPECT_GE(hud[i].x, 0.f) << hud[i].what << " sticks out left";
        EXPECT_LE(hud[i].x + hud[i].w, screenW + 0.5f) << hud[i].what << " sticks out right";
        for (std::size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_FALSE(overlap(hud[i], hud[j]))
                << hud[i].what << " [" << hud[i].x << ", " << hud[i].y << ", " << hud[i].w << ", " << hud[i].h
                << "] covers " << hud[j].what << " [" << hud[j].x << ", " << hud[j].y << ", " << hud[j].w
                << ", " << hud[j].h << "]";
    }
}

// A failed assertion here leaves only this helper; the calling test carries on, already marked as
// failed.
void setText(engine::DisplayObject* node, const std::string& text) {
    ASSERT_TRUE(node);
    auto* field = dynamic_cast<engine::TextField*>(node);
    ASSERT_TRUE(field);
    field->setText(text);
}

} // namespace

TEST(HudFlow, NothingInALevelsHudCoversAnythingElse) {
    const support::TempDir saveFolder("ostrevane-hud-flow");
    SharedObjectModel::open(saveFolder.path());
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::close();
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = saveFolder.path();
    options.seed = 1;
    options.noAds = true;
    platform::Settings::setCurrent(
        platform::Settings::load(fs::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    campaign_test::Player p(engine);
    ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 600));
    p.frames(30);
    // Enters Earth directly, without the menu button or the space map, then allows up to 1200
    // frames for the stage to start.
    Game::setState(ML::APP_STATE_EARTH);
    ASSERT_TRUE(p.until([] { return Game::STAGE && Game::STAGE->isStarted(); }, 60 * 20))
        << "no level started; in " << Game::state;
    p.frames(120);
    ASSERT_TRUE(p.node("planetName")) << "the planet's name is shown in play";
    ASSERT_TRUE(p.node("hudBomb"));

    {
        SCOPED_TRACE("the first values of a run");
        const auto hud = hudOf(engine::TreeDump::dump(engine.stage(), 1));
        // Eight counter pieces plus at least four others. Without this lower bound an empty list
        // would pass the overlap check unnoticed.
        EXPECT_GE(hud.size(), 12u) << "four counters of two pieces, the stage's row and the name";
        expectNoOverlap(hud, 540.f);
    }
    {
        SCOPED_TRACE("the widest values");
        // The model is changed first, then each counter is told to redraw from it. No frame runs
        // before the dump, so play cannot replace these values.
        ML::score = 999999;
        ML::lives = 9;
        ML::crystals = 999;
        ML::coins = 99999;
        Game::SCORE_COUNTER->updateValue();
        Game::SHIPS_COUNTER->updateValue();
        Game::CRYSTALS_COUNTER->updateValue();
        Game::COINS_COUNTER->updateValue();
        // These three texts are written straight into their fields, bypassing the game's own
        // values.
        setText(p.node("hudBombCount"), "99");
        setText(p.node("hudBonusCount"), "30");
        setText(p.node("planetName"), "MOTHERSHIP");
        expectNoOverlap(hudOf(engine::TreeDump::dump(engine.stage(), 2)), 540.f);
    }
    // Ends the session while the engine and the save folder, both locals of this test, still
    // exist.
    MainSession::stop();
}
