/*
 * Renders each layer on its own and adds it into one dry buffer, sized for the latest layer end
 * plus the reverb tail. Tones and noise share one envelope step, while ticks shape themselves and
 * go straight into the mix. Reverb, DC removal and then either loop wrapping or trimming follow in
 * that order. Each layer draws from its own seed, so the order of draws inside a layer is part of
 * the sound.
 */
#include "sound/sfx.h"

#include <algorithm>
#include <cmath>

#include "sound/dsp.h"
#include "sound/effects.h"
#include "sound/master.h"
#include "sound/rng.h"

namespace quillo::sound {

namespace {

// Also the span over which tone and noise curves are read, so a sweep is still moving during the
// release.
double soundingSeconds(const EffectLayer& layer) { return layer.duration + layer.envelope.release; }

// In a loop a steady frequency is nudged to a whole number of cycles per loop, so the
// waveform meets itself at the seam.
double loopSafe(double hz, double loopSeconds) {
    if (loopSeconds <= 0.0) return hz;
    // 440.3 Hz over 1.5 s is 660.45 cycles, rounded to 660, which gives 440 Hz. The floor of one
    // cycle keeps a very slow rate from rounding to 0 Hz.
    return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

double filtered(StateVariableFilter& filter, FilterKind kind, double x, double q) {
    const auto out = filter.process(x);
    switch (kind) {
        case FilterKind::Bandpass: return out.band / q;  // unit gain at the centre
        case FilterKind::Highpass: return out.high;
        case FilterKind::Lowpass: break;
    }
    return out.low;
}

void renderTone(const EffectLayer& layer, double loopSeconds, std::vector<float>& out, int sr) {
    const bool steady = layer.freq.points.size() == 1;
    // Only a single-point frequency is nudged; a sweep keeps the pitches it was given, even in a
    // loop.
    const double fixedHz = steady ? loopSafe(layer.freq.points[0], loopSeconds) : 0.0;
    const double vibratoRate = layer.vibratoRate > 0.0 ? loopSafe(layer.vibratoRate, loopSeconds) : 0.0;
    const double span = soundingSeconds(layer);
    Oscillator osc(layer.wave);
    double carrier = 0.0, modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const double fraction = t / span;
        double hz = steady ? fixedHz : layer.freq.at(fraction);
        // Depth is in semitones, hence the division by 12: a depth of 12 swings the pitch an
        // octave each way.
        if (vibratoRate > 0.0)
            hz *= std::pow(2.0, layer.vibratoDepth.at(fraction) * sineCycles(vibratoRate * t) / 12.0);
        if (layer.kind == LayerKind::Fm) {
            const double index = layer.index.at(fraction);
            // The index is in radians and the phases are in cycles, so it is divided by two pi
            // before being added.
            out[i] = static_cast<float>(sineCycles(carrier + index * sineCycles(modulator) / kTwoPi));
            // Phase is accumulated rather than computed as hz * t, so a changing pitch bends
            // without jumps; dropping whole cycles keeps the phases small and precise.
            carrier += hz / sr;
            modulator += hz * layer.modRatio / sr;
            carrier -= std::floor(carrier);
            modulator -= std::floor(modulator);
        } else {
            out[i] = static_cast<float>(osc.next(hz, sr));
        }
    }
}

void renderNoise(const EffectLayer& layer, std::uint64_t seed, std::vector<float>& out, int sr) {
    Rng rng(seed);
    StateVariableFilter filter;
    const double span = soundingSeconds(layer);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // The cutoff moves once every 16 samples to save work; sample 0 is included, so the filter
        // is set before its first use.
        if (i % 16 == 0) filter.setCutoff(layer.cutoff.at(t / span), layer.q, sr);
        out[i] = static_cast<float>(filtered(filter, layer.filter, rng.bipolar(), layer.q));
    }
}

void applyEnvelope(const EffectLayer& layer, std::vector<float>& out, int sr) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        out[i] = static_cast<float>(out[i] * layer.gain * envelopeLevel(layer.envelope, t, layer.duration));
    }
}

// Whatever runs past the end of the mix is dropped; the mix never grows.
void addAt(std::vector<float>& mix, const std::vector<float>& part, std::size_t offset) {
    for (std::size_t i = 0; i < part.size() && offset + i < mix.size(); ++i) mix[offset + i] += part[i];
}

