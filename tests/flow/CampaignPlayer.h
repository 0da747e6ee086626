#pragma once
// The test's hands on the whole program between levels: a finger on the engine (taps, drags,
// waiting), the galaxy shop, the shooter and the memory game played as a player would. Nothing
// of it is part of the game.

#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/memory/Slot.h"
#include "game/view/game/shooter/Shooter.h"
#include "game/view/game/shop/Shop.h"
#include "game/view/game/shop/ShopIcon.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/neptune/Level5.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "platform/ScrollList.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace campaign_test {

using ML = ModelLocator;

/// The first visible node named `name` below `node` (depth first), or nullptr.
inline engine::DisplayObject* find(engine::DisplayObject* node, const std::string& name) {
    if (!node || !node->visible())
        return nullptr;
    if (node->name() == name)
        return node;
    if (auto* c = node->asContainer())
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = find(c->getChildAt(i).get(), name))
                return hit;
    return nullptr;
}

template <class T> T* findKind(engine::DisplayObject* node) {
    if (!node)
        return nullptr;
    if (auto* hit = dynamic_cast<T*>(node))
        return hit;
    if (auto* c = node->asContainer())
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = findKind<T>(c->getChildAt(i).get()))
                return hit;
    return nullptr;
}

/// The program's engine with a finger: taps, drags and waiting for a condition.
class Player {
public:
    explicit Player(engine::Engine& engine) : _engine(engine) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            _engine.advanceFrame();
    }
    bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            _engine.advanceFrame();
        return done();
    }
    engine::DisplayObject* node(const std::string& name) { return find(_engine.root().get(), name); }
    template <class T> T* kind() { return findKind<T>(_engine.root().get()); }
    void tap(float x, float y) {
        _engine.queueTouch(1, engine::TouchPhase::Began, x, y);
        frames(1);
        _engine.queueTouch(1, engine::TouchPhase::Ended, x, y);
        frames(2);
    }
    void tapOn(const engine::DisplayObject& n) {
        const engine::Rect b = n.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    /// A finger laid on (x, y), moved `dx` to the side, held still until the glide has died
    /// away, then lifted: the list moves by `dx` and stays there.
    void drag(float x, float y, float dx) {
        _engine.queueTouch(1, engine::TouchPhase::Began, x, y);
        frames(1);
        _engine.queueTouch(1, engine::TouchPhase::Moved, x + dx, y);
        frames(12);
        _engine.queueTouch(1, engine::TouchPhase::Ended, x + dx, y);
        frames(2);
    }

private:
    engine::Engine& _engine;
};

/// In the galaxy shop: buys the first item the crystals pay for that is not owned (a bomb only
/// when nothing else is left), scrolling the list by finger to bring it into view, then leaves by
/// the exit (and through the bomb tip, the first time a bomb was bought). Returns the purchase.
inline std::string visitShop(Player& p) {
    EXPECT_TRUE(p.until([&] { return Game::SHOP && Game::SHOP->list(); }, 60)) << "the shop was not built";
    p.frames(30);
    auto* shop = Game::SHOP.get();
    auto* list = shop->list();
    const float W = static_cast<float>(ML::landscapeWidth);
    ShopIcon* pick = nullptr;
    for (bool bombs : {false, true})
        for (int i = 0; i < list->numItems() && !pick; ++i) {
            auto* item = static_cast<ShopIcon*>(list->itemAt(i).get());
            if (!item->isActive() && item->price() <= ML::crystals && (bombs || item->itemName() != "BOMB"))
                pick = item;
        }
    std::string bought;
    if (pick) {
        bought = pick->itemName();
        const int crystals = ML::crystals, price = pick->price();
        const engine::Rect area = list->getBounds(nullptr);
        for (int tries = 0; tries < 8; ++tries) {
            const engine::Rect b = pick->getBounds(nullptr);
            if (b.x >= 0.f && b.x + b.width <= W)
                break;
            const float off = b.x + b.width / 2 - W / 2;
            p.drag(W / 2, area.y + area.height / 2, -std::clamp(off, -W / 3, W / 3));
        }
        auto* touchArea = pick->getChildByName("touchArea").get();
        EXPECT_TRUE(touchArea) << bought;
        if (touchArea)
            p.tapOn(*touchArea); // may rebuild the list and release `pick`
        EXPECT_EQ(ML::crystals, crystals - price) << "the purchase of " << bought;
    }
    engine::DisplayObject* exit = p.node("exitButton");
    EXPECT_TRUE(exit) << "no exit in the shop";
    if (exit)
        p.tapOn(*exit);
    if (Game::state == ML::APP_STATE_TIP_HOW_TO_USE_BOMB) {
        EXPECT_TRUE(p.until([&] { return p.node("gotit-button") != nullptr; }, 600));
        if (auto* gotIt = p.node("gotit-button"))
            p.tapOn(*gotIt);
    }
    return bought;
}

