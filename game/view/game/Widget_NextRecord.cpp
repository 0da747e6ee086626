#include "game/view/game/Widget_NextRecord.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/NextRecordAvatars.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/GamesService.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::size_t kMaxAvatarAddress = 64;                     // characters
constexpr std::string_view kTopRank = "KING OF THE SOLAR SYSTEM"; // the line of the first rank

platform::GamesService* service() {
    return Game::services().supportedGames();
}

/// The leaderboard id of the run, as the settings hold it (no copy); empty when they lack it.
const std::string& leaderboardOfState() {
    static const std::string none;
    const char* setting =
        Game::state == ModelLocator::APP_STATE_ENDLESS ? "LEADERBOARD_ENDLESS" : "LEADERBOARD_CAMPAIGN";
    const std::string* id = Game::services().setting(setting, "Widget_NextRecord");
    return id ? *id : none;
}

std::shared_ptr<engine::TextField> line(const char* font, std::uint32_t color) {
    auto text = std::make_shared<engine::TextField>(toPx(900), toPx(50), "", font, toPx(32), color);
    text->setHAlign(engine::HAlign::Left);
    text->setTouchable(false);
    return text;
}

} // namespace

int Widget_NextRecord::findPlayerPosition(const std::vector<platform::LeaderboardEntry>& entries,
                                          const std::string& playerId) {
    if (playerId.empty())
        return -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].playerId == playerId)
            return static_cast<int>(i);
    return -1;
}

int Widget_NextRecord::getNextPlayerIndex(const std::vector<platform::LeaderboardEntry>& entries,
                                          int position) {
    if (position < 0 || position >= static_cast<int>(entries.size()))
        return 0;
    const long long own = entries[static_cast<std::size_t>(position)].score;
    // The entry right above the player is skipped on purpose: the target is at least two places up.
    for (int i = position - 2; i >= 0; --i)
        if (static_cast<long long>(entries[static_cast<std::size_t>(i)].score) - own > 500)
            return i;
    return 0;
}

std::string Widget_NextRecord::displayName(const std::string& raw) {
    std::string out;
    for (unsigned char c : raw) {
        if (out.size() >= MAX_NAME_LENGTH)
            break;
        if (c >= 0x80) {
            // One stand-in per character of another alphabet (skip UTF-8 continuation bytes).
            if ((c & 0xC0) != 0x80)
                out.push_back('?');
        } else if (c >= 0x20 && c != 0x7F) {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool Widget_NextRecord::isAvatarAddress(const std::string& address) {
    const std::string head = "avatars/", tail = "/1x";
    if (address.size() <= head.size() + tail.size() || address.size() > kMaxAvatarAddress ||
        !address.starts_with(head) || !address.ends_with(tail))
        return false;
    const std::string name = address.substr(head.size(), address.size() - head.size() - tail.size());
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

Widget_NextRecord::Widget_NextRecord()
    : _avatars(std::make_unique<NextRecordAvatars>(
          [this](const std::shared_ptr<engine::Texture>& picture) { showAvatar(picture); })) {
    // Room for the longest name and address the widget takes, so that a target met in play
    // is copied in without allocating.
    _nextRecord_playerName.reserve(MAX_NAME_LENGTH);
    _nextRecord_playerImageUrl.reserve(kMaxAvatarAddress);
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built && AssetModel::aManager)
            build();
    });
}

bool Widget_NextRecord::avatarsLoading() const {
    return _avatars->anyLoading();
}

Widget_NextRecord::~Widget_NextRecord() {
    leaveScoreEvents();
}

void Widget_NextRecord::build() {
    _built = true;
    auto& am = *AssetModel::aManager;
    _container = std::make_shared<engine::Sprite>(); // its texts ignore touches, its avatar takes them
    _nameText = line("Minecraftia", 0xFF0000);
    _scoreText = line("_Minecraftia", 0xFFFFFF);
    _progressText = line("Minecraftia", 0xFFFFFF);
    // A target's name (or the top rank's line) is copied into the field's room in play.
    _nameText->reserveText(std::max(MAX_NAME_LENGTH, kTopRank.size()));
    _container->addChild(_nameText);
    _container->addChild(_scoreText);
    _container->addChild(_progressText);
    addChild(_container);

    _toggle = std::make_shared<engine::Image>(am.getTexture("toggle-button"));
    MathUtils::scaleProportionalByWidth(*_toggle, ModelLocator::scaleValue(100));
    _toggleMirrored = std::make_shared<engine::Image>(am.getTexture("toggle-button"));
    MathUtils::scaleProportionalByWidth(*_toggleMirrored, ModelLocator::scaleValue(100));
    _toggleMirrored->setScaleX(-_toggleMirrored->scaleX());
    _toggleMirrored->setAlpha(0.5f);
    addChild(_toggle);
    addChild(_toggleMirrored);
    // The image of every avatar, made now rather than in play; it shows nothing until it has a
    // picture and stands in the widget.
    _avatarImage = std::make_shared<engine::Image>(am.getTexture("toggle-button"));
    _avatarImage->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onToggleTouch(e); });
    for (auto* t : {_toggle.get(), _toggleMirrored.get()}) {
        t->setVisible(false);
        t->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onToggleTouch(e); });
    }
    placeToggles();
}

