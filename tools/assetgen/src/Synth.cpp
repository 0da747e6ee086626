/*
 * Builds sounds by adding samples into a float buffer at kRate samples per second, then shapes the
 * buffer and saves it as 16-bit mono WAV. Tones and noise bursts compute one sample at a time,
 * filter it, scale it by an envelope and mix it in through put, which handles wrapping and bounds.
 * The drums are presets over these two. Echo, levelling and fades work on the finished mix, whose
 * sums may pass 1.0 until it is levelled; writeWav clips what is still above.
 */
#include "Synth.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace assetgen {

// Note 69 is 440 Hz and 12 semitones double the frequency, so note 57 gives 220 Hz.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Only the fraction of the phase counts, so callers can let it grow without limit.
double osc(int wave, double ph) {
    ph -= std::floor(ph);
    switch (wave) {
    case 1:
        return 2.0 * ph - 1.0;
    case 2:
        return ph < 0.5 ? 0.8 : -0.8;
    case 3:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
        return ph < 0.5 ? 4.0 * ph - 1.0 : 3.0 - 4.0 * ph;
    default:
        return std::sin(2 * M_PI * ph);
    }
}

// Higher cutoffs bring a closer to 1, which lets the input through almost unchanged. The state y
// is left alone, so the filter can be retuned while it runs, as addNoise does for each sample.
void OnePole::set(double cutoffHz) {
    a = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / kRate);
}
double OnePole::low(double x) {
    return y += a * (x - y);
}

namespace {

// Mixes one sample in. With wrap, the double modulo also handles negative positions: in a buffer
// of 100, 103 lands on 3 and -1 on 99. The buffer must not be empty then. Without wrap, samples
// outside the buffer are dropped.
void put(Buffer& buf, long idx, double v, bool wrap) {
    long n = static_cast<long>(buf.size());
    if (wrap)
        idx = ((idx % n) + n) % n;
    if (idx >= 0 && idx < n)
        buf[static_cast<std::size_t>(idx)] += static_cast<float>(v);
}

// Attack, decay and release multiply together. With dur 0.2 and release 0.05, the release factor
// at 0.175 s is 0.025 / 0.05 = 0.5. An attack of 0 starts at full level without dividing by it.
double envelope(double t, double dur, double attack, double release, double decay) {
    double e = t < attack ? t / attack : 1.0;
    if (decay > 0 && t > attack)
        e *= std::exp(-decay * (t - attack));
    if (t > dur - release)
        e *= std::max(0.0, (dur - t) / release);
    return e;
}

} // namespace

void addTone(Buffer& buf, double at, const Tone& t, bool wrap) {
    const long start = std::lround(at * kRate);
    const long n = std::lround(t.dur * kRate);
    double ph = 0, ph2 = 0;
    OnePole lp, lp2;
    if (t.cutoff > 0) {
        lp.set(t.cutoff);
        lp2.set(t.cutoff);
    }
    // The sweep multiplies by equal ratios over equal times, so f0 must not be zero. From 150 to
    // 42 Hz the midpoint is about 79 Hz, not 96.
    const double ratio = t.f1 / t.f0;
    const double det = std::pow(2.0, t.detune / 1200.0);
    for (long i = 0; i < n; ++i) {
        double s = static_cast<double>(i) / kRate;
        double f = t.f0 * std::pow(ratio, static_cast<double>(i) / std::max(1L, n));
        if (t.vibDepth > 0)
            f *= std::pow(2.0, t.vibDepth * std::sin(2 * M_PI * t.vibHz * s) / 12.0);
        // Phase is summed from the current frequency instead of computed from time, so sweeps and
        // vibrato bend the pitch without jumps in the wave.
        ph += f / kRate;
        double v = osc(t.wave, ph);
        if (t.detune != 0) {
            ph2 += f * det / kRate;
            // Averaging the two oscillators keeps the level within that of a single one.
            v = 0.5 * (v + osc(t.wave, ph2));
        }
        // Two one-pole filters in series cut the highs more steeply than one.
        if (t.cutoff > 0)
            v = lp2.low(lp.low(v));
        put(buf, start + i, v * t.gain * envelope(s, t.dur, t.attack, t.release, t.decay), wrap);
    }
}

void addNoise(Buffer& buf, double at, double dur, double gain, double c0, double c1, double decay, Rng& rng,
              bool wrap, double highpass) {
    const long start = std::lround(at * kRate);
    const long n = std::lround(dur * kRate);
    OnePole lp, hp;
    if (highpass > 0)
        hp.set(highpass);
    for (long i = 0; i < n; ++i) {
        double s = static_cast<double>(i) / kRate;
        // The cutoff moves by equal ratios like the sweep in addTone, so c0 and c1 must both be
        // above zero.
        lp.set(c0 * std::pow(c1 / c0, static_cast<double>(i) / std::max(1L, n)));
        double v = lp.low(rng.uniform(-1, 1));
        // Subtracting the low-passed part leaves the highs, which makes a high-pass out of the
        // same filter.
        if (highpass > 0)
            v -= hp.low(v);
        // The release takes a quarter of the burst but at most 0.02 s: a 0.05 s hat fades over
        // 0.0125 s.
        put(buf, start + i, v * gain * envelope(s, dur, 0.002, std::min(0.02, dur / 4), decay), wrap);
    }
}

