#include "sound/envelope.h"

#include <algorithm>

namespace quillo::sound {

namespace {

double heldLevel(const Adsr& env, double t) {
    if (t < 0.0) return 0.0;
    if (t < env.attack) return t / env.attack;
    const double sinceAttack = t - env.attack;
    if (sinceAttack < env.decay) {
        // Quadratic ease keeps the fall from the peak soft, like a struck string.
        const double x = 1.0 - sinceAttack / env.decay;
        return env.sustain + (1.0 - env.sustain) * x * x;
    }
    return env.sustain;
}

}  // namespace

double envelopeLevel(const Adsr& env, double t, double gate) {
    if (t < gate) return heldLevel(env, t);
    if (env.release <= 0.0 || t >= gate + env.release) return 0.0;
    const double x = 1.0 - (t - gate) / env.release;
    return heldLevel(env, gate) * x * x;
}

}  // namespace quillo::sound
