/*
 * Stores engine log lines in a vector through a sink that captures `this`, so the destructor puts
 * an empty sink in place before the vector dies.
 */
#include "support/LogCapture.h"

#include "engine/core/Log.h"

namespace support {

LogCapture::LogCapture() {
    engine::Log::setSink([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::Log::setSink({});
}

std::size_t LogCapture::count(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        n += line.find(part) != std::string::npos;
    return n;
}

} // namespace support
