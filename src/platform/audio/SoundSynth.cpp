/*
 * Makes all sounds from lists of notes instead of recorded files. Each note is an oscillator
 * shaped by an envelope and added into a mix of doubles, which is turned into 16-bit mono samples
 * at the end. Effects are as long as their last note, while the music has a fixed length so that
 * it loops in time.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace sy {
namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Triangle, Square };

struct Note {
    double hz;
    double start;     // seconds
    double duration;  // seconds
    double volume;    // 0..1
    Wave wave = Wave::Sine;
    double slideTo = 0.0;  // Hz at the note's end; 0 keeps the pitch
};

double Oscillator(Wave wave, double phase) {
    // Only the fraction of the phase counts, so it can grow over the whole note.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            // Runs from 1 at p = 0 through 0 at a quarter to -1 at a half, and back.
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Square:
            // Softened: a square's first two partials, which does not buzz.
            return (std::sin(kTwoPi * p) + std::sin(3.0 * kTwoPi * p) / 3.0) * 0.8;
    }
    return 0.0;
}

// A quick attack and an exponential fall to silence at the note's end: no clicks.
double Envelope(double t, double duration) {
    constexpr double attack = 0.005;
    if (t < attack) return t / attack;
    double rest = (t - attack) / std::max(1e-6, duration - attack);
    // The factor (1 - rest) brings the fall to zero, which the exponential alone never reaches.
    // Halfway through, the level is about 0.07.
    return std::exp(-4.0 * rest) * (1.0 - rest);
}

void AddNote(std::vector<double>& mix, const Note& n, int rate) {
    auto first = size_t(n.start * rate);
    auto count = size_t(n.duration * rate);
    double phase = 0.0;
    // A note that runs past the end of the mix is cut off there.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = double(i) / rate;
        double hz = n.slideTo > 0.0 ? n.hz + (n.slideTo - n.hz) * t / n.duration : n.hz;
        // The phase is summed sample by sample, so a sliding pitch bends smoothly. Computing it
        // from t times the current pitch would bend it too far.
        phase += hz / rate;
        mix[first + i] += Oscillator(n.wave, phase) * Envelope(t, n.duration) * n.volume;
    }
}

std::vector<std::int16_t> Render(const std::vector<Note>& notes, double seconds, int rate) {
    std::vector<double> mix(size_t(seconds * rate), 0.0);
    for (const Note& n : notes)
        AddNote(mix, n, rate);
    std::vector<std::int16_t> out(mix.size());
    // Overlapping notes can add up to more than 1, so the sum is clamped before scaling to stay
    // within 16 bits.
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = std::int16_t(std::clamp(mix[i], -1.0, 1.0) * 32000.0);
    return out;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<Note> Effect(Sound sound) {
    switch (sound) {
        case Sound::PickUp:
            return {{660, 0, 0.09, 0.35, Wave::Sine, 990}};
        case Sound::Serve:
            return {{Midi(79), 0, 0.18, 0.35}, {Midi(84), 0.09, 0.3, 0.35}};
        case Sound::Coin:
            return {{Midi(83), 0, 0.06, 0.22, Wave::Square},
                    {Midi(88), 0.05, 0.18, 0.22, Wave::Square}};
        case Sound::Pay:
            return {{Midi(69), 0, 0.05, 0.25, Wave::Triangle}};
        case Sound::Unlock:
            return {{Midi(72), 0, 0.2, 0.3},
                    {Midi(76), 0.09, 0.2, 0.3},
                    {Midi(79), 0.18, 0.2, 0.3},
                    {Midi(84), 0.27, 0.45, 0.35}};
        case Sound::Button:
            return {{1200, 0, 0.035, 0.25, Wave::Triangle}};
        case Sound::Pulse:
            return {{190, 0, 0.045, 0.3, Wave::Sine, 120}};
        case Sound::Count:
            break;
    }
    return {};
}

double Length(const std::vector<Note>& notes) {
    double end = 0.0;
    for (const Note& n : notes)
        end = std::max(end, n.start + n.duration);
    return end;
}

}  // namespace

std::vector<std::int16_t> SynthesizeSound(Sound sound, int sampleRate) {
    std::vector<Note> notes = Effect(sound);
    return Render(notes, Length(notes), sampleRate);
}

std::vector<std::int16_t> SynthesizeMusicLoop(int sampleRate) {
    // Eight bars at 112 beats a minute over C, A minor, F and G, twice: a soft bass on the
    // beat and a triangle arpeggio in eighths.
    constexpr double beat = 60.0 / 112.0;
    const int roots[] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        int c = bar % 4;
        double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b)
            notes.push_back({Midi(roots[c]), t0 + b * beat, beat * 0.9, 0.16, Wave::Sine});
        for (int e = 0; e < 8; ++e) {
            // Cycles through the three chord tones and lifts the last two eighths by an octave.
            // The first bar runs 60, 64, 67, 60, 64, 67, 72, 76.
            int tone = chords[c][e % 3] + (e >= 6 ? 12 : 0);
            notes.push_back({Midi(tone), t0 + e * beat / 2, beat * 0.45, 0.07, Wave::Triangle});
        }
    }
    // 32 beats, about 17.1 seconds. The last notes end just before that, so the loop joins in
    // silence.
    return Render(notes, 8 * 4 * beat, sampleRate);
}

}  // namespace sy
