#pragma once
// A tiny synthesiser: oscillators, envelopes, filters, and a loop buffer that wraps notes
// around its end so music loops without a seam.
#include "Draw.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

double midiHz(double note);
double osc(int wave, double phase); ///< 0 sine, 1 saw, 2 square, 3 triangle; phase in cycles

struct OnePole {
    double a = 0, y = 0;
    void set(double cutoffHz);
    double low(double x);
};

/// A voice: frequency sweep, wave, attack/decay envelope, optional low-pass, vibrato.
struct Tone {
    double f0 = 440, f1 = 440; ///< start and end frequency (exponential sweep)
    double dur = 0.2;          ///< seconds
    double attack = 0.005, release = 0.05;
    double decay = 0; ///< >0: exponential decay rate per second after the attack
    int wave = 0;
    double gain = 0.5;
    double cutoff = 0;              ///< Hz, 0 = none
    double vibHz = 0, vibDepth = 0; ///< vibrato in semitones
    double detune = 0;              ///< second oscillator in cents, 0 = none
};

/// Adds a tone into buf at `at` seconds; with wrap the tail continues at the buffer's start.
void addTone(Buffer& buf, double at, const Tone& t, bool wrap = false);
/// Filtered noise burst (cutoff sweeps from c0 to c1 Hz).
void addNoise(Buffer& buf, double at, double dur, double gain, double c0, double c1, double decay, Rng& rng,
              bool wrap = false, double highpass = 0);
void addKick(Buffer& buf, double at, double gain, bool wrap);
void addSnare(Buffer& buf, double at, double gain, Rng& rng, bool wrap);
void addHat(Buffer& buf, double at, double gain, Rng& rng, bool wrap);
/// Feedback echo computed twice around the loop so its tail wraps seamlessly.
void loopEcho(Buffer& buf, double delaySec, double feedback, double mix);
void echo(Buffer& buf, double delaySec, double feedback, double mix);
void normalize(Buffer& buf, double peak);
/// Scales to a common loudness (RMS) without letting the peak pass `peak`.
void levelTo(Buffer& buf, double rms, double peak);
/// Short fades at both ends of an effect (never used on loops).
void fadeEdges(Buffer& buf, double inSec, double outSec);

void writeWav(const std::string& path, const Buffer& buf);

} // namespace assetgen
