#pragma once

#include <cstddef>
#include <type_traits>

/// Visits `list` from its last entry to its first while the visit may remove entries, also
/// more than one at a time: after a removal the index is pulled back inside the list. Each
/// entry is copied before its visit (for shared pointers: the entry lives through its visit).
/// `visit(entry)` returns void, or bool where false ends the walk.
template <class List, class Visit> void walkBackward(List& list, Visit&& visit) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) {
            if (list.empty())
                break;
            i = list.size() - 1;
        }
        const typename List::value_type entry = list[i];
        if constexpr (std::is_void_v<decltype(visit(entry))>) {
            visit(entry);
        } else {
            if (!visit(entry))
                return;
        }
    }
}
