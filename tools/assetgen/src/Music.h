#pragma once
#include "Synth.h"

#include <string>
#include <vector>

namespace assetgen {

/// A looping piece: bass, pad, arpeggio and drums over a chord cycle. The buffer's length is
/// exactly the loop, and every note's tail wraps to its start.
struct Song {
    double bpm = 120;
    int bars = 8;
    int key = 45;                 ///< MIDI note of the tonic (bass octave)
    std::vector<int> chords;      ///< per bar: semitone offset of the chord root
    std::vector<bool> minorChord; ///< per bar
    int drums = 1;                ///< 0 none, 1 straight, 2 driving, 3 sparse
    int arpWave = 3, padWave = 1, bassWave = 1;
    double arpRate = 4; ///< notes per beat (0 = none)
    double padCutoff = 1400, bassCutoff = 500;
    std::vector<int> melody; ///< optional lead: scale steps per 8th, -99 = rest
    std::uint64_t seed = 1;
};

Buffer renderSong(const Song& s);
/// Every music piece by name.
std::vector<std::pair<std::string, Song>> songs();

} // namespace assetgen
