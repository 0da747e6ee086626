#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

/// Writes an ARGB32 surface as an RGBA PNG (straight alpha); throws naming the file on failure.
void writePng(cairo_surface_t* surface, const std::string& path);
/// Creates the folder and its parents; throws naming the folder on failure.
void makeDirs(const std::string& path);
void writeTextFile(const std::string& path, const std::string& text);

} // namespace assetgen
