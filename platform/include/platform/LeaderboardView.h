#pragma once

#include "platform/LeaderboardEntry.h"

#include <engine/display/DisplayObjectContainer.h>
#include <engine/display/Quad.h>

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// The games service's own view of a leaderboard: a full-screen panel listing ranks, names and
/// scores (the signed-in player's row marked). A tap anywhere or the back key closes it.
class LeaderboardView : public engine::Sprite {
public:
    /// Rows listed from the top; the player's row is added below them when it lies further down.
    static constexpr std::size_t kRows = 10;

    LeaderboardView(float width, float height);
    void setScreenSize(float width, float height);

    /// Shows `scores` under `title`, marking the rows of `playerId`.
    void show(const LeaderboardScores& scores, const std::string& title, const std::string& playerId);
    void close();
    bool isOpen() const { return visible(); }
    /// The rows as listed, for tests and dumps: "rank name score".
    const std::vector<std::string>& rowTexts() const { return _rowTexts; }

private:
    void addText(const std::string& text, float x, float y, float w, float size, int align,
                 std::uint32_t color);

    float _width;
    float _height;
    std::vector<std::string> _rowTexts;
};

} // namespace platform