/// In the shooter: shoots `kills` aliens, each on the half of the screen it shows on, then lets
/// the next one stand, which ends the game. Returns the kills.
inline int playShooter(Player& p, int kills) {
    Shooter* shooter = nullptr;
    EXPECT_TRUE(p.until([&] { return (shooter = p.kind<Shooter>()) != nullptr; }, 60))
        << "no shooter on the display";
    if (!shooter)
        return 0;
    while (shooter->kills() < kills && !shooter->isGameOver()) {
        const bool ready = p.until(
            [&] {
                return shooter->isGameOver() || (!shooter->isLocked() && !shooter->alienSide().empty() &&
                                                 shooter->alienOf(shooter->alienSide() == "left")->visible());
            },
            600);
        if (!ready || shooter->isGameOver())
            break;
        p.tap(shooter->alienSide() == "left" ? 100.f : 440.f, 600.f);
    }
    const int done = shooter->kills();
    EXPECT_TRUE(p.until([] { return Game::state != ML::APP_STATE_SHOOTER; }, 600))
        << "the shooter never ended";
    return done;
}

/// In the asteroids game: after its intro, steers to the free side of each coming row until
/// `points` are scored, then into the rock, which ends the game. Returns the points.
inline int playAsteroids(Player& p, int points) {
    Asteroids* game = nullptr;
    EXPECT_TRUE(p.until([&] { return (game = p.kind<Asteroids>()) != nullptr; }, 60))
        << "no asteroids game on the display";
    if (!game)
        return 0;
    p.frames(181);
    for (int moves = 0; game->score() < points && !game->isGameOver() && moves < 1000; ++moves) {
        auto next = game->rowAt(2);
        p.tap(next && next->id == 1 ? 440.f : 100.f, 600.f);
    }
    const int done = game->score();
    for (int moves = 0; !game->isGameOver() && moves < 100; ++moves) {
        auto next = game->rowAt(2);
        p.tap(next && next->id == 1 ? 100.f : 440.f, 600.f);
    }
    EXPECT_TRUE(p.until([] { return Game::state != ML::APP_STATE_ASTEROIDS; }, 600))
        << "the asteroids game never ended";
    return done;
}

/// In the memory game: opens every pair of each board, a card and then its twin, until the game
/// has ended (the third board won, or a board's time run out). Returns the boards won.
inline int playMemory(Player& p) {
    int won = 0;
    for (int board = 0; board < 3 && Game::state == ML::APP_STATE_MEMORY; ++board) {
        const bool dealt = p.until(
            [] {
                return Game::state != ML::APP_STATE_MEMORY ||
                       (Game::MEMORY && !Game::MEMORY->slots().empty());
            },
            60 * 20);
        if (!dealt || Game::state != ML::APP_STATE_MEMORY)
            break;
        p.frames(board == 0 ? 200 : 60);          // the intro, then each board's deal
        const auto cards = Game::MEMORY->slots(); // a copy: the last pair releases the board
        for (const auto& card : cards) {
            if (card->isMatched || Game::state != ML::APP_STATE_MEMORY)
                continue;
            const bool second = card->id.back() == '_';
            const std::string twin = second ? card->id.substr(0, card->id.size() - 1) : card->id + "_";
            for (const auto& other : cards)
                if (other->id == twin && !other->isMatched) {
                    p.tapOn(*card);
                    p.tapOn(*other);
                    p.frames(20);
                    break;
                }
        }
        if (std::all_of(cards.begin(), cards.end(), [](const auto& c) { return c->isMatched; }))
            ++won;
        // The board's crystal, then the next board (or the end of the game).
        p.until(
            [&] {
                return Game::state != ML::APP_STATE_MEMORY || !Game::MEMORY || Game::MEMORY->slots().empty();
            },
            60 * 40);
    }
    EXPECT_TRUE(p.until([] { return Game::state != ML::APP_STATE_MEMORY; }, 60 * 40))
        << "the memory game never ended";
    return won;
}

/// The fortress body while a shot can bring it down (the space-fortress battle, the fortress in
/// view and open), else nullptr: the pilot's first target in that battle.
inline const engine::DisplayObject* openFortressBody(AStage& stage) {
    auto* battle = dynamic_cast<neptune::Level5*>(&stage);
    if (!battle || battle->fortressDown() || !battle->body() || battle->body()->isFreeze ||
        !battle->fortressContainer() || !battle->fortressContainer()->visible() ||
        !battle->checkFortressVulnerability())
        return nullptr;
    return battle->body().get();
}

/// Starts the program on `engine` headless, on the saved store in `save`, with the shared
/// generator seeded with `seed` and no ads (an interstitial's card would cover the screens'
/// buttons), and waits for the main menu and half a second more.
inline void startSession(engine::Engine& engine, const std::filesystem::path& save, std::uint64_t seed) {
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = save;
    options.seed = seed;
    options.noAds = true;
    // Parts of the shell read the settings through the process-wide slot the program fills.
    platform::Settings::setCurrent(
        platform::Settings::load(std::filesystem::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    Player p(engine);
    ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 600));
    p.frames(30);
}

