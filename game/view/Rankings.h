#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "platform/LeaderboardEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class Image;
class TextField;
} // namespace engine

/// The ten best entries of the campaign and the endless leaderboards, campaign above and endless
/// below, with a more-button beside each that opens the service's own view of it. The endless
/// list is asked for only once the campaign list has arrived. Names are outside input: drawn as
/// text only, cleaned, cut short and upper-cased.
class Rankings : public engine::Sprite, public IGarbage {
public:
    static constexpr std::size_t ROWS = 10;

    Rankings();
    ~Rankings() override;
    void garbage() override;

    void onScoresLoaded(const platform::LeaderboardScores& scores);
    void onScoresEndlessLoaded(const platform::LeaderboardScores& scores);
    void onCampaignButtonClick();
    void onEndlessButtonClick();

    /// The rows shown (rank, name, score texts), for tests and the state dump.
    struct Row {
        std::string rank, name, score;
        float rankX = 0, nameX = 0, scoreRight = 0; ///< where the columns stand, in pixels
    };
    std::vector<Row> campaignRows() const;
    std::vector<Row> endlessRows() const;

private:
    void build();
    void fill(std::shared_ptr<engine::Sprite>& list, const engine::TextField& label,
              const platform::LeaderboardScores& scores);
    static std::vector<Row> rowsOf(const std::shared_ptr<engine::Sprite>& list);
    void leaveScoreEvents();

    bool _built = false;
    std::shared_ptr<engine::TextField> _labelCampaign, _labelEndless;
    std::shared_ptr<engine::Sprite> _listCampaign, _listEndless;
    std::shared_ptr<engine::Image> _moreCampaign, _moreEndless;
    std::uint64_t _campaignListener = 0, _endlessListener = 0, _failedListener = 0;
};
