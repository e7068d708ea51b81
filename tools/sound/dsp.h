// Small building blocks of the synth: filters and band-limited oscillators.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillo::sound {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// sin(2 pi x) for x in cycles, from a table with linear interpolation (error below 1e-6):
// the synth calls it hundreds of millions of times per build.
inline double sineCycles(double x) {
    constexpr int kSize = 4096;
    struct Table {
        double values[kSize + 1];
        Table() {
            for (int i = 0; i <= kSize; ++i) values[i] = std::sin(kTwoPi * i / kSize);
        }
    };
    static const Table table;
    const double position = (x - std::floor(x)) * kSize;
    const int i = static_cast<int>(position);
    const double frac = position - i;
    return table.values[i] + (table.values[i + 1] - table.values[i]) * frac;
}

// One-pole low-pass; high-pass is the input minus the low-passed part.
class OnePole {
public:
    OnePole(double cutoffHz, int sampleRate) { setCutoff(cutoffHz, sampleRate); }
    void setCutoff(double cutoffHz, int sampleRate) {
        coefficient_ = 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate);
    }
    double lowpass(double x) { return state_ += coefficient_ * (x - state_); }
    double highpass(double x) { return x - lowpass(x); }

private:
    double coefficient_ = 0.0;
    double state_ = 0.0;
};

// State-variable filter (trapezoidal, stable under fast cutoff changes).
class StateVariableFilter {
public:
    struct Output {
        double low, band, high;
    };

    void setCutoff(double cutoffHz, double q, int sampleRate) {
        const double limited = std::min(cutoffHz, sampleRate * 0.45);
        g_ = std::tan(std::numbers::pi * limited / sampleRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }

    Output process(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    double g_ = 0.0, k_ = 1.0, a1_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Phase-accumulating oscillator; saw and square are smoothed at their steps (polyBLEP)
// so that high notes do not alias into harsh whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0, double pulseWidth = 0.5)
        : wave_(wave), phase_(phase), pulseWidth_(pulseWidth) {}

    double next(double hz, int sampleRate) {
        const double dt = std::min(hz / sampleRate, 0.5);
        double out = 0.0;
        switch (wave_) {
            case Wave::Sine: out = sineCycles(phase_); break;
            case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
            case Wave::Saw: out = 2.0 * phase_ - 1.0 - blep(phase_, dt); break;
            case Wave::Square: {
                out = phase_ < pulseWidth_ ? 1.0 : -1.0;
                out += blep(phase_, dt);
                double falling = phase_ - pulseWidth_;
                if (falling < 0.0) falling += 1.0;
                out -= blep(falling, dt);
                break;
            }
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return out;
    }

private:
    static double blep(double t, double dt) {
        if (t < dt) {
            const double x = t / dt;
            return x + x - x * x - 1.0;
        }
        if (t > 1.0 - dt) {
            const double x = (t - 1.0) / dt;
            return x * x + x + x + 1.0;
        }
        return 0.0;
    }

    Wave wave_;
    double phase_;
    double pulseWidth_;
};

// Multiplier per sample of an exponential decay that falls by e in the given seconds.
inline double decayPerSample(double seconds, int sampleRate) { return std::exp(-1.0 / (seconds * sampleRate)); }

inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

}  // namespace quillo::sound
