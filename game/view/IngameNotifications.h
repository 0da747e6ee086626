#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Quad;
class TextField;
class Tween;
} // namespace engine

/// The one in-game notice overlay (`Game::NOTIFICATIONS`): small notices that wait and retry
/// every 2 s while another notice or a dialog shows, the jackpot-start notice and the planet and
/// boss titles that replace whatever shows, and three dialogs. Every show operation returns at
/// once and never fails; everything runs on the engine's root scheduler, so it outlives stages
/// and screens and freezes while the game is paused.
class IngameNotifications : public engine::Sprite {
public:
    IngameNotifications();
    ~IngameNotifications() override;

    /// `duration` is accepted for older callers and not read.
    void show_extra_live(double duration = 0);
    void show_bomb_up();
    void show_silver_chest_ready_to_open();
    void show_shield_down();
    void show_shield_up();
    void show_autofire_down();
    void show_jackpot_start();
    void show_jackpot_complete();
    void show_rampage(int points);
    /// A planet's art could not be loaded, so the run is back on the space map.
    /// One of the six planet states; anything else shows nothing.
    void show_planet(const std::string& state);
    /// "behemoth", "algol" or "mothership".
    void show_boss(const std::string& name);

    void show_rate_us_on_gp();
    void show_pvp_not_available();
    void show_set_gg_profile();

    /// Takes every piece of a notice off the screen at once, both windows included (not the
    /// dialog's canvas, lines and buttons); the busy flag and the shared tween stay as they are.
    void clearAllNotifications();

    // What is up (tests, state dump).
    bool isBusy() const { return _isNotification; }
    bool isDialogOpen() const { return _dialogOpen; }
    /// The title of the notice on screen, empty when none shows.
    std::string shownTitle() const;
    /// The value (or points) text on screen, empty when none shows.
    std::string shownValue() const;
    /// The texture name of the notice icon or planet image on screen, empty when none.
    const std::string& shownIcon() const { return _shownIcon; }

private:
    /// One row of the small-notice table (texts of the table itself: a row costs no copies).
    struct SmallNotice {
        std::shared_ptr<engine::Image>* icon;
        const char* iconName;
        const char* title;
        const char* value; ///< the value text; empty for the rampage row (points text)
        const char* sound; ///< nullptr: none
        double iconWait, iconFade, valueWait;
    };
    /// A small notice that waits for its retry (the row as asked, the rampage points included).
    struct PendingNotice {
        SmallNotice notice;
        int points;
        bool waiting;
    };
    /// Room for the longest notice title and icon name, taken when the overlay is made.
    static constexpr std::size_t kTextRoom = 32;
    /// Waiting slots made with the overlay; more only when that many notices wait at once.
    static constexpr std::size_t kPendingRoom = 8;

    void build();
    void ensureBuilt();
    /// Keeps the notice in a waiting slot and asks the root scheduler to show it again in 2
    /// seconds (while the overlay lives).
    void retryLater(const SmallNotice& notice, int points);
    void retryPending(std::size_t slot);
    /// Re-aims the one shared tween at `target` and hands it to the root scheduler.
    engine::Tween& step(const std::shared_ptr<engine::DisplayObject>& target, double time);

    void runSmallNotice(const SmallNotice& notice, bool queued, int points);
    void runTitleNotice(std::shared_ptr<engine::Image>& image, const std::string& imageName,
                        const std::string* title);
    void placeTitle(const std::string* title);

    using OkayAction = std::function<void()>;
    void openDialog(const std::string& line2, const std::string& line3, const std::string& line4,
                    bool withNotNow, double buttonsTopUnits, OkayAction okay);
    void closeDialog();
    void onOkay();
    void onNotNow();
    void openLink(const std::string& setting);

    bool _built = false;
    bool _isNotification = false;
    bool _dialogOpen = false;
    std::string _shownIcon;
    std::string _lastBossTitle;
    OkayAction _okayAction;
    std::shared_ptr<engine::Tween> _tween;
    // The notice the shared tween's steps show (one at a time: a new notice re-aims the tween
    // and its steps with it). A title notice without a title keeps the title field's text.
    std::shared_ptr<engine::Image> _noticeIcon;
    std::shared_ptr<engine::TextField> _noticeValue;
    std::string _noticeTitle;
    bool _noticeHasTitle = false;
    std::vector<PendingNotice> _pending;
    double _noticeIconWait = 0.0, _noticeIconFade = 0.0, _noticeValueWait = 0.0;

    std::shared_ptr<engine::Sprite> _window_small;
    std::shared_ptr<engine::Sprite> _window_medium;
    std::shared_ptr<engine::Quad> _black_canvas;
    std::shared_ptr<engine::Image> _heart, _bomb, _chest, _shield, _autofire, _skull, _rampage_skull, _helmet;
    std::shared_ptr<engine::Image> _earth, _mars, _jupiter, _saturn, _uranus, _neptune;
    std::shared_ptr<engine::TextField> _short_value_text;
    std::shared_ptr<engine::TextField> _bonus_score_text;
    std::shared_ptr<engine::TextField> _bonus_title_text;
    std::shared_ptr<engine::TextField> _text_line_2, _text_line_3, _text_line_4;
    std::shared_ptr<engine::Image> _button_okay;
    std::shared_ptr<engine::Image> _button_notnow;
};
