#pragma once

namespace engine {

/// Frame steps of 1/60 s do not sum exactly: 60 of them may fall short of 1.0 by a rounding
/// error. A time within this margin of a deadline counts as reached; a count of frames or of whole
/// seconds taken from such a sum is given the same margin. The one margin for times in the program.
inline constexpr double kTimeEpsilon = 1e-9;

} // namespace engine
