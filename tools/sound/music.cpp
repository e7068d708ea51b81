/*
 * Turns a music recipe into stereo audio in two stages. First arrange walks the form section by
 * section and expands each part's step pattern into note events with swung times, pitches and
 * velocities. Then renderMusic synthesises each event, mixes it into the dry signal and two mono
 * sends, adds the reverb and echo made from those sends, and closes the clip as a loop or with a
 * fade. Random variation is seeded from the recipe and from event positions, so the order in which
 * events are created affects the sound.
 */
#include "sound/music.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/drums.h"
#include "sound/effects.h"
#include "sound/master.h"
#include "sound/rng.h"
#include "sound/voice.h"

namespace quillo::sound {

namespace {

std::size_t instrumentIndex(const MusicRecipe& music, const std::string& name) {
    for (std::size_t i = 0; i < music.instruments.size(); ++i)
        if (music.instruments[i].name == name) return i;
    return 0;  // the reader guarantees every part's instrument exists
}

// Rounds towards minus infinity where plain division rounds towards zero, for a positive b: -1
// over 3 gives -1, not 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The chord's tones as MIDI pitches, lowest first, for the part's octave and voicing.
std::vector<int> voicedChord(const MusicRecipe& music, const Part& part, const Chord& chord) {
    // Octave 4 with tonic 0 gives 60, which is middle C in MIDI.
    const int base = 12 * (part.octave + 1) + music.key.tonic;
    std::vector<int> tones;
    for (int semitones : chordSemitones(music.key, chord)) tones.push_back(base + semitones);
    if (part.voicing == Voicing::Close) {
        // Each tone as near as it can be to the fifth above the part's tonic: chords move
        // by small steps instead of jumping with their roots.
        const int centre = base + 7;
        // Folds each tone into the twelve pitches from centre - 6 to centre + 5. The second
        // remainder is needed because % can be negative. With base 60 the window is 61 to 72, so
        // 60, 64, 67 become 72, 64, 67.
        for (int& tone : tones) tone = centre - 6 + ((tone - (centre - 6)) % 12 + 12) % 12;
    }
    // Folding can change the order, and chord-tone steps count from the lowest tone.
    std::sort(tones.begin(), tones.end());
    return tones;
}

// Collects events while walking the sections. The one random generator is shared by all parts, so
// adding or moving a step changes the velocities drawn after it. The recipe is held by reference
// and must outlive the arranger.
struct Arranger {
    const MusicRecipe& music;
    double secondsPerBeat;
    Rng rng;
    std::vector<NoteEvent> events;

    // Swing bends time inside each beat: the off-beat eighth moves later by swing half-beats
    // and everything between follows, so sixteenths and held notes keep their order.
    double swung(double beat) const {
        const double whole = std::floor(beat);
        const double p = beat - whole;
        // With swing 1/3 the off-beat moves from 0.5 to about 0.667, 0.25 goes to 0.333 and 0.75
        // to 0.833. Whole beats stay where they are.
        const double offbeat = 0.5 + 0.5 * music.swing;
        const double bent = p < 0.5 ? p * (offbeat / 0.5) : offbeat + (p - 0.5) * ((1.0 - offbeat) / 0.5);
        return whole + bent;
    }

    double velocityFor(const Step& step, double beatInBar) {
        // The tolerance is needed because step lengths such as a third do not add up to exact
        // whole beats.
        const bool onBeat = std::fabs(beatInBar - std::round(beatInBar)) < 1e-6;
        double v = step.accent ? 1.0 : (onBeat ? 0.82 : 0.72);
        // The draw is made even when humanize is 0, so changing that setting leaves the random
        // sequence in step.
        v *= 1.0 - music.humanize * 0.35 * rng.uniform();
        return v;
    }

