#pragma once
// Painter pieces shared between the painter files.
#include <cairo.h>

namespace assetgen {

/// A coin in the unit box [-1, 1]; spin 0..1 turns it edge-on at 0.5.
void coinUnit(cairo_t* cr, double spin);

} // namespace assetgen