void Widget_NextRecord::placeToggles() {
    const float y1 = 0.f;
    float y2 = y1 + toPx(50);
    if (_avatar) {
        // The avatar stands under the name; the score, the progress and the toggle move under it.
        _avatar->setY(y2);
        y2 = _avatar->y() + _avatar->height() + toPx(10);
    }
    const float y3 = y2 + toPx(50);
    _nameText->setY(y1);
    _scoreText->setY(y2);
    _progressText->setY(y3);
    _toggle->setX(0.f);
    _toggle->setY(y3 + toPx(60));
    // Mirrored about its left edge: it stands 150 units right of the widget's left edge.
    _toggleMirrored->setX(toPx(150) + _toggleMirrored->width());
    _toggleMirrored->setY(_toggle->y());
}

void Widget_NextRecord::onToggleTouch(engine::Event& event) {
    auto& touch = static_cast<engine::TouchEvent&>(event);
    auto* target = dynamic_cast<engine::DisplayObject*>(event.currentTarget());
    if (!target || !touch.getTouch(target, engine::TouchPhase::Ended))
        return;
    AssetModel::aManager->playSound("click");
    collapse();
}

void Widget_NextRecord::preloadAvatars(const std::vector<platform::LeaderboardEntry>& entries, int p) {
    const std::size_t ahead = p < 0 ? entries.size() : static_cast<std::size_t>(p);
    for (std::size_t i = 0; i < ahead; ++i)
        _avatars->preload(entries[i].avatarUrl); // read once; an address read before costs nothing
}

void Widget_NextRecord::loadAvatar(const std::string& address) {
    dropAvatar();
    if (address.empty())
        return;
    if (!isAvatarAddress(address)) {
        engine::Log::write("Widget_NextRecord: no avatar from \"" + displayName(address) + "\"");
        return;
    }
    _avatars->show(address);
}

void Widget_NextRecord::showAvatar(const std::shared_ptr<engine::Texture>& picture) {
    if (!picture) {
        // The picture shown turned out damaged: the widget looks as it does without one.
        if (_avatar) {
            _avatar->removeFromParent();
            _avatar.reset();
            if (_built)
                placeToggles();
        }
        return;
    }
    // A show that a reset has since dropped never reaches here; one that arrives after the
    // target was beaten shows nothing.
    if (!_built || !isChecking)
        return;
    // Every show starts from the picture's own size, as a new image would.
    _avatarImage->setTexture(picture);
    _avatarImage->setScaleX(1.f);
    _avatarImage->setScaleY(1.f);
    _avatarImage->readjustSize();
    MathUtils::scaleProportionalByWidth(*_avatarImage, ModelLocator::scaleValue(200));
    _avatar = _avatarImage;
    _container->addChild(_avatar);
    placeToggles();
}

void Widget_NextRecord::dropAvatar() {
    _avatars->hide();
    if (_avatar) {
        _avatar->removeFromParent();
        _avatar.reset();
    }
    if (_built)
        placeToggles();
}

void Widget_NextRecord::subscribe() {
    platform::GamesService* gs = service();
    if (!gs)
        return;
    // The widget takes the first answer after it asked, then waits for its next reset; it
    // stays on the list meanwhile, so a reset in play adds nothing to it.
    _awaitingScores = true;
    std::weak_ptr<const void> owner = weak_from_this();
    if (!_loadedListener || !gs->scoresLoaded.has(_loadedListener))
        _loadedListener = gs->scoresLoaded.add(
            [this](const platform::LeaderboardScores& scores) {
                if (!_awaitingScores)
                    return;
                _awaitingScores = false;
                onScoresLoaded(scores);
            },
            owner);
    if (!_failedListener || !gs->scoresLoadFailed.has(_failedListener))
        _failedListener = gs->scoresLoadFailed.add([](const std::string&) {}, owner);
}

void Widget_NextRecord::leaveScoreEvents() {
    if (platform::GamesService* gs = Game::services().games) {
        gs->scoresLoaded.remove(_loadedListener);
        gs->scoresLoadFailed.remove(_failedListener);
    }
    _loadedListener = _failedListener = 0;
    _awaitingScores = false;
}

