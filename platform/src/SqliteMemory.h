#pragma once

namespace platform {

/// SQLite's memory, drawn from the engine's block pool: a save store's write asks SQLite for a
/// few small blocks (its statement's cursors, a bound text's copy) and gives them back before it
/// returns, so once the pool holds them a write made in play does not go to the heap.
/// Blocks above the pool's largest size (SQLite's page cache) still come from the heap.
/// Routed once per process, when the program starts, before SQLite is first used.
class SqliteMemory {
public:
    /// Routes SQLite's allocations through the pool; true when they are (also when they already
    /// were), false when SQLite was already in use and keeps its own allocator.
    static bool install();
    /// Leaves in the pool, on this thread, the blocks of every pooled size a few writes take
    /// at once: a row of a size not written before (a longer chest list) then finds its blocks.
    /// Rows whose record is larger than the pool's largest block still take it from the heap.
    static void reserveForWrites();
};

} // namespace platform
