#pragma once
// The backdrop on the play-field harness: one engine with null backends, the global art, the
// controls and counters, and the harness's test level as the stage a level scene starts.

#include "support/SoundCount.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/game/Background.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace scenery_test {

using ML = ModelLocator;

/// One sound the null audio backend was asked to play.
using Played = support::PlayedSound;

class Scenery : public ::testing::Test {
protected:
    playfield::Harness& h = playfield::Harness::get();
    std::shared_ptr<Background> bg;

    void SetUp() override {
        restoreWorld();
        h.endLevel();
        h.freshRunModel();
        AssetModel::musicChannel.reset();
        bg = std::make_shared<Background>();
        root().addChildAt(bg, 0);
        Game::BACKGROUND = bg;
        playedBefore = audio().plays().size();
    }
    void TearDown() override {
        h.engine().juggler().remove(bg.get());
        h.engine().juggler().removeTweens(bg->ship().get());
        h.engine().juggler().removeTweens(bg->layer1().get());
        h.engine().juggler().removeTweens(bg->layer2().get());
        bg->garbagePlanets();
        bg->removeFromParent(true);
        Game::BACKGROUND.reset();
        h.endLevel();
    }

    /// Other test worlds of this program close the store and drop the global art when they go:
    /// bring back the harness's.
    void restoreWorld() {
        if (!SharedObjectModel::isOpen())
            SharedObjectModel::open(playfield::Harness::saveFolder());
        if (!Game::CONTROL)
            PlayFieldLinks::setControl(h.control());
        if (s_art != AssetModel::aManager || !s_art) {
            auto& e = h.engine();
            s_art = std::make_shared<engine::AssetManager>(e.renderBackend(), e.audioBackend(), 1.f,
                                                           OSTREVANE_INSTALL_DIR, e.frameTasks());
            s_art->setMissingNames(engine::AssetManager::MissingNames::Placeholder);
            s_art->enqueue("textures-global/1x");
            s_art->enqueue("audio");
            bool done = false;
            s_art->loadQueue([&done](double r) { done = r >= 1.0; });
            for (int i = 0; i < 1000 && !done; ++i)
                e.frameTasks().run();
            AssetModel::aManager = s_art;
            AssetModel::initializeFontTexture();
            AssetModel::initializeMinecraftiaTexture();
        }
    }
    inline static std::shared_ptr<engine::AssetManager> s_art;

    engine::DisplayObjectContainer& root() { return *h.engine().root()->asContainer(); }
    engine::NullAudioBackend& audio() {
        return dynamic_cast<engine::NullAudioBackend&>(*h.engine().audioBackend());
    }
    /// The sounds played since the test began (or since `mark`).
    std::vector<Played> played() { return support::soundsPlayed(audio(), playedBefore); }
    void mark() { playedBefore = audio().plays().size(); }
    bool playedSound(const std::string& name) {
        for (const auto& p : played())
            if (p.name == name)
                return true;
        return false;
    }
    /// A fresh level, made but not started, as the current stage.
    std::shared_ptr<AStage> newStage() {
        auto level = h.newLevel(1, false);
        ML::isPlaying = false;
        return level;
    }
    void seconds(double s) { h.seconds(s); }
    bool registered() { return h.engine().juggler().contains(bg.get()); }
    static float units(double u) { return static_cast<float>(ML::scaleValue(u)); }
    /// The change of a texture coordinate over one frame, taken the short way round.
    static double stepOf(double before, double after) {
        double d = after - before;
        if (d > 0.5)
            d -= 1.0;
        if (d < -0.5)
            d += 1.0;
        return d;
    }

    std::size_t playedBefore = 0;
};

} // namespace scenery_test
