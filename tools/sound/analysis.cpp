/*
 * Computes numbers that describe a clip without changing it: how smoothly its end joins its start,
 * how its level divides over three frequency bands, and how much its loudness varies. The seam is
 * measured on each channel separately, while bands and loudness work on a mono average. Clips too
 * short or too quiet to measure give defined values instead of dividing by zero.
 */
#include "sound/analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/dsp.h"

namespace quillo::sound {

namespace {

// Averages the channels, so opposite signals cancel: 0.5 and -0.5 give 0. The result is sized by
// the first channel, which is why all channels must have equal length.
std::vector<double> monoMix(const Audio& audio) {
    std::vector<double> mono(audio.frames(), 0.0);
    for (const auto& channel : audio.channels)
        for (std::size_t i = 0; i < channel.size(); ++i) mono[i] += channel[i] / audio.channelCount();
    return mono;
}

double rms(const std::vector<double>& samples) {
    double sum = 0.0;
    for (double s : samples) sum += s * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace

LoopSeam measureSeam(const Audio& audio) {
    LoopSeam seam;
    const std::size_t n = audio.frames();
    // With fewer than two frames there is no step to measure, and the rank below would index an
    // empty list. The zeros returned count as seamless.
    if (n < 2) return seam;
    // 441 frames at 44100 Hz; clips under 20 ms use half their length instead, so the two windows
    // never overlap.
    const std::size_t window = std::min(n / 2, secondsToFrames(0.01, audio.sampleRate));
    std::vector<double> steps;
    steps.reserve((n - 1) * audio.channels.size());
    for (const auto& ch : audio.channels) {
        seam.jump = std::max(seam.jump, static_cast<double>(std::fabs(ch[0] - ch[n - 1])));
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double step = std::fabs(ch[i + 1] - ch[i]);
            steps.push_back(step);
            if (i < window || i + 1 >= n - window) seam.local = std::max(seam.local, step);
        }
    }
    // A percentile rather than the maximum, so a few sharp attacks do not excuse a bad seam. Of
    // 102 steps it takes index 99. nth_element puts just that rank in place and shuffles the rest,
    // which is fine since steps is not read again.
    const std::size_t rank = static_cast<std::size_t>(0.99 * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
    seam.typical = steps[rank];
    return seam;
}

BandLevels measureBands(const Audio& audio) {
    const std::vector<double> mono = monoMix(audio);
    std::vector<double> low(mono.size()), mid(mono.size()), high(mono.size());
    OnePole lowSplit(250.0, audio.sampleRate), highSplit(2500.0, audio.sampleRate);
    // Each band is what the previous split left over, so low + mid + high gives the sample back.
    // One-pole filters fall off gently, so a tone near a border shows up in both bands.
    for (std::size_t i = 0; i < mono.size(); ++i) {
        low[i] = lowSplit.lowpass(mono[i]);
        const double upper = mono[i] - low[i];
        const double belowHigh = highSplit.lowpass(upper);
        mid[i] = belowHigh;
        high[i] = upper - belowHigh;
    }
    // The floor keeps silence from dividing by zero; each band of a silent clip then reads -200
    // dB.
    const double whole = std::max(rms(mono), 1e-12);
    return {gainToDb(rms(low) / whole), gainToDb(rms(mid) / whole), gainToDb(rms(high) / whole)};
}

double levelSpreadDb(const Audio& audio) {
    const std::vector<double> mono = monoMix(audio);
    const std::size_t window = secondsToFrames(0.05, audio.sampleRate);
    std::vector<double> levels;
    // Windows do not overlap, and a last partial one is left out.
    for (std::size_t start = 0; start + window <= mono.size(); start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += mono[i] * mono[i];
        const double level = std::sqrt(sum / static_cast<double>(window));
        // 1e-4 is -80 dB; quieter windows would drag the mean down and make pauses look like
        // dynamics.
        if (level > 1e-4) levels.push_back(gainToDb(level));
    }
    if (levels.size() < 2) return 0.0;
    double mean = 0.0;
    for (double l : levels) mean += l;
    mean /= static_cast<double>(levels.size());
    double variance = 0.0;
    for (double l : levels) variance += (l - mean) * (l - mean);
    // Standard deviation over the windows: levels of -10 and -20 dB have a mean of -15 and give 5.
    return std::sqrt(variance / static_cast<double>(levels.size()));
}

}  // namespace quillo::sound