    void addPitched(const Part& part, std::size_t ins, const Step& step, const std::vector<int>& chordTones,
                    double start, double length, double beatInBar) {
        const double gate = length * part.gate;
        // Drawn once per step, so all tones of a chord share one velocity.
        const double velocity = velocityFor(step, beatInBar) * part.gain;
        const auto push = [&](int midi, double pan) {
            // The final 0 marks the event as pitched; renderMusic takes any other value as a drum
            // letter.
            events.push_back({start, gate, static_cast<double>(midi), velocity, pan, ins, 0});
        };
        const int shift = 12 * step.octave;
        if (step.kind == Step::Kind::Degree) {
            const int base = 12 * (part.octave + 1) + music.key.tonic;
            push(base + degreeSemitones(music.key, step.value) + step.accidental + shift, 0.0);
        } else if (step.kind == Step::Kind::ChordTone) {
            const int n = static_cast<int>(chordTones.size());
            // Values past the top of the chord continue an octave higher: value 4 on a three-tone
            // chord plays tone 1 raised by 12.
            push(chordTones[static_cast<std::size_t>(step.value % n)] + 12 * floorDiv(step.value, n) + shift, 0.0);
        } else if (step.kind == Step::Kind::WholeChord) {
            const double count = static_cast<double>(chordTones.size());
            // Spreads the tones evenly around the centre, lowest to the left: three tones get pans
            // of -0.18, 0 and 0.18.
            for (std::size_t i = 0; i < chordTones.size(); ++i)
                push(chordTones[i] + shift, (static_cast<double>(i) - (count - 1.0) / 2.0) * 0.18);
        }
    }

    void addHits(const Part& part, std::size_t ins, const Step& step, double start, double beatInBar) {
        const double v = velocityFor(step, beatInBar) * part.gain;
        for (char letter : step.hits) events.push_back({start, 0.0, 0.0, v, 0.0, ins, letter});
        // Accents are 1.3 times louder but capped at 1: with part gain 1 and no humanize, 0.72
        // becomes 0.936 and 0.82 stops at 1.
        for (char letter : step.accentedHits)
            events.push_back({start, 0.0, 0.0, std::min(1.0, v * 1.3), 0.0, ins, letter});
    }

    void section(const Section& section, double beatOffset) {
        const double sectionBeats = static_cast<double>(section.bars * music.beatsPerBar);
        for (const Part& part : music.parts) {
            const auto pattern = section.patterns.find(part.name);
            // A part without a pattern in this section stays silent.
            if (pattern == section.patterns.end()) continue;
            const std::vector<Step>& steps = pattern->second;
            const std::size_t ins = instrumentIndex(music, part.instrument);
            // Rounded because the division may fall just short of a whole count. The pattern
            // repeats to fill the section: 16 beats in steps of 0.5 make 32 steps, so 8 steps play
            // four times.
            const auto stepCount = static_cast<std::size_t>(std::llround(sectionBeats / part.step));
            const auto timeOf = [&](std::size_t s) {
                return swung(beatOffset + static_cast<double>(s) * part.step) * secondsPerBeat;
            };
            // A pitched step sounds until the next step that is not a hold.
            std::size_t s = 0;
            while (s < stepCount) {
                const Step& step = steps[s % steps.size()];
                const double beat = static_cast<double>(s) * part.step;
                const double beatInBar = std::fmod(beat, static_cast<double>(music.beatsPerBar));
                if (step.kind == Step::Kind::Hits) {
                    addHits(part, ins, step, timeOf(s), beatInBar);
                    ++s;
                    continue;
                }
                // A hold met here has no pitched step before it to lengthen, so it passes as
                // silence. Holds that do follow a note are consumed by the scan below, which may
                // run into the next repeat of the pattern but stops at the section's end.
                if (step.kind == Step::Kind::Rest || step.kind == Step::Kind::Hold) {
                    ++s;
                    continue;
                }
                std::size_t end = s + 1;
                while (end < stepCount && steps[end % steps.size()].kind == Step::Kind::Hold) ++end;
                std::vector<int> chordTones;
                if (!section.chords.empty()) {
                    // The small addition keeps a beat that lands just below a chord change from
                    // picking the previous chord. The chord at the note's start is kept for its
                    // whole length.
                    const auto chordIndex = static_cast<std::size_t>(std::floor(beat / section.chordBeats + 1e-9));
                    chordTones = voicedChord(music, part, section.chords[chordIndex % section.chords.size()]);
                }
                // The length is the difference of two swung times, so notes stretch and shrink
                // with the swing instead of overlapping.
                addPitched(part, ins, step, chordTones, timeOf(s), timeOf(end) - timeOf(s), beatInBar);
                s = end;
            }
        }
    }
};

// Gives the time to allow for notes still sounding after the piece ends; plucked strings count
// with their own ring as well as the release.
double longestRing(const MusicRecipe& music) {
    double ring = 2.0;  // the longest drum hit
    for (const Instrument& ins : music.instruments) {
        ring = std::max(ring, ins.envelope.release);
        if (const auto* pluck = std::get_if<PluckTone>(&ins.tone)) ring = std::max(ring, pluck->ring);
    }
    return ring;
}

void mixInto(Audio& dry, std::vector<float>& reverbSend, std::vector<float>& echoSend, const std::vector<float>& voice,
             std::size_t offset, double pan, double reverb, double echo) {
    // Constant-power panning: the centre gives both sides about 0.707 and the squares of the two
    // gains add up to 1. Clamping matters because the caller adds up several pans.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const auto left = static_cast<float>(std::cos(angle));
    const auto right = static_cast<float>(std::sin(angle));
    // Cuts a voice at the end of the mix; the comparison comes first because the unsigned
    // subtraction would wrap for a later offset.
    const std::size_t frames = std::min(voice.size(), dry.frames() > offset ? dry.frames() - offset : 0);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = voice[i];
        dry.channels[0][offset + i] += s * left;
        dry.channels[1][offset + i] += s * right;
        // The sends take the voice before panning, so its position does not affect the effects.
        reverbSend[offset + i] += static_cast<float>(s * reverb);
        echoSend[offset + i] += static_cast<float>(s * echo);
    }
}

void addWet(Audio& mix, const Audio& wet) {
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < mix.frames(); ++i) mix.channels[c][i] += wet.channels[c][i];
}

}  // namespace

