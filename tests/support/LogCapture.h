#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace support {

/// Collects the log (engine, platform and game lines) while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many lines hold `part`.
    std::size_t count(const std::string& part) const;
    std::vector<std::string> lines;
};

} // namespace support
