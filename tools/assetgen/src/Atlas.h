#pragma once
#include "Texture.h"

#include <string>
#include <vector>

namespace assetgen {

/// Renders every folder at 1x and 2x, packs and writes atlas-N.png + atlas-N.xml into
/// <out>/<folder>/<scale>x/. 2x regions are exactly twice the 1x ones.
void writeAtlases(const std::vector<AtlasFolder>& folders, const std::string& outDir, unsigned jobs);

/// Renders one texture at the given scale (1 or 2) into a new ARGB32 surface.
cairo_surface_t* renderTexture(const Texture& t, int scale);

std::string xmlEscape(const std::string& s);

} // namespace assetgen
