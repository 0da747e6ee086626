#pragma once

namespace platform {
class Settings;
}

namespace support {

/// The settings the game ships with (platform/data/settings.json), loaded once.
const platform::Settings& shippedSettings();

} // namespace support