// A chain running over a sprocket: short strikes that ring at a pitch of their own.
void renderTicks(const EffectLayer& layer, std::uint64_t seed, double loopSeconds, std::vector<float>& mix,
                 int sr) {
    // One generator serves all ticks, in the order jitter, level, ring, then noise per sample. An
    // extra draw, or a change of tick length, alters every later tick.
    Rng rng(seed);
    const double spacing = layer.duration / layer.count;
    const double low = layer.cutoff.points.front();
    const double high = layer.cutoff.points.back();
    // Eight decay times bring the strike down to about 0.0003 of its start; the extra 0.04 s
    // leaves room for the filter to ring on.
    const std::size_t tickFrames = secondsToFrames(0.04 + 8.0 * layer.tickDecay, sr);
    for (int k = 0; k < layer.count; ++k) {
        double at = (k + layer.jitter * rng.bipolar()) * spacing;
        // Jitter can put the first tick before zero: in a 2 s loop, -0.01 becomes 1.99. In a
        // one-shot it is held at 0 instead.
        if (loopSeconds > 0.0) at = std::fmod(at + loopSeconds, loopSeconds);
        at = std::max(0.0, at);
        double level = 1.0 - layer.levelJitter * rng.uniform();
        if (layer.accentEvery > 0 && k % layer.accentEvery == 0) level *= 1.6;
        // Spaced by ratio, not by Hz: between 1000 and 4000 a draw of 0.5 gives 2000. A single
        // cutoff point makes every tick ring at that pitch.
        const double ring = low * std::pow(high / low, rng.uniform());
        StateVariableFilter filter;
        filter.setCutoff(ring, layer.q, sr);
        std::vector<float> tick(tickFrames, 0.0f);
        for (std::size_t i = 0; i < tick.size(); ++i) {
            const double t = static_cast<double>(i) / sr;
            // The 0.5 ms ramp starts each strike from zero, which softens its onset.
            const double strike = rng.bipolar() * std::exp(-t / layer.tickDecay) * std::min(1.0, t / 0.0005);
            tick[i] = static_cast<float>(filter.process(strike).band / layer.q * level * layer.gain);
        }
        // The ring fades by its end, whatever the filter still holds.
        for (std::size_t i = 0; i < 64 && i < tick.size(); ++i)
            tick[tick.size() - 1 - i] = static_cast<float>(tick[tick.size() - 1 - i] * (static_cast<double>(i) / 64.0));
        addAt(mix, tick, secondsToFrames(layer.start + at, sr));
    }
}

std::size_t lastAudible(const std::vector<float>& samples) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    // A silent buffer has a floor of 0, and since the comparison below includes equality, the
    // result is then 0 frames.
    const double floor = peak * 1e-3;  // -60 dB: below that a one-shot has ended for the ear
    std::size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) <= floor) --end;
    return end;
}

}  // namespace

Audio renderEffect(const EffectRecipe& effect, int sampleRate) {
    double end = effect.loop ? effect.length : 0.0;
    for (const EffectLayer& layer : effect.layers) end = std::max(end, layer.start + soundingSeconds(layer) + 0.1);
    const double tail = effect.reverb ? reverbTailSeconds(*effect.reverb) : 0.0;
    std::vector<float> dry(secondsToFrames(end + tail, sampleRate), 0.0f);
    const double loopSeconds = effect.loop ? effect.length : 0.0;

    for (std::size_t l = 0; l < effect.layers.size(); ++l) {
        const EffectLayer& layer = effect.layers[l];
        // Counting from 1 keeps the salt from being zero for the first layer, which would leave
        // the parent seed unsalted. Moving a layer changes its seed and so its noise.
        const std::uint64_t seed = mixSeed(effect.seed, l + 1);
        if (layer.kind == LayerKind::Ticks) {
            renderTicks(layer, seed, loopSeconds, dry, sampleRate);
            // Ticks already carry their gain and decay, so the envelope step must not run on them.
            continue;
        }
        std::vector<float> part(secondsToFrames(soundingSeconds(layer), sampleRate), 0.0f);
        if (layer.kind == LayerKind::Noise) {
            renderNoise(layer, seed, part, sampleRate);
        } else {
            renderTone(layer, loopSeconds, part, sampleRate);
        }
        applyEnvelope(layer, part, sampleRate);
        addAt(dry, part, secondsToFrames(layer.start, sampleRate));
    }

    Audio mono(1, dry.size());
    mono.sampleRate = sampleRate;
    // A copy, because the reverb below still reads the dry signal.
    mono.channels[0] = dry;
    if (effect.reverb) {
        const Audio wet = renderReverb(dry, *effect.reverb, sampleRate);
        for (std::size_t i = 0; i < dry.size(); ++i)
            mono.channels[0][i] += 0.5f * (wet.channels[0][i] + wet.channels[1][i]);
    }
    // Comes before trimming, since a constant offset would count as sound in lastAudible.
    removeDc(mono);
    if (effect.loop) {
        wrapLoop(mono, secondsToFrames(effect.length, sampleRate));
    } else {
        // Trimmed first so that the fade lands on the new end; a silent effect still keeps one
        // frame.
        mono.channels[0].resize(std::max<std::size_t>(1, lastAudible(mono.channels[0])));
        fadeOut(mono, 0.004);
    }
    return mono;
}

}  // namespace quillo::sound
