/*
 * Listens to rendered notes and drum hits by numbers: pitch, length, envelope level, energy and
 * how they begin and end. Pitch is measured from the samples, by finding the delay at which a note
 * best matches itself, and compared with the frequency of the MIDI note asked for. The envelope is
 * checked directly against levels worked out by hand, and the drums also for giving the same
 * samples from the same seed.
 */
#include "sound/voice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/audio.h"
#include "sound/drums.h"
#include "sound/envelope.h"
#include "sound/pitch.h"

namespace quillo::sound {
namespace {

// Fundamental by autocorrelation: the shortest lag that correlates nearly as well as the best.
double fundamentalHz(const std::vector<float>& s, std::size_t from, std::size_t length) {
    // Covers pitches from 2000 Hz down to 40 Hz; at 44100 frames a second that is lags 22 to 1102.
    // The caller must supply from + length + maxLag samples, because s[i + lag] reads past the
    // measured stretch.
    const std::size_t minLag = kSampleRate / 2000, maxLag = kSampleRate / 40;
    std::vector<double> score(maxLag + 1, 0.0);
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0, energy = 0.0;
        for (std::size_t i = from; i < from + length; ++i) {
            sum += static_cast<double>(s[i]) * s[i + lag];
            energy += static_cast<double>(s[i]) * s[i];
        }
        // Dividing by the energy makes a perfect repeat score about 1 whatever the loudness.
        score[lag] = energy > 0.0 ? sum / energy : 0.0;
        best = std::max(best, score[lag]);
    }
    for (std::size_t lag = minLag + 1; lag < maxLag; ++lag) {
        // A tone also matches itself at two or three periods, at times a little better. Taking the
        // first peak within a tenth of the best avoids an answer an octave too low.
        if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) {
            // Parabolic refinement between the neighbouring lags.
            const double a = score[lag - 1], b = score[lag], c = score[lag + 1];
            // Scores 0.90, 1.00 and 0.94 give 0.5 * -0.04 / -0.16 = 0.125, so a peak at lag 100 is
            // read as 100.125.
            const double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return kSampleRate / (static_cast<double>(lag) + shift);
        }
    }
    return 0.0;
}

// The 5 ms attack is over well before the stretch that the pitch test measures.
Instrument instrument(Tone tone) {
    Instrument ins;
    ins.tone = tone;
    ins.envelope = Adsr{0.005, 0.1, 0.8, 0.1};
    return ins;
}

TEST(Voices, SoundAtThePitchTheyArePlayed) {
    const struct {
        const char* what;
        Tone tone;
    } instruments[] = {
        {"fm 1:1", FmTone{1.0, 1.5, 0.2, 0.3}},
        {"fm 1:2", FmTone{2.0, 1.0, 0.2, 0.3}},
        {"pluck", PluckTone{0.6, 1.5}},
        {"saw stack", OscTone{Wave::Saw, 3, 6.0, 0.5, 5000.0, 0.7, 0.0, 0.2}},
        {"square", OscTone{Wave::Square, 1, 0.0, 0.4, 3000.0, 0.7, 0.0, 0.2}},
        {"triangle", OscTone{Wave::Triangle, 1, 0.0, 0.5, 4000.0, 0.7, 0.0, 0.2}},
    };
    for (const auto& ins : instruments) {
        // The note A in four octaves: 110, 220, 440 and 880 Hz. The tolerance of 0.6 percent is
        // about a tenth of a semitone.
        for (int midi : {45, 57, 69, 81}) {
            const auto samples = renderVoice(instrument(ins.tone), NoteRequest{double(midi), 0.5, 1.0, 7}, kSampleRate);
            const double hz = fundamentalHz(samples, 2205, 4410);
            EXPECT_NEAR(hz / midiToHz(midi), 1.0, 0.006) << ins.what << " midi " << midi << ": " << hz << " Hz";
        }
    }
}

TEST(Voices, LastTheirGatePlusReleaseAndEndSilent) {
    Instrument ins = instrument(PluckTone{});
    ins.envelope.release = 0.25;
    const auto samples = renderVoice(ins, NoteRequest{60, 0.5, 1.0, 1}, kSampleRate);
    EXPECT_EQ(samples.size(), secondsToFrames(0.75));
    EXPECT_LT(std::fabs(samples.back()), 1e-4);
}

TEST(Envelope, RisesDecaysHoldsAndReleasesFromWhereItIs) {
    // Attack is a straight line, but decay and release fall as the square of the time left.
    // Halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625, and halfway through the release
    // 0.5 * 0.25 = 0.125.
    const Adsr env{0.1, 0.2, 0.5, 0.4};
    const struct {
        double t, gate, level;
    } cases[] = {
        {0.0, 1.0, 0.0},   {0.05, 1.0, 0.5},  {0.1, 1.0, 1.0},  {0.2, 1.0, 0.625}, {0.3, 1.0, 0.5},
        {0.9, 1.0, 0.5},   {1.2, 1.0, 0.125}, {1.4, 1.0, 0.0},  {2.0, 1.0, 0.0},
        // Let go during the attack: the release starts from the level reached, not from 1.
        {0.05, 0.05, 0.5}, {0.25, 0.05, 0.125},
    };
    for (const auto& c : cases) EXPECT_NEAR(envelopeLevel(env, c.t, c.gate), c.level, 1e-9) << c.t << " / " << c.gate;
}

TEST(Drums, EveryPieceStartsSoftlyRingsAndEndsInSilence) {
    for (const auto& [letter, piece] : defaultDrumKit().pieces) {
        const auto hit = renderDrum(piece, 1.0, 3, kSampleRate);
        ASSERT_GT(hit.size(), 100u) << letter;
        double energy = 0.0, peak = 0.0;
        for (float s : hit) {
            // Checked before the peak is taken, since std::max would pass over a NaN and hide it.
            ASSERT_TRUE(std::isfinite(s)) << letter;
            energy += s * s;
            peak = std::max(peak, double(std::fabs(s)));
        }
        EXPECT_GT(energy, 1e-3) << letter;
        EXPECT_LT(std::fabs(hit.front()), 0.05 * peak) << letter;
        EXPECT_EQ(hit.back(), 0.0f) << letter;
    }
}

TEST(Drums, AreRepeatableFromTheirSeedAndDifferBetweenSeeds) {
    const DrumPiece snare = defaultDrumKit().pieces.at('s');
    EXPECT_EQ(renderDrum(snare, 0.8, 42, kSampleRate), renderDrum(snare, 0.8, 42, kSampleRate));
    // Only the seed differs, so a renderer that ignored it would fail here.
    EXPECT_NE(renderDrum(snare, 0.8, 42, kSampleRate), renderDrum(snare, 0.8, 43, kSampleRate));
}

}  // namespace
}  // namespace quillo::sound
