#include "game/view/Rankings.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/Widget_NextRecord.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/GamesService.h"

#include <cctype>

using ML = ModelLocator;

namespace {

platform::GamesService* service() {
    return Game::services().supportedGames();
}

std::string boardId(const char* setting) {
    return Game::services().settingOrEmpty(setting, "Rankings");
}

std::shared_ptr<engine::TextField> cell(float x, float y, float w, const std::string& text,
                                        engine::HAlign align) {
    auto field = std::make_shared<engine::TextField>(w, toPx(90), text, "Minecraftia", toPx(48), 0xFFFFFF);
    field->setHAlign(align);
    field->setAutoScale(true);
    field->setX(x);
    field->setY(y);
    field->setTouchable(false);
    return field;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

Rankings::Rankings() {
    setName("Rankings");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built)
            build();
    });
}

Rankings::~Rankings() {
    leaveScoreEvents();
}

void Rankings::build() {
    _built = true;
    if (platform::GamesService* gs = service()) {
        std::weak_ptr<const void> owner = weak_from_this();
        _campaignListener =
            gs->scoresLoaded.add([this](const platform::LeaderboardScores& s) { onScoresLoaded(s); }, owner);
        _failedListener = gs->scoresLoadFailed.add([](const std::string&) {}, owner);
        if (gs->isSignedIn())
            gs->loadScores(boardId("LEADERBOARD_CAMPAIGN"));
    }
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    auto label = [&](const char* text, float y) {
        auto field =
            std::make_shared<engine::TextField>(W, toPx(110), text, "Minecraftia", toPx(68), 0xFFFFFF);
        field->setName(text);
        field->setY(y);
        field->setTouchable(false);
        addChild(field);
        return field;
    };
    _labelCampaign = label("CAMPAIGN", toPx(150));
    _labelEndless = label("ENDLESS", H / 2);
    auto more = [&](const engine::TextField& level, void (Rankings::*handler)(), const char* name) {
        auto button = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("more-button"));
        button->setName(name);
        MathUtils::scaleProportionalByHeight(*button, ML::scaleValue(150));
        button->setX(W - button->width());
        button->setY(level.y() + (level.height() - button->height()) / 2);
        engine::DisplayObject* raw = button.get();
        button->addEventListener(engine::TouchEvent::TOUCH, [this, raw, handler](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Ended))
                (this->*handler)();
        });
        addChild(button);
        return button;
    };
    _moreCampaign = more(*_labelCampaign, &Rankings::onCampaignButtonClick, "moreCampaign");
    _moreEndless = more(*_labelEndless, &Rankings::onEndlessButtonClick, "moreEndless");
}

void Rankings::fill(std::shared_ptr<engine::Sprite>& list, const engine::TextField& label,
                    const platform::LeaderboardScores& scores) {
    if (list)
        list->removeFromParent(true);
    list = std::make_shared<engine::Sprite>();
    list->setTouchable(false);
    addChild(list);
    const float W = static_cast<float>(ML::landscapeWidth);
    const float top = label.y() + label.height() + toPx(100);
    const std::size_t n = std::min(ROWS, scores.entries.size());
    for (std::size_t i = 0; i < n; ++i) {
        const platform::LeaderboardEntry& e = scores.entries[i];
        const float y = top + toPx(100) * static_cast<float>(i);
        auto row = std::make_shared<engine::Sprite>();
        // The rank at the left edge, the name 100 units in, the score ending at the right edge.
        row->addChild(cell(0.f, y, toPx(100), std::to_string(e.rank), engine::HAlign::Left));
        row->addChild(cell(toPx(100), y, W - toPx(600), upper(Widget_NextRecord::displayName(e.name)),
                           engine::HAlign::Left));
        row->addChild(
            cell(W - toPx(500), y, toPx(500), std::to_string(std::max(e.score, 0)), engine::HAlign::Right));
        list->addChild(row);
    }
}

void Rankings::onScoresLoaded(const platform::LeaderboardScores& scores) {
    if (scores.leaderboardId != boardId("LEADERBOARD_CAMPAIGN"))
        return;
    fill(_listCampaign, *_labelCampaign, scores);
    platform::GamesService* gs = service();
    if (!gs)
        return;
    // The one subscription moves on to the endless list, asked for only now.
    gs->scoresLoaded.remove(_campaignListener);
    _campaignListener = 0;
    _endlessListener = gs->scoresLoaded.add(
        [this](const platform::LeaderboardScores& s) { onScoresEndlessLoaded(s); }, weak_from_this());
    if (gs->isSignedIn())
        gs->loadScores(boardId("LEADERBOARD_ENDLESS"));
}

void Rankings::onScoresEndlessLoaded(const platform::LeaderboardScores& scores) {
    if (scores.leaderboardId != boardId("LEADERBOARD_ENDLESS"))
        return;
    fill(_listEndless, *_labelEndless, scores);
}

void Rankings::onCampaignButtonClick() {
    AssetModel::aManager->playSound("click");
    if (platform::GamesService* gs = service(); gs && gs->isSignedIn())
        gs->showLeaderboard(boardId("LEADERBOARD_CAMPAIGN"));
}

void Rankings::onEndlessButtonClick() {
    AssetModel::aManager->playSound("click");
    if (platform::GamesService* gs = service(); gs && gs->isSignedIn())
        gs->showLeaderboard(boardId("LEADERBOARD_ENDLESS"));
}

std::vector<Rankings::Row> Rankings::rowsOf(const std::shared_ptr<engine::Sprite>& list) {
    std::vector<Row> rows;
    if (!list)
        return rows;
    for (int i = 0; i < list->numChildren(); ++i) {
        auto* row = static_cast<engine::Sprite*>(list->getChildAt(i).get());
        auto field = [row](int k) { return static_cast<engine::TextField*>(row->getChildAt(k).get()); };
        rows.push_back({field(0)->text(), field(1)->text(), field(2)->text(), field(0)->x(), field(1)->x(),
                        field(2)->x() + field(2)->width()});
    }
    return rows;
}

std::vector<Rankings::Row> Rankings::campaignRows() const {
    return rowsOf(_listCampaign);
}
std::vector<Rankings::Row> Rankings::endlessRows() const {
    return rowsOf(_listEndless);
}

void Rankings::leaveScoreEvents() {
    if (platform::GamesService* gs = Game::services().games) {
        gs->scoresLoaded.remove(_campaignListener);
        gs->scoresLoaded.remove(_endlessListener);
        gs->scoresLoadFailed.remove(_failedListener);
    }
    _campaignListener = _endlessListener = _failedListener = 0;
}

void Rankings::garbage() {
    leaveScoreEvents();
    removeChildren(0, -1, true);
    _listCampaign.reset();
    _listEndless.reset();
    _moreCampaign.reset();
    _moreEndless.reset();
    removeFromParent(true);
}
