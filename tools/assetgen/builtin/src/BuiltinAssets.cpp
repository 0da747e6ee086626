/*
 * Serves embedded files from a table resolved at link time, scanning it linearly up to the count
 * stored beside it.
 */
#include "builtin/BuiltinAssets.h"

#include <cstdint>

namespace {

// Field order and sizes must match the table's layout in the assembly file.
struct Entry {
    const char* name;
    const unsigned char* data;
    std::uint64_t size;
};

} // namespace

// Defined in the generated builtin_blobs.S.
extern "C" const Entry ostrevane_builtin_table[];
extern "C" const std::uint64_t ostrevane_builtin_count;

namespace builtin {

Blob find(std::string_view fileName) {
    for (std::uint64_t i = 0; i < ostrevane_builtin_count; ++i) {
        const Entry& e = ostrevane_builtin_table[i];
        if (fileName == e.name)
            return Blob{e.data, static_cast<std::size_t>(e.size)};
    }
    // Null data marks an unknown name.
    return Blob{nullptr, 0};
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    out.reserve(ostrevane_builtin_count);
    for (std::uint64_t i = 0; i < ostrevane_builtin_count; ++i)
        out.emplace_back(ostrevane_builtin_table[i].name);
    return out;
}

} // namespace builtin
