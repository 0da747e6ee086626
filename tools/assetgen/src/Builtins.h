#pragma once
#include <string>

namespace assetgen {

/// Splash, the two backdrop layers, the intro cloud strip and both bitmap fonts.
void writeBuiltins(const std::string& dir);

} // namespace assetgen
