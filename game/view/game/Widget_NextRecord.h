#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "platform/LeaderboardEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class TextField;
class Texture;
} // namespace engine

class NextRecordAvatars;

/// The next-record widget of the play screens: the player to beat next on the run's leaderboard,
/// that player's score, the run's progress towards it, and a short celebration when it is passed.
/// One widget lives for the whole application run (`Game::NEXT_RECORD`); it is never released.
/// Names come from the games service: they are drawn as text only, cleaned and cut short. An
/// avatar address is taken only when it names an avatar folder of the install folder
/// (`isAvatarAddress`); nothing is ever read from elsewhere. The pictures of every player the
/// level may bring up as a target are read as the level's first answer comes, before play: a
/// target that comes in play shows a picture read then, with no disk access.
class Widget_NextRecord : public engine::Sprite, public IGarbage {
public:
    /// Position (from 0) of the entry whose player id is `playerId`; -1 when absent.
    static int findPlayerPosition(const std::vector<platform::LeaderboardEntry>& entries,
                                  const std::string& playerId);
    /// The player to beat for the player at `position`: the first of positions p-2, p-3 ... 0
    /// ahead by more than 500, else position 0. Position p-1 is never examined.
    static int getNextPlayerIndex(const std::vector<platform::LeaderboardEntry>& entries, int position);
    /// The longest name the widget and the rankings draw.
    static constexpr std::size_t MAX_NAME_LENGTH = 16;
    /// A name from the service as the widget draws it: printable, cut to MAX_NAME_LENGTH.
    static std::string displayName(const std::string& raw);
    /// An address the widget loads an avatar from: "avatars/<name>/1x", the name of lower-case
    /// letters, digits and dashes.
    static bool isAvatarAddress(const std::string& address);

    Widget_NextRecord();
    ~Widget_NextRecord() override;

    /// Score of the player to beat; 0 while none is known.
    int nextScore = 0;
    /// A player to beat is loaded and not beaten yet.
    bool isChecking = false;

    void reset();
    void resetVars();
    void newRecord();
    void updatePercentage(double percent);
    void collapse();
    /// The widget is never released.
    void garbage() override {}

    // What it shows (tests, state dump).
    std::string nameText() const;
    std::string scoreText() const;
    std::string progressText() const;
    bool isRecordAnimation() const { return _isRecordAnimation; }
    bool isCollapsed() const { return _isCollapse; }
    /// Whether an avatar picture asked for is still being read (tests).
    bool avatarsLoading() const;
    /// The avatar picture of the player to beat, when one is loaded.
    engine::Image* avatar() const { return _avatar.get(); }

    void onScoresLoaded(const platform::LeaderboardScores& scores);

private:
    void build();
    void subscribe();
    void leaveScoreEvents();
    void placeToggles();
    void onToggleTouch(engine::Event& event);
    /// Reads the pictures of the players ahead of position `p` (all of them for -1): the targets
    /// a level can bring up, as the player only climbs.
    void preloadAvatars(const std::vector<platform::LeaderboardEntry>& entries, int p);
    void loadAvatar(const std::string& address);
    void showAvatar(const std::shared_ptr<engine::Texture>& picture);
    void dropAvatar();

    bool _built = false;
    bool _isRecordAnimation = false;
    bool _isCollapse = false;
    bool _isMoving = false;
    std::string _nextRecord_playerName;
    int _nextRecord_playerScore = 0;
    std::string _nextRecord_playerImageUrl;

    std::shared_ptr<engine::Sprite> _container;
    std::shared_ptr<engine::TextField> _nameText;
    std::shared_ptr<engine::TextField> _scoreText;
    std::shared_ptr<engine::TextField> _progressText;
    std::shared_ptr<engine::Image> _toggle;
    std::shared_ptr<engine::Image> _toggleMirrored;
    std::shared_ptr<engine::Image> _avatar;      ///< the avatar shown; nullptr: none
    std::shared_ptr<engine::Image> _avatarImage; ///< the one image every avatar is shown in
    std::unique_ptr<NextRecordAvatars> _avatars;
    std::uint64_t _loadedListener = 0;
    std::uint64_t _failedListener = 0;
    bool _awaitingScores = false; ///< a reset asked for the scores; their answer is not in yet
};
