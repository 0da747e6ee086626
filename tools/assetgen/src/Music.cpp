/*
 * Turns short song descriptions into loops of samples and holds the table of songs. renderSong
 * sizes one buffer to the whole loop, adds pad, bass, arpeggio and drums to it bar by bar, then
 * the lead over the full length, with each note placed by its start time in seconds. Chord and
 * melody lists are cycled by index, so they may be shorter than the piece, but the two chord lists
 * must not be empty. Echo and level come last because they work on the finished mix. songs only
 * fills in data, and fields it leaves alone keep their defaults from Song.
 */
#include "Music.h"

#include <cmath>

namespace assetgen {

Buffer renderSong(const Song& s) {
    // Must have bpm above zero. At 112 bpm a beat is 0.536 s and a four-beat bar 2.143 s, so 8
    // bars give a loop of about 17.14 s.
    const double beat = 60.0 / s.bpm;
    const double bar = 4 * beat;
    const double len = s.bars * bar;
    Buffer buf(static_cast<std::size_t>(std::lround(len * kRate)), 0.0f);
    // One generator serves every snare and hat, so adding or moving a hit shifts the random
    // numbers that later hits receive.
    Rng rng(s.seed);
    for (int b = 0; b < s.bars; ++b) {
        const int root = s.key + s.chords[static_cast<std::size_t>(b) % s.chords.size()];
        const bool minor = s.minorChord[static_cast<std::size_t>(b) % s.minorChord.size()];
        const int third = minor ? 3 : 4;
        const double t0 = b * bar;
        // Pad: the triad an octave and a half above the bass, slow swell.
        for (int iv : {12, 12 + third, 19, 24}) {
            Tone t;
            // For a minor chord on root 45 the four pad notes are 57, 60, 64 and 69.
            t.f0 = t.f1 = midiHz(root + iv);
            // Slightly longer than a bar, so neighbouring chords overlap and the last one runs
            // past the end of the loop.
            t.dur = bar * 1.02;
            t.attack = bar * 0.3;
            t.release = bar * 0.35;
            t.wave = s.padWave;
            t.detune = 9;
            t.cutoff = s.padCutoff;
            t.gain = 0.07;
            addTone(buf, t0, t, true);
        }
        // Bass: eighths with accents on the beat.
        for (int e = 0; e < 8; ++e) {
            // The sparse pattern drops the off-beat eighths and leaves one bass note per beat.
            if (s.drums == 3 && e % 2)
                continue;
            Tone t;
            // Every second bar lifts the note on its fourth beat by a fifth, which leads into the
            // next bar.
            int note = root + ((e == 6 && b % 2) ? 7 : 0);
            t.f0 = t.f1 = midiHz(note);
            t.dur = beat * 0.48;
            t.attack = 0.004;
            t.decay = 3;
            t.release = 0.03;
            t.wave = s.bassWave;
            t.cutoff = s.bassCutoff;
            t.gain = e % 2 ? 0.22 : 0.3;
            addTone(buf, t0 + e * beat / 2, t, true);
        }
        // Arpeggio over the chord tones.
        if (s.arpRate > 0) {
            const int tones[] = {24, 24 + third, 31, 36, 31, 24 + third};
            // The fraction is cut off: a rate of 4 gives 16 notes a bar, a rate of 3 gives 12.
            const int steps = static_cast<int>(4 * s.arpRate);
            for (int k = 0; k < steps; ++k) {
                Tone t;
                // Adding the bar number starts the six-note figure one tone later in each bar, so
                // repeated chords do not sound identical.
                t.f0 = t.f1 = midiHz(root + tones[(k + b) % 6]);
                t.dur = beat / s.arpRate * 0.9;
                t.attack = 0.003;
                t.decay = 7;
                t.release = 0.02;
                t.wave = s.arpWave;
                t.cutoff = 5000;
                t.gain = k % 4 == 0 ? 0.11 : 0.075;
                addTone(buf, t0 + k * beat / s.arpRate, t, true);
            }
        }
        // Drums.
        for (int q = 0; q < 16; ++q) {
            // q counts sixteenths, so 0, 4, 8 and 12 are the four beats.
            double at = t0 + q * beat / 4;
            switch (s.drums) {
            case 1:
                if (q % 8 == 0)
                    addKick(buf, at, 0.55, true);
                if (q % 8 == 4)
                    addSnare(buf, at, 0.22, rng, true);
                if (q % 2 == 0)
                    addHat(buf, at, 0.07, rng, true);
                break;
            case 2:
                // Step 14 adds a pickup kick an eighth before the next bar.
                if (q % 4 == 0 || q == 14)
                    addKick(buf, at, 0.6, true);
                if (q % 8 == 4)
                    addSnare(buf, at, 0.26, rng, true);
                addHat(buf, at, q % 2 ? 0.04 : 0.08, rng, true);
                break;
            case 3:
                if (q == 0)
                    addKick(buf, at, 0.45, true);
                if (q == 10 && b % 2)
                    addSnare(buf, at, 0.12, rng, true);
                if (q % 4 == 2)
                    addHat(buf, at, 0.035, rng, true);
                break;
            default:
                break;
            }
        }
    }
    // Lead melody, in the key's minor or major scale.
    if (!s.melody.empty()) {
        // The first chord's quality picks the scale for the whole lead, even where later chords
        // differ.
        const bool minor = s.minorChord[0];
        const int scaleMaj[] = {0, 2, 4, 5, 7, 9, 11}, scaleMin[] = {0, 2, 3, 5, 7, 8, 10};
        const double eighth = beat / 2;
        const int total = s.bars * 8;
        for (int k = 0; k < total; ++k) {
            int step = s.melody[static_cast<std::size_t>(k) % s.melody.size()];
            if (step == -99)
                continue;
            // Rounds the octave down for negative steps, where plain division would round towards
            // zero and leave deg negative. Step -1 gives octave -1 and degree 6; step -7 gives
            // octave -1 and degree 0.
            int oct = step >= 0 ? step / 7 : -1 + (step + 1) / 7;
            int deg = step - oct * 7;
            // With key 38 in minor, step -1 becomes 38 + 24 - 12 + 10 = 60.
            int note = s.key + 24 + oct * 12 + (minor ? scaleMin[deg] : scaleMaj[deg]);
            Tone t;
            t.f0 = t.f1 = midiHz(note);
            t.dur = eighth * 1.6;
            t.attack = 0.01;
            t.decay = 2.5;
            t.release = 0.05;
            t.wave = 3;
            t.vibHz = 5;
            t.vibDepth = 0.12;
            t.gain = 0.12;
            addTone(buf, k * eighth, t, true);
        }
    }
    loopEcho(buf, beat * 0.75, 0.35, 0.3);
    // Stays after the echo, so the level is set with the repeats included.
    normalize(buf, 0.85);
    return buf;
}

std::vector<std::pair<std::string, Song>> songs() {
    std::vector<std::pair<std::string, Song>> out;
    Song menu; // bright, hopeful, mid tempo
    menu.bpm = 112;
    menu.bars = 8;
    menu.key = 45; // A
    menu.chords = {0, 8, 3, 10, 0, 8, 5, 7};
    menu.minorChord = {true, false, false, false, true, false, true, false};
    menu.drums = 1;
    // 32 eighths make four bars, so the lead plays twice in the eight-bar loop.
    menu.melody = {4, -99, 2, 4, 7, -99, 6, 4, 2, -99, 0, 2, 4, -99, -99, -99,
                   4, -99, 2, 4, 7, -99, 9, 7, 6, -99, 4, 2, 1, -99, -99, -99};
    menu.seed = 11;
    out.push_back({"fsol", menu});

    Song inferno; // hard driving, for Mars and Uranus
    inferno.bpm = 140;
    inferno.bars = 8;
    inferno.key = 40; // E
    inferno.chords = {0, 0, 3, 5, 0, 0, 7, 6};
    inferno.minorChord = {true, true, false, false, true, true, false, false};
    inferno.drums = 2;
    inferno.arpWave = 2;
    inferno.bassWave = 2;
    inferno.bassCutoff = 800;
    inferno.padCutoff = 2200;
    inferno.melody = {0, 0, 3, 0, 4, 3, 2, -99, 0, 0, 3, 0, 6, 4, 3, -99};
    inferno.seed = 22;
    out.push_back({"inferno_full_loop", inferno});

    Song dark; // Jupiter: slow, brooding
    dark.bpm = 96;
    dark.bars = 6;
    dark.key = 38; // D
    dark.chords = {0, 1, 0, 10, 8, 7};
    dark.minorChord = {true, false, true, false, false, false};
    dark.drums = 3;
    dark.arpRate = 2;
    dark.arpWave = 0;
    dark.padCutoff = 900;
    dark.melody = {0, -99, -99, 1, 0, -99, -99, -99, -1, -99, -99, -99, -3, -99, -99, -99};
    dark.seed = 33;
    out.push_back({"afraid_of_the_dark_full_loop", dark});

    Song abandoned; // Saturn: floating, spacious
    abandoned.bpm = 84;
    abandoned.bars = 6;
    abandoned.key = 43; // G
    abandoned.chords = {0, 5, 3, 10, 8, 7};
    abandoned.minorChord = {false, false, true, false, false, false};
    abandoned.drums = 3;
    abandoned.arpRate = 3;
    abandoned.arpWave = 0;
    abandoned.padWave = 3;
    abandoned.padCutoff = 1800;
    // 32 steps against 48 eighths: the second pass stops after its first 16 steps, where the loop
    // starts over.
    abandoned.melody = {4, -99, -99, -99, 2, -99, 1, -99, 0, -99, -99, -99, -99, -99, -99, -99,
                        7, -99, -99, -99, 6, -99, 4, -99, 2, -99, -99, -99, -99, -99, -99, -99};
    abandoned.seed = 44;
    out.push_back({"abandoned_spaceship_30_loop", abandoned});

    Song jackpot; // frantic, bright
    jackpot.bpm = 150;
    jackpot.bars = 8;
    jackpot.key = 48; // C
    jackpot.chords = {0, 5, 7, 5, 0, 5, 7, 7};
    // A single entry is enough, since the index wraps: all bars are major, and so is the lead.
    jackpot.minorChord = {false};
    jackpot.drums = 2;
    jackpot.arpWave = 2;
    jackpot.melody = {0, 2, 4, 7, 4, 2, 0, -99};
    jackpot.seed = 55;
    out.push_back({"jackpot_loop", jackpot});
    return out;
}

} // namespace assetgen
