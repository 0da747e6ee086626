#pragma once

#include "game/view/game/HudCounter.h"

#include <string>

/// The HUD score: six zero-padded digits, the double-score card, the extra lives of the score
/// milestones, the first score sent to the leaderboards and the next-record widget; it can blink.
class ScoreCounter : public HudCounter {
public:
    ScoreCounter();
    void updateValue();
    /// 14 visibility toggles 0.2 s apart on the engine's main scheduler, ending as it began.
    void blink();
    /// The run reset: the double-score card counts from 0 again.
    void clearCache() { _cacheScore = 0; }

    /// The score as shown: at least six digits, zero-padded.
    static std::string format(int score);
    /// The percentage of `nextScore` reached, or -1 when there is no target (nextScore <= 0).
    static int percentageOf(int score, double nextScore);

private:
    int _blinkCount = 13;
    bool _isFirstScoreWorldSaved = false;
    bool _isFirstScoreEndlessSaved = false;
    int _cacheScore = 0;
};
