// Every sound effect, voice and music piece, synthesised.
#include "Audio.h"

#include "Music.h"
#include "Parallel.h"
#include "Png.h"
#include "Synth.h"

#include <functional>

namespace assetgen {

namespace {

// Returns silence of the given length in seconds, one float per sample at kRate. The count is
// truncated, so 0.5 s at 44.1 kHz gives 22050 samples. The length must not be negative, because it
// is cast to an unsigned size.
Buffer make(double sec) {
    return Buffer(static_cast<std::size_t>(sec * kRate), 0.0f);
}

// Fills the fields the recipes share. Attack, release, cutoff, vibrato and detune keep the
// defaults of Tone until a caller overwrites them, which has to happen before the Tone is handed
// to addTone.
Tone tone(double f0, double f1, double dur, int wave, double gain, double decay = 0) {
    Tone t;
    t.f0 = f0;
    t.f1 = f1;
    t.dur = dur;
    t.wave = wave;
    t.gain = gain;
    t.decay = decay;
    return t;
}

// The buffer runs 0.02 s past the tone, so the 0.12 s of hero-shot become 0.14 s and the sound
// ends in a short silence. The pitch falls when f1 is below f0, as it is for each caller here.
Buffer zap(double f0, double f1, double dur, int wave, double cutoff) {
    Buffer b = make(dur + 0.02);
    Tone t = tone(f0, f1, dur, wave, 0.6, 6);
    t.cutoff = cutoff;
    t.detune = 15;
    addTone(b, 0, t);
    return b;
}

// Layers noise over a low tone that drops to 40 percent of lowHz. Both decay rates are divided by
// dur, so short and long blasts keep the same shape. With dur 0.5 and lowHz 120 the noise decays
// at 6, and the tone goes from 120 to 48 Hz in 0.4 s with decay 8. A dur of zero would divide by
// zero.
Buffer boom(double dur, double c0, double c1, double lowHz, std::uint64_t seed) {
    Buffer b = make(dur);
    Rng rng(seed);
    addNoise(b, 0, dur, 0.9, c0, c1, 3.0 / dur, rng);
    addTone(b, 0, tone(lowHz, lowHz * 0.4, dur * 0.8, 0, 0.7, 4.0 / dur));
    return b;
}

// Plays MIDI notes one step apart, each ringing for ring seconds, so they overlap when ring is
// longer than step. The last note starts at (n - 1) * step, which leaves one step of silence at
// the end: four notes at 0.12 with a ring of 0.7 fill 1.18 s but end at 1.06 s.
Buffer chime(const std::vector<double>& notes, double step, double ring, int wave) {
    Buffer b = make(step * notes.size() + ring);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Tone t = tone(midiHz(notes[i]), midiHz(notes[i]), ring, wave, 0.45, 5);
        t.attack = 0.002;
        addTone(b, i * step, t);
        // Twelve semitones up is one octave. This quieter partial stops at 60 percent of the ring
        // and decays faster, so it brightens the onset and leaves the tail to the main note.
        addTone(b, i * step, tone(midiHz(notes[i] + 12), midiHz(notes[i] + 12), ring * 0.6, 0, 0.15, 8));
    }
    return b;
}

/// Vowel-like babble: a buzzy source with a wobbling pitch, for the synthetic voices.
Buffer voice(double sec, double pitch, double wobble, int syllables, std::uint64_t seed) {
    Buffer b = make(sec);
    Rng rng(seed);
    double at = 0.05;
    // Keeps 0.05 s clear at both ends and splits the rest evenly. For 1.4 s and 4 syllables each
    // slot is 0.325 s. The length must exceed 0.1 s and there must be at least one syllable.
    const double syl = (sec - 0.1) / syllables;
    for (int i = 0; i < syllables; ++i) {
        // The random draws run in a fixed order for each syllable: pitch, end pitch, cutoff.
        // Adding or moving a draw changes each later value and so the sound a seed produces.
        double p = pitch * rng.uniform(0.85, 1.2);
        // The tone fills 85 percent of its slot; the remaining 15 percent is the pause that
        // separates the syllables.
        Tone t = tone(p, p * rng.uniform(0.8, 1.1), syl * 0.85, 1, 0.35);
        t.attack = 0.02;
        t.release = 0.06;
        t.cutoff = rng.uniform(700, 1600);
        t.vibHz = 6;
        t.vibDepth = wobble;
        addTone(b, at, t);
        // Copies the finished tone so that envelope, cutoff and vibrato stay in step, then moves
        // it to the third harmonic at about a third of the gain. The copy has to come after the
        // settings above.
        Tone f = t;
        f.wave = 0;
        f.f0 *= 3;
        f.f1 *= 3;
        f.gain = 0.12;
        addTone(b, at, f);
        at += syl;
    }
    return b;
}

// A low tone with breath noise under it. fall is the ratio of end pitch to start pitch: 70 Hz with
// 0.7 sinks to 49 Hz. The vibrato runs at 23 Hz, much faster than the 6 Hz of voice(), so it is
// heard as roughness and not as a waver.
Buffer growl(double sec, double pitch, double fall, std::uint64_t seed) {
    Buffer b = make(sec);
    Rng rng(seed);
    Tone t = tone(pitch, pitch * fall, sec, 1, 0.5);
    t.attack = 0.05;
    // The release scales with the length, so a 2.2 s groan fades over its last 0.88 s and a 0.4 s
    // grunt over 0.16 s.
    t.release = sec * 0.4;
    t.cutoff = 700;
    t.vibHz = 23;
    t.vibDepth = 1.2;
    t.detune = 30;
    addTone(b, 0, t);
    addNoise(b, 0, sec, 0.25, 1500, 500, 1.0, rng);
    return b;
}

// Mixes high noise with a tone that shakes 30 times a second. The order of f0 and f1 sets the
// character: 900 to 500 falls like a wail, 700 to 1100 rises. The tone fades over the second half
// of the sound.
Buffer screech(double sec, double f0, double f1, std::uint64_t seed) {
    Buffer b = make(sec);
    Rng rng(seed);
    addNoise(b, 0, sec, 0.5, 9000, 4000, 2.5, rng, false, 2000);
    Tone t = tone(f0, f1, sec, 1, 0.3);
    t.vibHz = 30;
    t.vibDepth = 0.8;
    t.cutoff = 4000;
    t.release = sec * 0.5;
    addTone(b, 0, t);
    return b;
}

// Plays notes one step apart and holds the last for hold seconds. The buffer keeps step + 0.3 s
// after that note for the echo: four notes at 0.1 with a hold of 0.5 end at 0.8 s in a buffer of
// 1.2 s.
Buffer fanfare(const std::vector<double>& notes, double step, double hold) {
    Buffer b = make(step * notes.size() + hold + 0.3);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Notes before the last run 10 percent into the next one, so the melody has no gaps
        // between them.
        double d = i + 1 == notes.size() ? hold : step * 1.1;
        // Seven semitones make a fifth, which is added above each note at a lower gain to thicken
        // the line without choosing major or minor.
        for (int iv : {0, 7}) {
            Tone t = tone(midiHz(notes[i] + iv), midiHz(notes[i] + iv), d, 1, iv ? 0.18 : 0.3);
            t.attack = 0.02;
            t.release = 0.1;
            t.cutoff = 2500;
            t.detune = 10;
            addTone(b, i * step, t);
        }
    }
    // The echo is applied once to the finished mix. Inside the loop it would echo the earlier
    // notes again with each new one.
    echo(b, 0.18, 0.3, 0.25);
    return b;
}

