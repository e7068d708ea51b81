// Attack-decay-sustain-release envelope of a note, evaluated at a time since the note began.
#pragma once

namespace quillo::sound {

struct Adsr {
    double attack = 0.005;  // seconds to full level
    double decay = 0.1;     // seconds from full level down to sustain
    double sustain = 0.8;   // level held while the note is down, 0 to 1
    double release = 0.1;   // seconds from note-off to silence
};

// Level at time t (seconds) of a note held for gate seconds. Releases start from whatever
// level the note had reached, so short notes never jump.
double envelopeLevel(const Adsr& env, double t, double gate);

// Seconds after note-on until the envelope is silent for good.
inline double envelopeEnd(const Adsr& env, double gate) { return gate + env.release; }

}  // namespace quillo::sound
