/*
 * Synthesises single drum hits as mono sample buffers. renderDrum picks the length from the
 * piece's decay, hands the buffer to one function per kind of sound, then fades the end and
 * applies the loudness. Those functions fill the whole buffer from decaying sine tones, filtered
 * noise or both, at a level that ignores gain and velocity. Noise comes from a generator seeded
 * per hit, so no state passes from one hit to the next.
 */
#include "sound/drums.h"

#include <algorithm>
#include <cmath>

#include "sound/audio.h"
#include "sound/dsp.h"
#include "sound/rng.h"

namespace quillo::sound {

namespace {

constexpr double kOnsetRamp = 0.0015;  // seconds; a hit never starts with a step

// Rises in a straight line from 0 at the first sample to 1 after 1.5 ms, about 66 samples at 44100
// Hz, and stays there.
double onset(double t) { return std::min(1.0, t / kOnsetRamp); }

// exp(-t / seconds), stepped one sample at a time.
class Decay {
public:
    // Multiplying by a constant factor avoids an exp call per sample. The price is that next()
    // must be called exactly once per sample, or the decay runs at the wrong speed.
    Decay(double seconds, int sampleRate) : factor_(decayPerSample(seconds, sampleRate)) {}
    // Returns the value before stepping it, so the first sample gets the full 1.0.
    double next() {
        const double v = value_;
        value_ *= factor_;
        return v;
    }

private:
    double factor_;
    double value_ = 1.0;
};

void kick(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    double phase = 0.0;
    OnePole clickTone(3000.0, sr);
    Decay sweep(0.025, sr), body(p.decay, sr), clickFall(0.004, sr);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // Phase counts cycles, as sineCycles expects, and is summed up so that the pitch can glide
        // without a jump in the wave. A pitch of 52 starts at 3.5 x 52 = 182 Hz and is near 100 Hz
        // after 25 ms.
        phase += p.pitch * (1.0 + 2.5 * sweep.next()) / sr;
        const double tone = sineCycles(phase) * body.next();
        const double click = clickTone.lowpass(rng.bipolar()) * clickFall.next();
        out[i] = static_cast<float>((tone + 0.5 * click) * onset(t));
    }
}

// The piece's decay shapes only the noise; the drum tone under it always fades with 50 ms. A pitch
// of 190 starts at 247 Hz and settles within a few hundredths of a second.
void snare(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    StateVariableFilter band;
    band.setCutoff(4500.0, 0.6, sr);
    double phase = 0.0;
    Decay sweep(0.01, sr), body(0.05, sr), snares(p.decay, sr);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        phase += p.pitch * (1.0 + 0.3 * sweep.next()) / sr;
        const double tone = sineCycles(phase) * body.next();
        const double rattle = band.process(rng.bipolar()).band * snares.next();
        out[i] = static_cast<float>((0.6 * tone + 1.2 * rattle) * onset(t));
    }
}

void hat(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    StateVariableFilter filter;
    // Here pitch is the corner of a high-pass on noise, not a tone. setCutoff caps it at 0.45 of
    // the sample rate, so a high pitch is still accepted at low rates.
    filter.setCutoff(p.pitch, 0.9, sr);
    Decay fall(p.decay, sr);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        out[i] = static_cast<float>(filter.process(rng.bipolar()).high * fall.next() * onset(t));
    }
}

void clap(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    StateVariableFilter band;
    band.setCutoff(p.pitch, 1.4, sr);
    // Start times in seconds of three short bursts, heard as several hands landing not quite
    // together.
    constexpr double kBursts[] = {0.0, 0.009, 0.018};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // The tail begins at 20 ms. The max keeps the exponent from turning positive before that,
        // and the last factor mutes the tail until then.
        double env = std::exp(-std::max(0.0, t - 0.02) / p.decay) * (t >= 0.02 ? 1.0 : 0.0);
        // Taking the largest envelope instead of the sum keeps the peak at 1. The first burst has
        // dropped to about 0.22 when the second lifts it back to 1 at 9 ms.
        for (double b : kBursts)
            if (t >= b) env = std::max(env, std::exp(-(t - b) / 0.006));
        out[i] = static_cast<float>(band.process(rng.bipolar()).band * 2.0 * env * onset(t));
    }
}

void shaker(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    StateVariableFilter filter;
    filter.setCutoff(p.pitch, 0.8, sr);
    constexpr double kRise = 0.012;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // The slow rise replaces onset() here, as it already starts from zero. Both branches give
        // 1 at 12 ms, so the envelope has no jump.
        const double env = t < kRise ? t / kRise : std::exp(-(t - kRise) / p.decay);
        out[i] = static_cast<float>(filter.process(rng.bipolar()).high * env);
    }
}

