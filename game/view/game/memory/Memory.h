#pragma once

#include "game/view/game/ABonusGame.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Juggler;
class Quad;
} // namespace engine

namespace memory {
class Slot;
}

/// The memory bonus game: three boards of 6, 12 and 18 face-down cards, each within its own
/// countdown. Tapping the twin of the card opened just before makes a pair, which leaves the
/// board. Each board won pays a crystal; the third also a life, a silver chest and the
/// achievement, after which the flow always returns to the planet. A time-out ends the game.
class Memory : public ABonusGame {
public:
    static const std::shared_ptr<engine::Juggler> MEMORY_JUGGLER;

    inline static const std::string ID_ZODIAC_1 = "ID_ZODIAC_1";
    inline static const std::string ID_ZODIAC_2 = "ID_ZODIAC_2";
    inline static const std::string ID_ZODIAC_3 = "ID_ZODIAC_3";
    inline static const std::string ID_ZODIAC_4 = "ID_ZODIAC_4";
    inline static const std::string ID_ZODIAC_5 = "ID_ZODIAC_5";
    inline static const std::string ID_ZODIAC_6 = "ID_ZODIAC_6";
    inline static const std::string ID_ZODIAC_7 = "ID_ZODIAC_7";
    inline static const std::string ID_ZODIAC_8 = "ID_ZODIAC_8";
    inline static const std::string ID_ZODIAC_9 = "ID_ZODIAC_9";
    inline static const std::string ID_ZODIAC_1_ = "ID_ZODIAC_1_";
    inline static const std::string ID_ZODIAC_2_ = "ID_ZODIAC_2_";
    inline static const std::string ID_ZODIAC_3_ = "ID_ZODIAC_3_";
    inline static const std::string ID_ZODIAC_4_ = "ID_ZODIAC_4_";
    inline static const std::string ID_ZODIAC_5_ = "ID_ZODIAC_5_";
    inline static const std::string ID_ZODIAC_6_ = "ID_ZODIAC_6_";
    inline static const std::string ID_ZODIAC_7_ = "ID_ZODIAC_7_";
    inline static const std::string ID_ZODIAC_8_ = "ID_ZODIAC_8_";
    inline static const std::string ID_ZODIAC_9_ = "ID_ZODIAC_9_";

    /// Board countdowns in seconds, boards 1 to 3.
    static constexpr double BOARD_SECONDS[3] = {7.0, 18.0, 35.0};
    /// Seconds between a pair's tap and its count.
    static constexpr double SUCCESS_DELAY = 0.2;
    /// Cards in one column of the grid.
    static constexpr int COLUMN_CARDS = 6;

    Memory();

    /// A card reports that a touch ended on its back.
    void onSlotOpen(const std::shared_ptr<memory::Slot>& slot);
    /// Closes every card of the board in play (cards of pairs found excepted).
    void closeAllSlots();

    // Read by tests and the state dump.
    int currentLevel() const { return _currentLevel; }
    int successCount() const { return _successCount; }
    const std::vector<std::shared_ptr<memory::Slot>>& slots() const { return _slots; }
    std::shared_ptr<memory::Slot> lastOpen() const { return _lastOpen; }
    std::shared_ptr<engine::Sprite> grid() const { return _grid; }
    float gaugeWidth() const;
    float gaugeFullWidth() const;
    /// The tops of the track and the gauge, in pixels.
    float timeBarTop() const;

protected:
    void buildIntro() override;
    void start() override;
    void giveCrystal() override;
    void hideCrystal() override;
    void garbageGame() override;

private:
    void initTime(double seconds);
    void init_1();
    void init_2();
    void init_3();
    void deal(int board);
    void success(const std::shared_ptr<memory::Slot>& first, const std::shared_ptr<memory::Slot>& second);
    void gameOver();
    void onComplete();
    void releaseCards();
    static int pairsOf(int board);

    int _currentLevel = 1;
    int _successCount = 0;
    std::shared_ptr<memory::Slot> _lastOpen;
    std::vector<std::string> _slotsIds;
    std::vector<std::shared_ptr<memory::Slot>> _slots;

    std::shared_ptr<engine::Quad> _track, _gauge;
    std::shared_ptr<engine::Sprite> _grid;
};
