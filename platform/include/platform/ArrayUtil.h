#pragma once

#include <cstddef>
#include <vector>

namespace platform {

/// Small helpers on arrays.
class ArrayUtil {
public:
    /// Removes every element equal to `value`, scanning from the last to the first, and answers how
    /// many went. The others keep their order. A caller walking the same vector backwards stays
    /// safe if it re-reads its index against size() after the call.
    template <class T, class U> static std::size_t removeValue(std::vector<T>& array, const U& value) {
        std::size_t removed = 0;
        for (std::size_t i = array.size(); i-- > 0;) {
            if (array[i] == value) {
                array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
                ++removed;
            }
        }
        return removed;
    }
};

} // namespace platform