void Widget_NextRecord::reset() {
    if (_isRecordAnimation || isChecking)
        return;
    if (!_built && AssetModel::aManager)
        build();
    if (_built) {
        _nameText->setText("");
        _scoreText->setText("");
        _progressText->setText("");
        _container->setY(0.f);
        _container->setAlpha(1.f);
        _toggle->setVisible(false);
        _toggleMirrored->setVisible(false);
        dropAvatar();
    }
    nextScore = 0;
    platform::GamesService* gs = service();
    if (!gs)
        return;
    subscribe();
    if (gs->isSignedIn())
        gs->loadScores(leaderboardOfState());
}

void Widget_NextRecord::onScoresLoaded(const platform::LeaderboardScores& scores) {
    platform::GamesService* gs = service();
    if (!gs || !_built)
        return;
    const int p = findPlayerPosition(scores.entries, gs->currentPlayerId());
    preloadAvatars(scores.entries, p);
    if (p < 0)
        return;
    if (scores.entries[static_cast<std::size_t>(p)].rank == 1) {
        _nameText->setText(kTopRank);
        return;
    }
    const auto& target = scores.entries[static_cast<std::size_t>(getNextPlayerIndex(scores.entries, p))];
    _nextRecord_playerName = displayName(target.name);
    _nextRecord_playerScore = std::max(target.score, 0);
    _nextRecord_playerImageUrl = target.avatarUrl;
    isChecking = true;
    _nameText->setText(_nextRecord_playerName);
    _scoreText->setText(std::to_string(_nextRecord_playerScore));
    nextScore = _nextRecord_playerScore;
    _toggle->setVisible(!_isCollapse);
    _toggleMirrored->setVisible(_isCollapse);
    loadAvatar(_nextRecord_playerImageUrl);
}

void Widget_NextRecord::updatePercentage(double percent) {
    if (!std::isfinite(percent) || _isRecordAnimation || nextScore == 0 || !_built)
        return;
    _progressText->setText(std::to_string(std::llround(percent)) + " %");
}

void Widget_NextRecord::newRecord() {
    if (_isRecordAnimation)
        return;
    isChecking = false;
    if (platform::GamesService* gs = service(); gs && gs->isSignedIn()) {
        const bool endless = Game::state == ModelLocator::APP_STATE_ENDLESS;
        gs->submitScore(leaderboardOfState(), ModelLocator::score);
        if (endless)
            SharedObjectModel::updateScoreEndless(ModelLocator::score);
        else
            SharedObjectModel::updateScore(ModelLocator::score);
    }
    if (!_built)
        return;
    _isRecordAnimation = true;
    AssetModel::aManager->playSound("tech beep bleepy 01");
    auto tween = engine::makeTween(_container, 1.5);
    tween->animateBy(engine::TweenProperty::Y, toPx(200)).fadeTo(0.f).onComplete([this] {
        _isRecordAnimation = false;
        reset();
    });
    if (engine::Juggler* j = rootJuggler())
        j->add(tween);
}

void Widget_NextRecord::resetVars() {
    // The celebration is stopped too: its end would look for a new target on the main menu.
    if (engine::Juggler* j = rootJuggler(); j && _container)
        j->removeTweens(_container.get());
    _isRecordAnimation = false;
    isChecking = false;
    nextScore = 0;
    leaveScoreEvents();
}

void Widget_NextRecord::collapse() {
    if (_isMoving || !_built)
        return;
    _isMoving = true;
    if (_isCollapse)
        _container->setVisible(true);
    _toggle->setVisible(false);
    _toggleMirrored->setVisible(false);
    auto tween = engine::makeTween(std::static_pointer_cast<engine::DisplayObject>(shared_from_this()), 0.5);
    tween->animateBy(engine::TweenProperty::X, _isCollapse ? toPx(200) : -toPx(200)).onComplete([this] {
        _isMoving = false;
        _isCollapse = !_isCollapse;
        _container->setVisible(!_isCollapse);
        _toggle->setVisible(!_isCollapse);
        _toggleMirrored->setVisible(_isCollapse);
    });
    if (engine::Juggler* j = rootJuggler())
        j->add(tween);
}

std::string Widget_NextRecord::nameText() const {
    return _nameText ? _nameText->text() : std::string();
}
std::string Widget_NextRecord::scoreText() const {
    return _scoreText ? _scoreText->text() : std::string();
}
std::string Widget_NextRecord::progressText() const {
    return _progressText ? _progressText->text() : std::string();
}