using Recipe = std::function<Buffer()>;

// Pairs each output name with a function that builds the sound later, so filling the table costs
// no synthesis. The recipes capture nothing and make their own Rng from a fixed seed, so they can
// run in parallel in any order and still give the same samples. A name becomes the file name,
// spaces included, and therefore has to be unique.
std::vector<std::pair<std::string, Recipe>> effects() {
    std::vector<std::pair<std::string, Recipe>> e;
    e.push_back({"click", [] { return chime({84}, 0.05, 0.06, 2); }});
    e.push_back({"alien-bullet", [] { return zap(1400, 300, 0.18, 2, 3000); }});
    e.push_back({"blaster_metallic_02", [] { return zap(2200, 500, 0.22, 1, 5000); }});
    e.push_back({"hero-shot", [] { return zap(1800, 700, 0.12, 2, 6000); }});
    e.push_back({"laser gun blast 01", [] { return zap(3000, 400, 0.22, 1, 8000); }});
    e.push_back({"super-shot", [] {
                     Buffer b = zap(900, 120, 0.35, 1, 3000);
                     Rng rng(5);
                     addNoise(b, 0, 0.3, 0.3, 5000, 800, 8, rng);
                     return b;
                 }});
    e.push_back({"armor strike", [] {
                     Buffer b = make(0.45);
                     // The upper frequencies are about 2.5, 3.8 and 5.3 times the lowest. Ratios
                     // that are not whole numbers make the mix ring like struck metal and not like
                     // a musical note.
                     for (double f : {523.0, 1318.0, 1975.0, 2790.0})
                         addTone(b, 0, tone(f, f * 0.98, 0.42, 0, 0.22, 9));
                     Rng rng(7);
                     // A noise burst of 0.08 s with a steep decay supplies the impact, while the
                     // four tones carry the ringing.
                     addNoise(b, 0, 0.08, 0.5, 9000, 3000, 30, rng);
                     return b;
                 }});
    e.push_back({"banshee upset 01", [] { return screech(0.8, 900, 500, 8); }});
    e.push_back({"banshee upset 02", [] { return screech(0.75, 700, 1100, 9); }});
    e.push_back({"hiss beast screech 02", [] { return screech(0.55, 1500, 700, 10); }});
    e.push_back({"hiss beast screech 03", [] { return screech(0.6, 1200, 1800, 11); }});
    e.push_back({"barndoor metal open 01", [] {
                     Buffer b = make(1.6);
                     Rng rng(12);
                     // Fourteen creaks start 0.1 s apart and last 0.12 s, so they run together.
                     // The start pitch cycles through 180, 205 and 230 Hz to avoid a plain
                     // repetition.
                     for (int i = 0; i < 14; ++i)
                         addTone(b, i * 0.1, tone(180 + 25 * (i % 3), 160, 0.12, 1, 0.25, 10));
                     addNoise(b, 0, 1.5, 0.3, 800, 300, 1, rng);
                     // The closing thud starts at 1.35 s, while the last creak is still sounding,
                     // and ends exactly with the 1.6 s buffer.
                     addNoise(b, 1.35, 0.25, 0.6, 2500, 400, 10, rng);
                     return b;
                 }});
    e.push_back({"metal lever movement 01", [] {
                     Buffer b = make(0.6);
                     Rng rng(13);
                     addNoise(b, 0, 0.35, 0.3, 3000, 900, 4, rng);
                     // The tone and the noise burst below start together at 0.35 s, just as the
                     // scraping noise stops, so the lever is heard to slide and then to hit its
                     // stop.
                     addTone(b, 0.35, tone(240, 120, 0.22, 1, 0.4, 14));
                     addNoise(b, 0.35, 0.1, 0.6, 4000, 1000, 30, rng);
                     return b;
                 }});
    e.push_back({"beam me up", [] { return chime({72, 76, 79, 84, 88, 91}, 0.09, 0.6, 3); }});
    e.push_back({"beam_me_up_48k", [] {
                     Buffer b = make(2.0);
                     Rng rng(14);
                     addNoise(b, 0, 2.0, 0.4, 300, 9000, 0.6, rng);
                     // From 110 to 1760 Hz is a rise of four octaves, in step with the noise whose
                     // cutoff opens from 300 to 9000 over the same two seconds.
                     Tone t = tone(110, 1760, 2.0, 1, 0.25);
                     t.attack = 0.5;
                     t.release = 0.6;
                     t.cutoff = 3000;
                     t.vibHz = 8;
                     t.vibDepth = 0.3;
                     addTone(b, 0, t);
                     return b;
                 }});
    e.push_back({"big_nasty_beast_groan_03", [] { return growl(2.2, 70, 0.7, 15); }});
    e.push_back({"zombie_growl_01", [] { return growl(1.2, 95, 0.8, 16); }});
    e.push_back({"dinosaur_grunt_01", [] { return growl(0.8, 120, 0.6, 17); }});
    e.push_back({"dinosaur_die_02", [] { return growl(1.6, 160, 0.3, 18); }});
    e.push_back({"minotaur_die_02", [] { return growl(1.8, 110, 0.35, 19); }});
    e.push_back({"goblin_die_02", [] { return screech(0.7, 1300, 300, 20); }});
    e.push_back({"orc_pain_01", [] { return growl(0.4, 180, 0.7, 21); }});
    e.push_back({"male_scream_07", [] { return voice(0.9, 320, 0.6, 1, 22); }});
    e.push_back({"boiling_pot", [] {
                     Buffer b = make(2.5);
                     Rng rng(23);
                     for (int i = 0; i < 40; ++i) {
                         // Starts stop at 2.35 s so that the last 0.06 s bubble still fits into
                         // the 2.5 s buffer. Each bubble sweeps up to 1.8 times its first pitch.
                         double at = rng.uniform(0, 2.35), f = rng.uniform(200, 700);
                         addTone(b, at, tone(f, f * 1.8, 0.06, 0, 0.35, 30));
                     }
                     addNoise(b, 0, 2.5, 0.12, 600, 600, 0.2, rng);
                     return b;
                 }});
    e.push_back({"bonus-hit-bird", [] { return chime({88, 95}, 0.07, 0.35, 3); }});
    e.push_back({"jackpot-hit", [] { return chime({91, 96}, 0.05, 0.2, 2); }});
    e.push_back({"coin_magic_04", [] { return chime({83, 88}, 0.07, 0.3, 0); }});
    e.push_back({"crystal", [] { return chime({93, 100, 105}, 0.04, 0.4, 0); }});
    e.push_back({"chest-open-ready", [] { return chime({72, 76, 79, 84, 88}, 0.08, 0.5, 3); }});
    e.push_back({"success_smooth_14", [] { return chime({72, 76, 79, 84}, 0.12, 0.7, 3); }});
    e.push_back({"probebot", [] { return chime({79, 84, 81, 88}, 0.1, 0.25, 2); }});
    e.push_back({"hi-tech_38", [] { return chime({96, 91, 98, 103}, 0.06, 0.15, 2); }});
    e.push_back({"tech beep bleepy 01", [] { return chime({88, 88, 93, 88, 96}, 0.08, 0.1, 2); }});
    e.push_back({"sci-fi general 11", [] {
                     Buffer b = chime({76, 83}, 0.08, 0.25, 3);
                     // The low thump is mixed into the buffer chime() returned, which is 0.41 s
                     // long and so has room for its 0.2 s.
                     addTone(b, 0, tone(160, 60, 0.2, 0, 0.6, 12));
                     return b;
                 }});
    e.push_back({"bulletwhiz21_48k", [] {
                     Buffer b = make(0.45);
                     Rng rng(24);
                     addNoise(b, 0, 0.42, 0.6, 1500, 7000, 3, rng, false, 800);
                     addTone(b, 0, tone(1800, 700, 0.4, 0, 0.2, 4));
                     return b;
                 }});
    e.push_back({"control_01", [] {
                     Buffer b = chime({60, 67, 72, 67, 74, 79}, 0.18, 0.5, 3);
                     Tone t = tone(55, 55, 1.8, 1, 0.2);
                     t.attack = 0.3;
                     t.release = 0.6;
                     t.cutoff = 400;
                     addTone(b, 0, t);
                     return b;
                 }});
    e.push_back({"cricket_pulse", [] {
                     Buffer b = make(2.0);
                     // Twelve chirps 0.16 s apart, each made of three pulses. A pulse lasts 0.02 s
                     // and the next follows after 0.025 s, so 5 ms of silence keep them distinct.
                     for (int i = 0; i < 12; ++i)
                         for (int k = 0; k < 3; ++k)
                             addTone(b, i * 0.16 + k * 0.025, tone(4200, 4000, 0.02, 0, 0.25));
                     return b;
                 }});
    e.push_back({"darkside", [] {
                     Buffer b = make(4.0);
                     // The MIDI notes are D, A, D and F, a D minor chord. The gain is low because
                     // all four sound at once.
                     for (int n : {38, 45, 50, 53}) {
                         Tone t = tone(midiHz(n), midiHz(n), 3.9, 1, 0.16);
                         t.attack = 0.6;
                         t.release = 1.4;
                         t.cutoff = 900;
                         t.detune = 12;
                         addTone(b, 0, t);
                     }
                     addKick(b, 0, 0.6, false);
                     return b;
                 }});
    e.push_back({"sad organ", [] {
                     Buffer b = make(3.2);
                     // The triads are A minor, G minor and F major. Each note also sounds an
                     // octave higher at half the gain, so six tones play at a time.
                     const int chord[][3] = {{57, 60, 64}, {55, 58, 62}, {53, 57, 60}};
                     for (int c = 0; c < 3; ++c)
                         for (int n : chord[c])
                             for (int h : {0, 12}) {
                                 Tone t = tone(midiHz(n + h), midiHz(n + h), 1.05, 0, h ? 0.08 : 0.16);
                                 t.attack = 0.05;
                                 t.release = 0.2;
                                 t.vibHz = 5;
                                 t.vibDepth = 0.05;
                                 // Chords start one second apart but last 1.05 s, so they join
                                 // without a gap. The last ends at 3.05 s, inside the 3.2 s
                                 // buffer.
                                 addTone(b, c * 1.0, t);
                             }
                     return b;
                 }});
    e.push_back({"daunting_48k_intro", [] {
                     Buffer b = fanfare({40, 40, 43, 39}, 0.5, 1.6);
                     Rng rng(25);
                     addKick(b, 0, 0.8, false);
                     // With a step of 0.5 the fourth note starts at 1.5 s, so this kick and the
                     // noise below land on it. Changing the step means moving them too.
                     addKick(b, 1.5, 0.8, false);
                     addNoise(b, 1.5, 1.2, 0.2, 2000, 300, 2, rng);
                     return b;
                 }});
    e.push_back({"intro", [] { return fanfare({60, 64, 67, 72, 71, 67, 72}, 0.3, 1.6); }});
    e.push_back({"jackpot_start", [] { return fanfare({72, 76, 79, 84}, 0.1, 0.5); }});
    e.push_back({"rampage", [] {
                     Buffer b = fanfare({48, 51, 55, 60}, 0.12, 0.5);
                     Rng rng(26);
                     addNoise(b, 0, 0.6, 0.3, 400, 8000, 1, rng);
                     addKick(b, 0.48, 0.8, false);
                     return b;
                 }});
    e.push_back({"warning_alert_01", [] {
                     Buffer b = make(0.85);
                     // Alternates 880 and 660 Hz. Each beep fills 0.18 s of its 0.2 s slot, which
                     // leaves a small gap before the next.
                     for (int i = 0; i < 4; ++i)
                         addTone(b, i * 0.2, tone(i % 2 ? 660 : 880, i % 2 ? 660 : 880, 0.18, 2, 0.35));
                     return b;
                 }});
    e.push_back({"melodic_lose_01", [] { return chime({76, 72, 69, 64, 60}, 0.22, 0.6, 3); }});
    e.push_back({"lose gear", [] {
                     Buffer b = make(0.7);
                     Tone t = tone(900, 120, 0.65, 2, 0.35);
                     t.cutoff = 2000;
                     addTone(b, 0, t);
                     return b;
                 }});
    e.push_back({"force-field", [] {
                     Buffer b = make(0.9);
                     Tone t = tone(120, 480, 0.85, 1, 0.35);
                     t.cutoff = 1800;
                     t.vibHz = 12;
                     t.vibDepth = 0.4;
                     t.detune = 20;
                     t.release = 0.3;
                     addTone(b, 0, t);
                     return b;
                 }});
    e.push_back({"enemy-destroy", [] { return boom(0.5, 5000, 300, 120, 27); }});
    e.push_back({"explosion", [] { return boom(1.1, 3500, 150, 70, 28); }});
    e.push_back({"ship-explosion", [] { return boom(1.6, 4000, 120, 60, 29); }});
    e.push_back({"missile", [] {
                     Buffer b = make(0.9);
                     Rng rng(30);
                     addNoise(b, 0, 0.85, 0.6, 800, 5000, 1.5, rng, false, 300);
                     addTone(b, 0, tone(200, 600, 0.8, 1, 0.15, 2));
                     return b;
                 }});
    e.push_back({"orbit_02", [] {
                     Buffer b = make(1.6);
                     Tone t = tone(300, 150, 1.55, 0, 0.35);
                     t.vibHz = 3;
                     t.vibDepth = 2;
                     t.release = 0.5;
                     addTone(b, 0, t);
                     Rng rng(31);
                     addNoise(b, 0, 1.5, 0.15, 600, 2500, 1, rng);
                     return b;
                 }});
    e.push_back({"mech_nav_32", [] {
                     Buffer b = chime({67, 74, 79, 86}, 0.15, 0.3, 2);
                     Rng rng(32);
                     for (int i = 0; i < 3; ++i)
                         addNoise(b, 0.6 + i * 0.15, 0.1, 0.3, 2500, 800, 20, rng);
                     return b;
                 }});
    e.push_back({"robonoise_13", [] {
                     Buffer b = make(1.5);
                     Rng rng(33);
                     for (int i = 0; i < 10; ++i) {
                         double f = rng.uniform(300, 1500);
                         // Each blip glides to between 0.6 and 1.6 times its first pitch, so some
                         // fall and some rise.
                         addTone(b, i * 0.14, tone(f, f * rng.uniform(0.6, 1.6), 0.12, 2, 0.25));
                     }
                     return b;
                 }});
    e.push_back({"rocket space shuttle rocket loop", [] {
                     Buffer b = make(4.0);
                     Rng rng(34);
                     // Equal cutoffs and zero decay keep the noise even from end to end, so the
                     // end of the loop matches its start. A sweep or fade here would be heard at
                     // each repeat.
                     addNoise(b, 0, 4.0, 0.7, 500, 500, 0, rng, true);
                     // 45 Hz for 4.0 s is 180 whole cycles, so the tone ends at the phase it began
                     // with. Changing either number should keep the product whole.
                     addTone(b, 0, tone(45, 45, 4.0, 1, 0.2), true);
                     // writeAudio() skips the levelling for loops, so this recipe sets its own
                     // peak.
                     normalize(b, 0.8);
                     return b;
                 }});
    e.push_back({"haunting_wind_in_trees_02", [] {
                     Buffer b = make(6.0);
                     Rng rng(35);
                     // Gusts of 2 s start one second apart and overlap by half. The sixth begins
                     // at 5 s and reaches one second beyond the 6 s buffer.
                     for (int i = 0; i < 6; ++i)
                         addNoise(b, i * 1.0, 2.0, 0.35, 400 + 200 * (i % 3), 900 + 150 * (i % 2), 0.2, rng,
                                  true);
                     normalize(b, 0.7);
                     return b;
                 }});
    e.push_back({"footsteps walking reverb b slow 02", [] {
                     Buffer b = make(3.0);
                     Rng rng(36);
                     // Steps fall every 0.55 s from 0.1 to 2.3 s. The remaining part of the 3 s
                     // buffer is there for the echo to die away in.
                     for (int i = 0; i < 5; ++i) {
                         addNoise(b, 0.1 + i * 0.55, 0.12, 0.6, 1200, 300, 25, rng);
                         addTone(b, 0.1 + i * 0.55, tone(90, 60, 0.1, 0, 0.5, 30));
                     }
                     echo(b, 0.11, 0.4, 0.4);
                     return b;
                 }});
    e.push_back({"alien_gurgle", [] { return voice(1.5, 90, 2.5, 6, 37); }});
    e.push_back({"alien_me_01", [] { return voice(1.4, 240, 1.8, 4, 38); }});
    e.push_back({"intro_01", [] { return voice(3.0, 130, 0.3, 9, 39); }});
    e.push_back({"intro_earth", [] { return voice(2.6, 135, 0.3, 8, 40); }});
    e.push_back({"intro_head", [] { return voice(2.4, 125, 0.3, 7, 41); }});
    e.push_back({"intro_alien_v2", [] { return voice(2.8, 85, 2.2, 8, 42); }});
    e.push_back({"intro_as_the_best", [] { return voice(2.2, 190, 0.4, 7, 43); }});
    e.push_back({"intro_captain", [] { return voice(3.0, 110, 0.25, 9, 44); }});
    e.push_back({"intro_ill_do", [] { return voice(1.2, 200, 0.4, 3, 45); }});
    return e;
}

} // namespace

