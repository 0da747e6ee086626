#pragma once
#include <string>

namespace assetgen {

/// Draws every texture of an atlas folder (atlas-*.xml + png) with its name, for review.
void writeContactSheet(const std::string& atlasDir, const std::string& outPng);

} // namespace assetgen