/// Main menu -> play -> the space map, opened on `planetState` -> a tap launches it -> the
/// control hint, if its scheme has one to show -> the planet.
inline void enterFromTheMap(engine::Engine& engine, const std::string& planetState) {
    Player p(engine);
    engine::DisplayObject* play = p.node("buttonPlay2");
    ASSERT_TRUE(play) << "no play button on the main menu";
    p.tapOn(*play);
    ASSERT_EQ(Game::state, ML::APP_STATE_SPACEMAP);
    auto* map = p.kind<SpaceMap>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->shownIndex(), SpaceMap::indexOf(planetState)) << "the map opens on " << planetState;
    p.frames(30);
    p.tap(270, 400);
    ASSERT_TRUE(p.until([] { return Game::state != ML::APP_STATE_SPACEMAP; }, 30))
        << "the tap launched nothing";
    EXPECT_TRUE(ML::fromSpaceMap);
    if (Game::state == ML::APP_STATE_CONTROL_HINT &&
        p.until([&] { return p.node("gotit-button") != nullptr; }, 120))
        p.tapOn(*p.node("gotit-button"));
    ASSERT_TRUE(p.until([&] { return Game::state == planetState; }, 600)) << "still in " << Game::state;
}

/// What a run went through between levels.
struct Visit {
    std::string state;      ///< the screen's state
    std::string afterLevel; ///< LEVEL_ID of the level played before it
    std::string bought;     ///< the shop's purchase ("" for none)
    int score = 0;          ///< the bonus game's result (the shooter's kills, the memory boards won)
};

struct PlanetRun {
    std::vector<std::string> levels; ///< LEVEL_ID of every level started, in order
    std::vector<Visit> visits;
    /// Levels that lead to the shop when the run can buy something, left straight for the next
    /// level, with the shop's readiness then.
    std::vector<std::pair<std::string, bool>> shopSkipped;
    int frames = 0;
};

/// A planet's campaign as the loop below plays it.
struct Campaign {
    std::string levelName;  ///< the planet's level ids start so: "Earth" ("Earth Level 2")
    std::string endState;   ///< the state its last level leads to (the next planet)
    std::string bonusState; ///< the bonus game behind its level 4
    std::function<int(Player&)> playBonus;
    std::string alsoEndsAt; ///< another state its last level may lead to first (an artifact's reveal)
    bool endsOnAsk = false; ///< the end counts once the run asks for it through the play field's
                            ///< links (the next planet may not be playable yet)
};

/// Plays from the current state until the planet's end (or the frame budget, or a game over);
/// the pilot flies every level, the shop and the planet's bonus game are played through as a
/// player would.
inline PlanetRun playToPlanetEnd(engine::Engine& engine, playfield::Autopilot& pilot, int budget,
                                 const Campaign& campaign) {
    Player p(engine);
    PlanetRun run;
    const std::string shopLevel2 = campaign.levelName + " Level 2",
                      shopLevel5 = campaign.levelName + " Level 5";
    std::weak_ptr<AStage> lastStage; // weak: a new level may reuse the old one's address
    for (; run.frames < budget; ++run.frames) {
        pilot.step();
        engine.advanceFrame();
        if (Game::STAGE && Game::STAGE->isStarted() &&
            (lastStage.expired() || lastStage.lock() != Game::STAGE)) {
            lastStage = Game::STAGE;
            if (!run.levels.empty()) {
                const std::string& before = run.levels.back();
                const bool viaShop = !run.visits.empty() && run.visits.back().state == ML::APP_STATE_SHOP &&
                                     run.visits.back().afterLevel == before;
                if ((before == shopLevel2 || before == shopLevel5) && !viaShop)
                    run.shopSkipped.emplace_back(before, ML::isShopReady());
            }
            run.levels.push_back(AStage::LEVEL_ID);
        }
        const std::string state = Game::state;
        auto ends = [&campaign](const std::string& s) {
            return s == campaign.endState || s == ML::APP_STATE_GAME_OVER ||
                   (!campaign.alsoEndsAt.empty() && s == campaign.alsoEndsAt);
        };
        if (ends(state) || (campaign.endsOnAsk && ends(PlayFieldLinks::calls().lastState)))
            break;
        const std::string after = run.levels.empty() ? "" : run.levels.back();
        if (state == ML::APP_STATE_SHOP) {
            run.visits.push_back({state, after, visitShop(p), 0});
        } else if (state == campaign.bonusState) {
            run.visits.push_back({state, after, "", campaign.playBonus(p)});
        } else if (state == ML::APP_STATE_SHOOTER || state == ML::APP_STATE_ASTEROIDS ||
                   state == ML::APP_STATE_MEMORY) {
            ADD_FAILURE() << campaign.levelName << " leads to " << campaign.bonusState << ", not to "
                          << state;
            break;
        }
    }
    return run;
}

} // namespace campaign_test
