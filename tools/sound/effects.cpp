/*
 * Turns a mono send into a stereo wet signal, either as reverb or as a crossing echo, and
 * estimates how long each one rings. The reverb runs every sample through parallel combs, sums
 * them and smears the sum through allpasses in series, once per side with slightly different delay
 * lengths. The echo uses two delay lines of equal length that feed each other. The tail estimates
 * rest on the same feedback values as the renderers, so the two must change together.
 */
#include "sound/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sound/dsp.h"

namespace quillo::sound {

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes never line up.
constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses{556, 441, 341, 225};
constexpr int kStereoSpread = 23;

double combFeedback(const ReverbSettings& s) { return 0.7 + 0.28 * std::clamp(s.room, 0.0, 1.0); }

class Comb {
public:
    explicit Comb(std::size_t length) : line_(length, 0.0) {}
    double process(double x, double feedback, double damp) {
        const double out = line_[pos_];
        // This low-pass sits inside the loop, so high frequencies lose more on each pass while
        // very low ones lose little beyond the feedback factor. That factor tops out at 0.98, and
        // staying below 1 is what makes the line die away.
        filtered_ = out * (1.0 - damp) + filtered_ * damp;
        line_[pos_] = x + filtered_ * feedback;
        if (++pos_ == line_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
    double filtered_ = 0.0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : line_(length, 0.0) {}
    double process(double x) {
        const double delayed = line_[pos_];
        // A single 1 comes out at once as -1, then after one line length as 1, then 0.5, 0.25 and
        // so on.
        const double out = delayed - x;
        line_[pos_] = x + delayed * 0.5;
        if (++pos_ == line_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
};

std::size_t scaled(int samples, int sampleRate, int extra) {
    // Keeps the delay time the same at other rates: 1116 samples become 1214 at 48000 Hz. The
    // floor of 1 matters because process reads line_[0] before any length check.
    return static_cast<std::size_t>(std::max(1, (samples + extra) * sampleRate / 44100));
}

std::vector<double> reverbChannel(const std::vector<float>& send, const ReverbSettings& s, int sampleRate,
                                  int spread) {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    for (int c : kCombs) combs.emplace_back(scaled(c, sampleRate, spread));
    for (int a : kAllpasses) allpasses.emplace_back(scaled(a, sampleRate, spread));
    const double feedback = combFeedback(s);
    const double damp = std::clamp(s.damping, 0.0, 1.0) * 0.4;
    constexpr double kInputGain = 0.015;
    std::vector<double> out(send.size(), 0.0);
    for (std::size_t i = 0; i < send.size(); ++i) {
        const double x = send[i] * kInputGain;
        double sum = 0.0;
        for (Comb& comb : combs) sum += comb.process(x, feedback, damp);
        for (Allpass& allpass : allpasses) sum = allpass.process(sum);
        out[i] = sum;
    }
    return out;
}

}  // namespace

Audio renderReverb(const std::vector<float>& send, const ReverbSettings& settings, int sampleRate) {
    const std::vector<double> left = reverbChannel(send, settings, sampleRate, 0);
    const std::vector<double> right = reverbChannel(send, settings, sampleRate, kStereoSpread);
    const double width = std::clamp(settings.width, 0.0, 1.0);
    // Width 1 gives each side only its own channel; width 0 gives both sides the same
    // half-and-half mix.
    const double same = settings.level * (0.5 + 0.5 * width);
    const double cross = settings.level * (0.5 - 0.5 * width);
    Audio wet(2, send.size());
    wet.sampleRate = sampleRate;
    for (std::size_t i = 0; i < send.size(); ++i) {
        wet.channels[0][i] = static_cast<float>(left[i] * same + right[i] * cross);
        wet.channels[1][i] = static_cast<float>(right[i] * same + left[i] * cross);
    }
    return wet;
}

Audio renderEcho(const std::vector<float>& send, const EchoSettings& settings, int sampleRate) {
    const std::size_t length = std::max<std::size_t>(1, secondsToFrames(settings.seconds, sampleRate));
    std::vector<double> left(length, 0.0), right(length, 0.0);
    OnePole tone(settings.tone, sampleRate);
    const double feedback = std::clamp(settings.feedback, 0.0, 0.95);
    Audio wet(2, send.size());
    wet.sampleRate = sampleRate;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < send.size(); ++i) {
        // Both lines are read before either is written, so each crossing takes a full delay. A
        // click is heard on the left after one delay, on the right after two, and on the left
        // again after three, now scaled by feedback and dulled by the low-pass.
        const double fromLeft = left[pos];
        const double fromRight = right[pos];
        // Ping-pong: the send enters on the left, each repeat crosses to the other side.
        left[pos] = send[i] + tone.lowpass(fromRight) * feedback;
        right[pos] = fromLeft;
        if (++pos == length) pos = 0;
        wet.channels[0][i] = static_cast<float>(fromLeft * settings.level);
        wet.channels[1][i] = static_cast<float>(fromRight * settings.level);
    }
    return wet;
}

double reverbTailSeconds(const ReverbSettings& settings) {
    // Each trip round the longest comb loses (feedback); -90 dB needs log(1e-4.5)/log(fb) trips.
    const double trips = std::log(std::pow(10.0, -4.5)) / std::log(combFeedback(settings));
    // With room 0.6 the feedback is 0.868, which needs about 73 trips of 37 ms, so the result is
    // about 2.8 seconds.
    return trips * (kCombs.back() + kStereoSpread) / 44100.0 + 0.1;
}

double echoTailSeconds(const EchoSettings& settings) {
    const double feedback = std::clamp(settings.feedback, 0.0, 0.95);
    if (feedback <= 0.0) return 2.0 * settings.seconds;
    // Two crossings per loss of feedback.
    const double trips = std::log(std::pow(10.0, -4.5)) / std::log(feedback);
    // Feedback 0.3 gives about 8.6 trips, so a delay of 0.375 s yields about 7.2 seconds.
    return (2.0 * trips + 2.0) * settings.seconds;
}

}  // namespace quillo::sound
