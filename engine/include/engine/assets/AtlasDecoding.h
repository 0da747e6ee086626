#pragma once

#include "engine/assets/DecodedAtlas.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// One atlas read and decoded on a thread of its own, started by the constructor. Letting go
/// of it never waits: a decoding still under way runs to its end on its thread and drops what
/// it made there. The program's end waits for the decodings still running.
class AtlasDecoding {
public:
    AtlasDecoding(std::filesystem::path xml, std::string label);
    ~AtlasDecoding();
    AtlasDecoding(const AtlasDecoding&) = delete;
    AtlasDecoding& operator=(const AtlasDecoding&) = delete;

    /// The atlas is decoded (or failed): `take` returns at once.
    bool ready() const;
    /// Ready, with an error for `take` to throw.
    bool failed() const;
    /// The decoded page's pixels (width x height); 0 while it is not ready or when it failed.
    std::size_t pixels() const;
    /// The decoded atlas, waiting for it when it is not ready; the decoding's error is thrown
    /// here. Once only: std::logic_error after that.
    DecodedAtlas take();

    /// Decoding threads that have not ended yet, abandoned ones included.
    static int running();
    /// Called on every decoding's thread before it reads anything (tests hold decodings with
    /// it); empty for none. Decodings started before the call keep the hook they had.
    static void setStartHook(std::function<void()> hook);

private:
    struct State;
    std::shared_ptr<State> _state; ///< shared with the decoding's thread
    bool _taken = false;
};

} // namespace engine
