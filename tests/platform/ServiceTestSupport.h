/*
 * Loads the shipped settings from the source tree on first use and shares them.
 */
#pragma once

#include "platform/Settings.h"

#include <filesystem>

namespace platform::test {

inline const Settings& shippedSettings() {
    static const Settings s =
        Settings::load(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
    return s;
}

} // namespace platform::test
