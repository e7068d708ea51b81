/*
 * Finishes a rendered clip in place: folds a loop's tail onto its start, filters out offset, sets
 * the level and fades the end. Mastering measures peak and RMS over all channels together and
 * applies one gain to them, which keeps the stereo balance below the knee.
 */
#include "sound/master.h"

#include <algorithm>
#include <cmath>

#include "sound/dsp.h"

namespace quillo::sound {

void wrapLoop(Audio& audio, std::size_t loopFrames) {
    if (loopFrames == 0) return;
    for (auto& channel : audio.channels) {
        // With 4 loop frames, samples 4 and 8 both land on 0. Only samples before loopFrames are
        // written, so nothing folded is read again.
        for (std::size_t i = loopFrames; i < channel.size(); ++i) channel[i % loopFrames] += channel[i];
        channel.resize(loopFrames, 0.0f);
    }
}

void removeDc(Audio& audio) {
    for (auto& channel : audio.channels) {
        // The filter carries state from sample to sample, so each channel gets a fresh one.
        OnePole filter(20.0, audio.sampleRate);
        for (float& s : channel) s = static_cast<float>(filter.highpass(s));
    }
}

double peakOf(const Audio& audio) {
    double peak = 0.0;
    for (const auto& channel : audio.channels)
        for (float s : channel) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double rmsOf(const Audio& audio) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto& channel : audio.channels) {
        for (float s : channel) sum += static_cast<double>(s) * s;
        count += channel.size();
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

void applyMastering(Audio& audio, const Mastering& mastering) {
    const double peak = peakOf(audio);
    // Silence is left alone, since the gains below divide by the peak and the RMS.
    if (peak <= 0.0) return;
    const double ceiling = dbToGain(mastering.ceilingDb);
    if (!mastering.loudnessDb) {
        const double gain = ceiling / peak;
        for (auto& channel : audio.channels)
            for (float& s : channel) s = static_cast<float>(s * gain);
        return;
    }
    // Loudness first, but never squeeze the peaks by more than about 4 dB: beyond that a
    // soft knee starts to sound like distortion.
    constexpr double kMostSqueeze = 1.6;
    const double gain = std::min(dbToGain(*mastering.loudnessDb) / rmsOf(audio), kMostSqueeze * ceiling / peak);
    const double knee = ceiling * 0.7;
    const double room = ceiling - knee;
    for (auto& channel : audio.channels) {
        for (float& s : channel) {
            const double x = s * gain;
            const double magnitude = std::fabs(x);
            // The curve leaves the knee with slope 1 and tanh stays within 1, so it bends smoothly
            // and levels off at the ceiling. With ceiling 1, a magnitude of 1.6 becomes about
            // 0.9985.
            const double y = magnitude <= knee ? magnitude : knee + room * std::tanh((magnitude - knee) / room);
            s = static_cast<float>(std::copysign(y, x));
        }
    }
}

void fadeOut(Audio& audio, double seconds) {
    const std::size_t frames = std::min(audio.frames(), secondsToFrames(seconds, audio.sampleRate));
    if (frames == 0) return;
    for (auto& channel : audio.channels) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(frames);
            // Counts back from the last sample, which becomes 0; over 4 frames the factors in
            // playing order are 0.5625, 0.25, 0.0625 and 0.
            channel[channel.size() - 1 - i] = static_cast<float>(channel[channel.size() - 1 - i] * x * x);
        }
    }
}

}  // namespace quillo::sound