// A hollow, friendly tock: two inharmonic partials and a tiny noise strike.
void block(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    double a = 0.0, b = 0.0;
    Decay first(p.decay, sr), second(p.decay * 0.4, sr), strikeFall(0.002, sr);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        a += p.pitch / sr;
        // 2.71 is no whole multiple, which makes the sound woody rather than a clear note: 820 Hz
        // is joined by about 2222 Hz. The upper partial also dies 2.5 times as fast.
        b += p.pitch * 2.71 / sr;
        const double tone = sineCycles(a) * first.next() + 0.35 * sineCycles(b) * second.next();
        const double strike = rng.bipolar() * strikeFall.next() * 0.3;
        out[i] = static_cast<float>((tone + strike) * onset(t));
    }
}

void tom(const DrumPiece& p, Rng& rng, std::vector<float>& out, int sr) {
    double phase = 0.0;
    Decay sweep(0.04, sr), body(p.decay, sr), skinFall(0.01, sr);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // A milder glide than the kick's: a pitch of 110 starts at 176 Hz and sinks back with a
        // time constant of 40 ms.
        phase += p.pitch * (1.0 + 0.6 * sweep.next()) / sr;
        const double tone = sineCycles(phase) * body.next();
        const double skin = rng.bipolar() * skinFall.next() * 0.15;
        out[i] = static_cast<float>((tone + skin) * onset(t));
    }
}

}  // namespace

// Pieces are keyed by a single letter. 'h' and 'o' share the Hat sound and differ mainly in the
// third value, 0.035 against 0.22, a short and a long hat.
DrumKit defaultDrumKit() {
    DrumKit kit;
    kit.pieces['k'] = {DrumSound::Kick, 52.0, 0.22, 1.0, 0.0};
    kit.pieces['s'] = {DrumSound::Snare, 190.0, 0.12, 0.55, 0.05};
    kit.pieces['h'] = {DrumSound::Hat, 8000.0, 0.035, 0.14, 0.25};
    kit.pieces['o'] = {DrumSound::Hat, 7000.0, 0.22, 0.12, 0.25};
    kit.pieces['c'] = {DrumSound::Clap, 1300.0, 0.1, 0.5, -0.05};
    kit.pieces['m'] = {DrumSound::Shaker, 6000.0, 0.05, 0.18, -0.3};
    kit.pieces['b'] = {DrumSound::Block, 820.0, 0.05, 0.4, 0.35};
    kit.pieces['t'] = {DrumSound::Tom, 110.0, 0.25, 0.6, -0.2};
    return kit;
}

std::vector<float> renderDrum(const DrumPiece& piece, double velocity, std::uint64_t seed, int sampleRate) {
    // Long enough for every part of the hit to have decayed below hearing.
    const double length = std::clamp(piece.decay * 7.0, 0.08, 2.0);
    // After seven time constants a decay is down to about 0.001. A decay of 0.22 gives 1.54 s;
    // 0.01 is raised to 0.08 s and 0.3 is cut to 2 s.
    std::vector<float> out(secondsToFrames(length, sampleRate), 0.0f);
    Rng rng(seed);
    switch (piece.sound) {
        case DrumSound::Kick: kick(piece, rng, out, sampleRate); break;
        case DrumSound::Snare: snare(piece, rng, out, sampleRate); break;
        case DrumSound::Hat: hat(piece, rng, out, sampleRate); break;
        case DrumSound::Clap: clap(piece, rng, out, sampleRate); break;
        case DrumSound::Shaker: shaker(piece, rng, out, sampleRate); break;
        case DrumSound::Block: block(piece, rng, out, sampleRate); break;
        case DrumSound::Tom: tom(piece, rng, out, sampleRate); break;
    }
    // The last few milliseconds fade, so a cut tail never clicks.
    const std::size_t fade = std::min<std::size_t>(out.size(), secondsToFrames(0.005, sampleRate));
    // Counts back from the end: the last sample is multiplied by 0, and the factor grows towards 1
    // further in. An empty buffer makes fade 0, so the loop does not run.
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
    // Applied once after the switch, so a new sound function must not apply gain or velocity
    // itself.
    const double amplitude = piece.gain * velocity;
    for (float& s : out) s = static_cast<float>(s * amplitude);
    return out;
}

}  // namespace quillo::sound
