/*
 * Renders one pitched note in two passes: a tone model fills the buffer, then gain, velocity and
 * envelope scale it. renderVoice sizes the buffer, builds the pitch track and picks the FM,
 * plucked-string or oscillator renderer by the type held in the instrument's tone. The renderers
 * overwrite samples but don't resize, so the length must be set first. Phases, delay line and
 * filter state live inside one call, and noise and start phases come from the note's seed.
 */
#include "sound/voice.h"

#include <algorithm>
#include <cmath>

#include "sound/audio.h"
#include "sound/pitch.h"
#include "sound/rng.h"

namespace quillo::sound {

namespace {

// Frequency of the note at time t, vibrato included.
struct PitchTrack {
    double hz;
    double rate;
    double cents;
    double delay;

    // Vibrato depth grows linearly from zero to full over delay seconds: with a delay of 2, t =
    // 0.5 gives a quarter of cents. At 1200 cents to the octave, a 50 cent peak lifts 440 Hz to
    // about 452.9 Hz.
    double at(double t) const {
        if (cents <= 0.0 || rate <= 0.0) return hz;
        const double fade = delay > 0.0 ? std::min(1.0, t / delay) : 1.0;
        return hz * std::pow(2.0, fade * cents * sineCycles(rate * t) / 1200.0);
    }
};

void renderFm(const FmTone& fm, const PitchTrack& pitch, double velocity, std::vector<float>& out,
              int sampleRate) {
    // Phases count cycles and add up sample by sample, so a changing pitch bends the wave without
    // a jump.
    double carrier = 0.0, modulator = 0.0;
    // Louder notes are brighter, as with a struck bar.
    const double depth = fm.index * (0.6 + 0.4 * velocity);
    const double fall = decayPerSample(fm.indexDecay, sampleRate);
    double decaying = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double hz = pitch.at(t);
        const double index = depth * (fm.indexSustain + (1.0 - fm.indexSustain) * decaying);
        decaying *= fall;
        // The index is in radians and the phase in cycles, hence the division by kTwoPi.
        out[i] = static_cast<float>(sineCycles(carrier + index * sineCycles(modulator) / kTwoPi));
        carrier += hz / sampleRate;
        modulator += hz * fm.modRatio / sampleRate;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
}

void renderPluck(const PluckTone& pluck, double hz, std::uint64_t seed, std::vector<float>& out,
                 int sampleRate) {
    // The averaging loop filter delays by half a sample; the rest is a fractional delay line.
    const double delay = std::max(2.0, sampleRate / hz - 0.5);
    // At 48000 Hz and a 440 Hz note the delay is about 108.59 and the size 111; the spare cells
    // keep both interpolation reads off the cell about to be written.
    const std::size_t size = static_cast<std::size_t>(std::ceil(delay)) + 2;
    std::vector<double> line(size, 0.0);
    Rng rng(seed);
    OnePole excitationTone(200.0 + 12000.0 * pluck.brightness * pluck.brightness, sampleRate);
    double mean = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        line[i] = excitationTone.lowpass(rng.bipolar());
        mean += line[i];
    }
    mean /= static_cast<double>(size);
    for (double& v : line) v -= mean;  // no DC step when the string starts
    // Each trip round the loop lasts one period, so ring * hz trips lower the level by 60 dB: ring
    // 2 at 100 Hz gives 200 trips at about 0.966 each. The averaging below makes high overtones
    // die sooner.
    const double loopGain = std::pow(10.0, -3.0 / (pluck.ring * hz));
    std::size_t write = 0;
    double previous = 0.0;
    for (float& sample : out) {
        double readPos = static_cast<double>(write) - delay;
        if (readPos < 0.0) readPos += static_cast<double>(size);
        const std::size_t r0 = static_cast<std::size_t>(readPos);
        const std::size_t r1 = r0 + 1 == size ? 0 : r0 + 1;
        const double frac = readPos - std::floor(readPos);
        const double delayed = line[r0] * (1.0 - frac) + line[r1] * frac;
        const double filtered = loopGain * 0.5 * (delayed + previous);
        previous = delayed;
        sample = static_cast<float>(delayed);
        line[write] = filtered;
        if (++write == size) write = 0;
    }
    // The line is read one period behind: the first period is the excitation itself.
}

void renderOsc(const OscTone& osc, const PitchTrack& pitch, std::uint64_t seed, std::vector<float>& out,
               int sampleRate) {
    Rng rng(seed);
    std::vector<Oscillator> stack;
    std::vector<double> detune;
    const int voices = std::max(1, osc.voices);
    for (int v = 0; v < voices; ++v) {
        stack.emplace_back(osc.wave, voices > 1 ? rng.uniform() : 0.0, osc.pulseWidth);
        // Three voices get -1, 0 and 1, so detuneCents is the distance from the centre to the
        // outermost; a single voice must skip the division by zero.
        const double spread = voices > 1 ? (2.0 * v / (voices - 1) - 1.0) : 0.0;
        detune.push_back(std::pow(2.0, spread * osc.detuneCents / 1200.0));
    }
    const double norm = 1.0 / std::sqrt(static_cast<double>(voices));
    StateVariableFilter filter;
    constexpr std::size_t kCutoffEvery = 16;  // cutoff moves slowly; tan() need not run per sample
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        if (i % kCutoffEvery == 0) {
            // The lift is in octaves: cutoff 500 with cutoffEnv 2 starts at 2000 Hz and sinks
            // towards 500.
            const double lift = osc.cutoffEnv * std::exp(-t / osc.cutoffDecay);
            filter.setCutoff(osc.cutoff * std::pow(2.0, lift), osc.resonance, sampleRate);
        }
        const double hz = pitch.at(t);
        double sum = 0.0;
        for (std::size_t v = 0; v < stack.size(); ++v) sum += stack[v].next(hz * detune[v], sampleRate);
        out[i] = static_cast<float>(filter.process(sum * norm).low);
    }
}

}  // namespace

std::vector<float> renderVoice(const Instrument& instrument, const NoteRequest& note, int sampleRate) {
    const double length = envelopeEnd(instrument.envelope, note.gate);
    std::vector<float> out(secondsToFrames(length, sampleRate), 0.0f);
    const PitchTrack pitch{midiToHz(note.midi), instrument.vibratoRate, instrument.vibratoCents,
                           instrument.vibratoDelay};
    if (const auto* fm = std::get_if<FmTone>(&instrument.tone)) {
        renderFm(*fm, pitch, note.velocity, out, sampleRate);
    } else if (const auto* pluck = std::get_if<PluckTone>(&instrument.tone)) {
        // The string's loop length is fixed for the whole note, so it takes the plain frequency,
        // without vibrato.
        renderPluck(*pluck, pitch.hz, note.seed, out, sampleRate);
    } else if (const auto* osc = std::get_if<OscTone>(&instrument.tone)) {
        renderOsc(*osc, pitch, note.seed, out, sampleRate);
    } else {
        // Any other tone type yields an empty vector, not silence of the note's length.
        return {};
    }
    const double amplitude = instrument.gain * note.velocity;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        out[i] = static_cast<float>(out[i] * amplitude * envelopeLevel(instrument.envelope, t, note.gate));
    }
    return out;
}

}  // namespace quillo::sound
