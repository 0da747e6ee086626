/*
 * Brings the run's score to the HUD and hands out what it triggers. One updateValue call first
 * applies the double-score card to the model's score and draws the result, then handles the first
 * leaderboard submits, the milestone lives and the next-record target, so these later checks see
 * the doubled score. blink works apart from this, scheduling itself again until its count runs
 * out.
 */
#include "game/view/game/ScoreCounter.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ShipCounter.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/text/TextField.h"

#include <array>
#include <cmath>

ScoreCounter::ScoreCounter() : HudCounter({"label-score", 50, 74, 74, 0xFF0000, -1, -1, "000000"}) {}

// Pads at the front, so 42 becomes "000042". Negative scores and longer numbers stay unpadded.
std::string ScoreCounter::format(int score) {
    std::string digits = std::to_string(score);
    if (score >= 0 && digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

// Adding 0.5 before the floor rounds to the nearest whole: 2 of 3 is 66.67, so 67. The negated
// test also sends a NaN target to -1.
int ScoreCounter::percentageOf(int score, double nextScore) {
    if (!(nextScore > 0.0))
        return -1;
    const double value = std::floor(static_cast<double>(score) / nextScore * 100.0 + 0.5);
    // Must come before the cast, since converting a double outside int's range is undefined.
    if (!std::isfinite(value) || value > 1e9)
        return -1;
    return static_cast<int>(value);
}

void ScoreCounter::updateValue() {
    int& score = ModelLocator::score;
    if (SharedObjectModel::is_double_score()) {
        // Doubles only the gain since the cached score: cache 100 and score 150 give 200. Caching
        // the doubled value keeps the next call from doubling that gain again.
        if (score > _cacheScore)
            score = MathUtils::saturatingAdd(score, score - _cacheScore);
        _cacheScore = score;
    }
    setText(format(score));
    if (text())
        text()->setPixelSnapping(true);

    const bool signedIn = PlayFieldLinks::isSignedIn();
    if (signedIn && score > 100) {
        if (!_isFirstScoreWorldSaved) {
            _isFirstScoreWorldSaved = true;
            PlayFieldLinks::submitScore("LEADERBOARD_CAMPAIGN", score, [] {
                if (PlayFieldLinks::isSignedIn())
                    PlayFieldLinks::resetNextRecord();
            });
        }
        if (!_isFirstScoreEndlessSaved) {
            _isFirstScoreEndlessSaved = true;
            PlayFieldLinks::submitScore("LEADERBOARD_ENDLESS", score);
        }
    }

    struct Milestone {
        int score;
        bool* flag;
    };
    const std::array<Milestone, 6> milestones = {{{3000, &ModelLocator::bonus3000},
                                                  {7000, &ModelLocator::bonus7000},
                                                  {12000, &ModelLocator::bonus12000},
                                                  {18000, &ModelLocator::bonus18000},
                                                  {30000, &ModelLocator::bonus30000},
                                                  {60000, &ModelLocator::bonus60000}}};
    // At most one life is granted per call: a jump from 0 to 8000 pays the 3000 milestone now and
    // the 7000 one on the next call.
    for (const Milestone& m : milestones) {
        if (score < m.score || *m.flag)
            continue;
        if (m.score == 3000 && signedIn)
            PlayFieldLinks::unlockAchievement("ACHIEVEMENT_SCORE_3000");
        ++ModelLocator::lives;
        // Redrawn after the increment, because the counter reads the lives from the model.
        if (auto counter = PlayFieldLinks::shipsCounter())
            counter->updateValue();
        playSound("probebot");
        *m.flag = true;
        PlayFieldLinks::show_extra_live();
        break;
    }

    if (signedIn && PlayFieldLinks::hasNextRecord()) {
        // Read once before newRecord, so the percentage below still refers to the target just
        // beaten.
        const double next = PlayFieldLinks::nextScore();
        if (score > next && score > 0 && next > 0)
            PlayFieldLinks::newRecord();
        // No target yet: no percentage (a division by zero has no whole-number answer).
        const int percentage = percentageOf(score, next);
        if (percentage >= 0)
            PlayFieldLinks::updatePercentage(percentage);
    }
}

void ScoreCounter::blink() {
    if (auto t = text())
        t->setVisible(!t->visible());
    // From 13, thirteen calls each schedule another and the fourteenth restores the count for the
    // next blink.
    if (_blinkCount != 0) {
        --_blinkCount;
        auto* e = engine::Engine::current();
        if (!e)
            return;
        std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
        // The counter owns the call, which fires only while its owner is held: the plain
        // pointer is safe, and small enough to keep the call off the heap.
        e->juggler().delayCall([self = this] { self->blink(); }, 0.2, weakSelf, "blink");
    } else {
        _blinkCount = 13;
    }
}