// A sine that drops quickly from 150 to 42 Hz while it decays.
void addKick(Buffer& buf, double at, double gain, bool wrap) {
    Tone t;
    t.f0 = 150;
    t.f1 = 42;
    t.dur = 0.32;
    t.attack = 0.001;
    t.decay = 9;
    t.gain = gain;
    addTone(buf, at, t, wrap);
}

// High-passed noise gives the rattle, and a quieter falling sine at the same start time gives the
// body.
void addSnare(Buffer& buf, double at, double gain, Rng& rng, bool wrap) {
    addNoise(buf, at, 0.2, gain, 6000, 2500, 16, rng, wrap, 400);
    Tone t;
    t.f0 = 220;
    t.f1 = 160;
    t.dur = 0.12;
    t.decay = 20;
    t.gain = gain * 0.4;
    addTone(buf, at, t, wrap);
}

void addHat(Buffer& buf, double at, double gain, Rng& rng, bool wrap) {
    addNoise(buf, at, 0.05, gain, 14000, 12000, 60, rng, wrap, 6000);
}

void loopEcho(Buffer& buf, double delaySec, double feedback, double mix) {
    const std::size_t n = buf.size();
    const std::size_t d = static_cast<std::size_t>(delaySec * kRate);
    if (d == 0 || d >= n)
        return;
    Buffer wet(n, 0.0f);
    // Two passes round the loop: the second one starts with the first pass's echo state.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned index from going below zero: with n =
            // 10 and d = 3, sample 1 reads sample 8 near the loop's end.
            std::size_t j = (i + n - d) % n;
            wet[i] = static_cast<float>(buf[j] * mix + wet[j] * feedback);
        }
    // The echo is mixed in only after the passes, so they read the dry signal throughout and
    // feedback alone controls the repeats.
    for (std::size_t i = 0; i < n; ++i)
        buf[i] += wet[i];
}

// With mix and feedback both 0.5, a click of 1 returns at 0.5, then 0.25, and so on. The buffer
// keeps its length, so repeats past its end are lost.
void echo(Buffer& buf, double delaySec, double feedback, double mix) {
    const std::size_t d = static_cast<std::size_t>(delaySec * kRate);
    Buffer wet(buf.size(), 0.0f);
    for (std::size_t i = d; i < buf.size(); ++i)
        wet[i] = static_cast<float>(buf[i - d] * mix + wet[i - d] * feedback);
    for (std::size_t i = 0; i < buf.size(); ++i)
        buf[i] += wet[i];
}

void normalize(Buffer& buf, double peak) {
    float m = 0;
    for (float v : buf)
        m = std::max(m, std::abs(v));
    // A silent or empty buffer is left as it is, since there is no peak to divide by.
    if (m <= 0)
        return;
    const float k = static_cast<float>(peak / m);
    for (float& v : buf)
        v *= k;
}

void levelTo(Buffer& buf, double rms, double peak) {
    double sum = 0, m = 0;
    for (float v : buf) {
        sum += static_cast<double>(v) * v;
        m = std::max(m, static_cast<double>(std::abs(v)));
    }
    if (m <= 0)
        return;
    const double now = std::sqrt(sum / buf.size());
    // The smaller gain wins. Going from RMS 0.1 to 0.2 asks for 2, but a peak of 0.6 under a limit
    // of 0.9 allows only 1.5, so the sound ends up quieter than the target.
    const float k = static_cast<float>(std::min(rms / now, peak / m));
    for (float& v : buf)
        v *= k;
}

// The outermost samples become exactly 0, which avoids clicks. Fades longer than the buffer are
// cut to its length, and where both overlap their factors multiply.
void fadeEdges(Buffer& buf, double inSec, double outSec) {
    const std::size_t a = std::min(buf.size(), static_cast<std::size_t>(inSec * kRate));
    const std::size_t b = std::min(buf.size(), static_cast<std::size_t>(outSec * kRate));
    for (std::size_t i = 0; i < a; ++i)
        buf[i] *= static_cast<float>(i) / a;
    for (std::size_t i = 0; i < b; ++i)
        buf[buf.size() - 1 - i] *= static_cast<float>(i) / b;
}

void writeWav(const std::string& path, const Buffer& buf) {
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so they are written byte by byte and do not depend on the
    // host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(buf.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : buf) {
        // Clamping first keeps the product within 16 bits; without it, loud samples would wrap to
        // the opposite sign.
        double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

} // namespace assetgen