double pieceSeconds(const MusicRecipe& music) {
    int bars = 0;
    for (const std::string& name : music.form) bars += music.sections.at(name).bars;
    // Eight bars of 4 beats at tempo 120 last 16 seconds. A section counts each time the form
    // names it.
    return bars * music.beatsPerBar * 60.0 / music.tempo;
}

std::vector<NoteEvent> arrange(const MusicRecipe& music) {
    Arranger arranger{music, 60.0 / music.tempo, Rng(mixSeed(music.seed, 0x7E4D)), {}};
    double beat = 0.0;
    for (const std::string& name : music.form) {
        const Section& section = music.sections.at(name);
        arranger.section(section, beat);
        beat += section.bars * music.beatsPerBar;
    }
    // Events are ordered by section, part and step, not by start time.
    return arranger.events;
}

Audio renderMusic(const MusicRecipe& music, int sampleRate) {
    const double piece = pieceSeconds(music);
    double tail = music.loop ? longestRing(music) : music.tail;
    if (music.loop) {
        // The effect tails are added to the ring because the last note feeds the effects until it
        // has died away.
        if (music.reverb) tail += reverbTailSeconds(*music.reverb);
        if (music.echo) tail += echoTailSeconds(*music.echo);
    }
    Audio mix(2, secondsToFrames(piece + tail, sampleRate));
    mix.sampleRate = sampleRate;
    std::vector<float> reverbSend(mix.frames(), 0.0f), echoSend(mix.frames(), 0.0f);

    const std::vector<NoteEvent> events = arrange(music);
    for (std::size_t e = 0; e < events.size(); ++e) {
        const NoteEvent& event = events[e];
        const Instrument& ins = music.instruments[event.instrument];
        // The seed depends on the event's position in the list, so repeats of the same note get
        // different seeds, and inserting an event reseeds those after it.
        const std::uint64_t seed = mixSeed(music.seed, e + 1);
        std::vector<float> voice;
        double pan = ins.pan + event.pan;
        if (event.drum != 0) {
            const DrumPiece& piece = std::get<DrumKit>(ins.tone).pieces.at(event.drum);
            voice = renderDrum(piece, event.velocity * ins.gain, seed, sampleRate);
            pan += piece.pan;
        } else {
            voice = renderVoice(ins, NoteRequest{event.midi, event.gate, event.velocity, seed}, sampleRate);
        }
        mixInto(mix, reverbSend, echoSend, voice, secondsToFrames(event.start, sampleRate), pan, ins.reverbSend,
                ins.delaySend);
    }
    if (music.reverb) addWet(mix, renderReverb(reverbSend, *music.reverb, sampleRate));
    if (music.echo) addWet(mix, renderEcho(echoSend, *music.echo, sampleRate));
    // Runs before the wrap because the filter has memory: its response to the last bar continues
    // into the tail and is folded onto the start with it.
    removeDc(mix);
    if (music.loop) {
        wrapLoop(mix, secondsToFrames(piece, sampleRate));
    } else {
        // At most 60% of the tail is faded, so the fade begins after the piece's last beat: a
        // 2-second tail fades over 1.2 seconds.
        fadeOut(mix, std::min(1.5, tail * 0.6));
    }
    return mix;
}

}  // namespace quillo::sound
