#pragma once
#include <string>

namespace assetgen {

/// Every sound effect and music piece as 44.1 kHz 16-bit mono WAV.
void writeAudio(const std::string& dir, unsigned jobs);

} // namespace assetgen
