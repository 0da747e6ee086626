#pragma once
// The space fortress's pieces on the play-field harness: the Neptune art loaded, and a stage
// that records what the pieces save, holding the piece under test in squadron 1.

#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include "support/playfield/PlayfieldHarness.h"

#include "game/view/game/PlayFieldLinks.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fortress_piece_test {

using planet_test::units;

/// A play field that keeps every state a fortress piece reports, in order.
class SaveLog : public playfield::TestLevel {
public:
    SaveLog() : playfield::TestLevel(0) {}
    void saveFortressArmorState(const std::string& column, const std::string& state) override {
        saves.emplace_back(column, state);
    }
    void saveMagneticFieldState(const std::string& segment, const std::string& state) override {
        saves.emplace_back(segment, state);
    }
    std::vector<std::pair<std::string, std::string>> saves;
};

class FortressPieceTest : public neptune_test::NeptuneTest {
protected:
    /// A recording stage as the current one, started.
    std::shared_ptr<SaveLog> saveLog() {
        h().endLevel();
        auto level = AStage::create<SaveLog>();
        PlayFieldLinks::setStage(level);
        level->start(); // its schedulers run
        return level;
    }

    /// `piece` shown as `look`, in play under `name` in the stage's squadron 1.
    template <class P>
    void place(AStage& stage, const std::shared_ptr<P>& piece, const std::string& look,
               const std::string& name) {
        piece->freeze();
        piece->unfreezePoint = {units(200), units(200)};
        piece->setName(name);
        piece->showState(look);
        piece->unfreeze();
        stage.wrapperMiddle->addChild(piece);
        stage.enemiesCollection_squadron_1.push_back(piece);
    }

    static bool inSquadron1(const AStage& stage, const AEnemy* piece) {
        for (const auto& e : stage.enemiesCollection_squadron_1)
            if (e.get() == piece)
                return true;
        return false;
    }
};

} // namespace fortress_piece_test
