#pragma once

namespace engine {

// Frame steps of 1/60 s do not sum exactly: 60 of them may fall short of 1.0 by a rounding
// error. Times within this margin of a deadline count as reached.
inline constexpr double kTimeEpsilon = 1e-9;

} // namespace engine
