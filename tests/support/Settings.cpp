/*
 * Loads the settings from the source tree at the first call and shares that one constant object
 * afterwards.
 */
#include "support/Settings.h"

#include "platform/Settings.h"

#include <filesystem>

namespace support {

const platform::Settings& shippedSettings() {
    static const platform::Settings s =
        platform::Settings::load(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
    return s;
}

} // namespace support
