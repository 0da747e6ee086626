#pragma once

#include "game/view/game/PoolObject.h"

#include <string>

namespace engine {
class TextField;
}

/// The pooled bonus-points popup: a shell split in two halves that slide apart for 0.4 s
/// around a red number, then the popup parks itself.
class BonusScore : public PoolObject {
public:
    inline static const std::string SHELL_1 = "SHELL_1";
    inline static const std::string SHELL_2 = "SHELL_2";
    inline static const std::string SHELL_3 = "SHELL_3";
    static constexpr double OPEN_TIME = 0.4;

    BonusScore();
    /// The caller has placed, unfrozen and added the popup to the top layer.
    void show(const std::string& kind, int points);
    void freeze() override;

    bool wasShowed = false;

private:
    std::shared_ptr<engine::TextField> _text;
};
