// A block of synthesised sound: one float vector per channel, all of equal length,
// nominally within [-1, 1] once mastered.
#pragma once

#include <cstddef>
#include <vector>

namespace quillo::sound {

inline constexpr int kSampleRate = 44100;

struct Audio {
    int sampleRate = kSampleRate;
    std::vector<std::vector<float>> channels;

    Audio() = default;
    Audio(int channelCount, std::size_t frameCount)
        : channels(static_cast<std::size_t>(channelCount), std::vector<float>(frameCount, 0.0f)) {}

    int channelCount() const { return static_cast<int>(channels.size()); }
    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

inline std::size_t secondsToFrames(double seconds, int sampleRate = kSampleRate) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * sampleRate + 0.5);
}

}  // namespace quillo::sound
