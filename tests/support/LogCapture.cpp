#include "support/LogCapture.h"

#include "platform/Log.h"

namespace support {

LogCapture::LogCapture() {
    platform::Log::setSink([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    platform::Log::setSink({});
}

std::size_t LogCapture::count(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        n += line.find(part) != std::string::npos;
    return n;
}

} // namespace support