// Renders songs and effects as one list of jobs. The lambda refers to the local tables, so
// parallelFor must not return before its workers are done.
void writeAudio(const std::string& dir, unsigned jobs) {
    makeDirs(dir);
    auto fx = effects();
    auto music = songs();
    const std::size_t total = fx.size() + music.size();
    parallelFor(total, jobs, [&](std::size_t i) {
        // Low indices are songs and the rest are effects: with 10 songs, index 12 is effect 2.
        // Songs are written just as renderSong() returns them, without the levelling and fading
        // below.
        if (i < music.size()) {
            writeWav(dir + "/" + music[i].first + ".wav", renderSong(music[i].second));
            return;
        }
        auto& [name, recipe] = fx[i - music.size()];
        Buffer b = recipe();
        // The names must match effects() letter for letter. A loop renamed in one place would be
        // faded at its edges, and a dip would be heard each time it repeats.
        const bool loop = name == "rocket space shuttle rocket loop" || name == "haunting_wind_in_trees_02";
        if (!loop) {
            levelTo(b, 0.2, 0.92);
            // Short ramps at both ends avoid the click of a waveform that starts or stops away
            // from zero.
            fadeEdges(b, 0.002, 0.02);
        }
        writeWav(dir + "/" + name + ".wav", b);
    });
}

} // namespace assetgen
