/*
 * Tries the seam measure, loop wrapping and mastering on signals small enough to work out by hand.
 * A half-scale sine is the usual input, at times with one sample raised far above the rest, and
 * the peak and RMS that come out are compared with targets in decibels. Wrapping and mastering
 * change the audio in place, so the tests measure the object they passed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sound/analysis.h"
#include "sound/dsp.h"
#include "sound/master.h"

namespace quillo::sound {
namespace {

Audio sine(double hz, double seconds) {
    Audio audio(1, secondsToFrames(seconds));
    for (std::size_t i = 0; i < audio.frames(); ++i)
        audio.channels[0][i] = static_cast<float>(0.5 * std::sin(kTwoPi * hz * static_cast<double>(i) / kSampleRate));
    return audio;
}

TEST(Seam, TellsAWholeNumberOfCyclesFromACutOne) {
    // In one second 441 Hz and 100 Hz finish whole cycles, while 443.7 Hz stops 0.7 of the way
    // through one, so its end does not lead back into its start.
    const struct {
        double hz;
        bool seamless;
    } cases[] = {{441.0, true}, {100.0, true}, {443.7, false}, {97.3, false}};
    for (const auto& c : cases) {
        const LoopSeam seam = measureSeam(sine(c.hz, 1.0));
        EXPECT_EQ(seam.seamless(), c.seamless) << c.hz << " Hz: " << seam.jump << " vs " << seam.typical;
    }
}

TEST(Seam, WrappingFoldsEveryLapOfTheTailOntoTheStart) {
    Audio audio(2, 10);
    for (std::size_t i = 0; i < 10; ++i) audio.channels[0][i] = audio.channels[1][i] = static_cast<float>(i + 1);
    // Frames 4 to 7 land on 0 to 3, and frames 8 and 9 on 0 and 1, so frame 0 becomes 1 + 5 + 9 =
    // 15.
    wrapLoop(audio, 4);
    ASSERT_EQ(audio.frames(), 4u);
    const std::vector<float> expected{1 + 5 + 9, 2 + 6 + 10, 3 + 7, 4 + 8};
    EXPECT_EQ(audio.channels[0], expected);
    EXPECT_EQ(audio.channels[1], expected);
}

TEST(Mastering, MusicReachesItsLoudnessWithoutPassingTheCeiling) {
    const struct {
        double amplitude;
        double loudnessDb, ceilingDb;
    } cases[] = {{0.01, -16, -1}, {0.9, -16, -1}, {0.3, -10, -3}, {0.5, -8, -1}};
    for (const auto& c : cases) {
        Audio audio = sine(441.0, 0.5);
        // sine() peaks at 0.5, so the quotient brings the peak to the amplitude; for 0.9 the
        // raised sample below is 1.44, over full scale before mastering.
        for (float& s : audio.channels[0]) s = static_cast<float>(s * c.amplitude / 0.5);
        audio.channels[0][1000] = static_cast<float>(c.amplitude * 1.6);  // a drum-like peak
        applyMastering(audio, Mastering{c.loudnessDb, c.ceilingDb});
        EXPECT_LE(peakOf(audio), dbToGain(c.ceilingDb)) << c.amplitude;
        EXPECT_NEAR(gainToDb(rmsOf(audio)), c.loudnessDb, 1.0) << c.amplitude;
    }
}

TEST(Mastering, ALoneWildPeakHoldsTheLevelBackInsteadOfBeingCrushed) {
    Audio audio = sine(441.0, 0.5);
    audio.channels[0][1000] = 4.0f;
    applyMastering(audio, Mastering{-16.0, -1.0});
    const double ceiling = dbToGain(-1.0);
    EXPECT_LE(peakOf(audio), ceiling);
    EXPECT_GT(std::fabs(audio.channels[0][1000]), 0.9 * ceiling);  // still the peak
    EXPECT_LT(gainToDb(rmsOf(audio)), -17.0);                      // so the rest stays lower
}

TEST(Mastering, EffectsArePeakNormalised) {
    Audio audio = sine(441.0, 0.1);
    // Without a loudness target the peak must land on the ceiling, not merely stay under it.
    applyMastering(audio, Mastering{std::nullopt, -6.0});
    EXPECT_NEAR(gainToDb(peakOf(audio)), -6.0, 1e-4);
}

TEST(Mastering, SilenceStaysSilent) {
    Audio audio(2, 100);
    applyMastering(audio, Mastering{-16.0, -1.0});
    EXPECT_EQ(peakOf(audio), 0.0);
}

}  // namespace
}  // namespace quillo::sound
