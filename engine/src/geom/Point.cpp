#include "engine/geom/Point.h"

#include <cmath>

namespace engine {

float Point::length() const {
    return std::sqrt(x * x + y * y);
}

float Point::distance(Point a, Point b) {
    return (a - b).length();
}

} // namespace engine
