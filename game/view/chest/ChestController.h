#pragma once

#include "game/util/ScreenAnimations.h"
#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DelayedCall;
class Image;
class TextField;
} // namespace engine
namespace platform {
class ScrollList;
}
class ChestIcon;
class Card;

/// The chest widget, one for the whole run of the application (`Game::CHEST`, top layer): the
/// main menu's chest row, the opening of a tapped chest with its loot roll and payout, and the
/// first steps of the first-card tutorial. One opening runs at a time. Its loot is saved in the
/// same step that removes the chest's record, so a chest is never lost without its contents.
class ChestController : public engine::Sprite, public IGarbage {
public:
    /// Coins paid for a sold card.
    static constexpr int SELL_COMMON_CARD = 100;
    static constexpr int SELL_RARE_CARD = 200;
    static constexpr int SELL_EPIC_CARD = 1000;

    /// Where an opening is: none, the chest flying to the centre, waiting for its tap, the result.
    enum class Phase { None, Flying, Waiting, Result };

    ChestController();
    ~ChestController() override;

    /// Rebuilds the chest row from the saved chests (newest first) and awards the first chest.
    void setToMainMenu();
    /// Starts the opening of a chest of the row (the chest's tap); ignored while one runs.
    void initChestOpen(std::shared_ptr<ChestIcon> chest);
    /// A chest of the row can be opened now: the row is there and no opening runs.
    bool canOpen() const { return _phase == Phase::None && _scrollContainer != nullptr; }
    void garbage() override;

    // What tests and the state dump look at.
    Phase phase() const { return _phase; }
    platform::ScrollList* row() const { return _scrollContainer.get(); }
    const std::optional<std::string>& cardToAward() const { return _cardToAward; }
    bool cardWasSold() const { return _cardWasSold; }

private:
    friend class ChestControllerTestAccess;
    // the row, the opening and the tutorial (ChestController.cpp)
    void start_htp_first_chest_first_card_step_1();
    void start_htp_first_chest_first_card_step_2();
    void onChestArrived();
    void onOpenChest();
    void showHand(float x, float y);
    void removeHand();
    void releaseRow();
    // the loot and its payout (ChestLoot.cpp)
    void rollSilverLoot();
    void rollCardLoot();
    void give_singleplayer_card(const std::string& rarity);
    void onSellButton();
    void give_coins(int n);
    void after_chest_opened();
    void scheduleEnd(double seconds);
    /// Takes away everything the opening shows (pooled coins are parked, not disposed).
    void clearResult();
    void cancelEnd();

    std::shared_ptr<platform::ScrollList> _scrollContainer;
    std::optional<std::string> _cardToAward;
    bool _cardWasSold = false;

    Phase _phase = Phase::None;
    std::shared_ptr<ChestIcon> _openingChest;
    bool _cardWasNew = false; ///< the drawn card was added to the collection by this opening
    int _salePrice = 0;
    std::shared_ptr<engine::DelayedCall> _end;
    std::shared_ptr<engine::Image> _hand;
    std::shared_ptr<engine::TextField> _tapToOpen;
    std::shared_ptr<engine::Image> _sellButton;
    std::vector<std::shared_ptr<engine::DisplayObject>> _result; ///< what the opening shows
    ScreenAnimations _animations;
};
