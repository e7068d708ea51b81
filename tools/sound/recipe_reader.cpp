/*
 * Reads a JSON recipe into a Recipe, checking names and ranges on the way, so that a mistake is
 * reported with the file and the place in it. loadRecipe fetches the text and derives the clip's
 * name; parseRecipe reads the shared fields, then hands the root to the music or the effect
 * reader. Music is read in order of dependence: tempo before echo, instruments before parts, parts
 * before sections, sections before the form, because each later stage looks up names or values
 * from the earlier ones. Sweep::at and Recipe::isLoop, which work on the finished data, are
 * defined here as well.
 */
#include "sound/recipe_reader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "sound/dsp.h"
#include "sound/fields.h"

namespace quillo::sound {

namespace {

using nlohmann::json;

// Matches the field's text exactly against the table, gathering the names it passes so that a miss
// can list them all. Nothing is returned after fail(), so this relies on fail() never coming back.
template <typename Enum, std::size_t N>
Enum choose(const Fields& f, const std::string& key, const std::array<std::pair<const char*, Enum>, N>& names,
            const std::string& what) {
    const std::string value = f.text(key);
    std::string known;
    for (const auto& [name, e] : names) {
        if (value == name) return e;
        known += known.empty() ? name : std::string(", ") + name;
    }
    f.fail(key, "unknown " + what + " \"" + value + "\" (expected " + known + ")");
}

// The fallback covers only an absent field; a value that is present but unknown still fails.
template <typename Enum, std::size_t N>
Enum choose(const Fields& f, const std::string& key, const std::array<std::pair<const char*, Enum>, N>& names,
            const std::string& what, Enum fallback) {
    return f.has(key) ? choose(f, key, names, what) : fallback;
}

constexpr std::array<std::pair<const char*, Wave>, 4> kWaves{
    {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}}};

// An absent gain_db counts as 0 dB. Callers with a different default must test for the field
// first, as readDrumPiece does.
double gainOf(const Fields& f) { return dbToGain(f.numberIn("gain_db", 0.0, -60.0, 24.0)); }

// The fallback works at two levels: it is returned whole when there is no envelope, and it fills
// single gaps otherwise. An envelope giving only "release" keeps the fallback's attack, decay and
// sustain.
Adsr readEnvelope(const Fields& parent, const Adsr& fallback) {
    if (!parent.has("envelope")) return fallback;
    const Fields f = parent.object("envelope");
    Adsr env;
    env.attack = f.numberIn("attack", fallback.attack, 0.0, 10.0);
    env.decay = f.numberIn("decay", fallback.decay, 0.0, 10.0);
    env.sustain = f.numberIn("sustain", fallback.sustain, 0.0, 1.0);
    env.release = f.numberIn("release", fallback.release, 0.0, 10.0);
    f.finish();
    return env;
}

LengthBounds readBounds(const Fields& root) {
    const Fields f = root.object("length");
    // Neither call passes a fallback, unlike the four-argument numberIn used elsewhere. Braces fix
    // the order of evaluation, so min is read first; equal bounds are accepted.
    LengthBounds bounds{f.numberIn("min", 0.0, 600.0), f.numberIn("max", 0.0, 600.0)};
    if (bounds.max < bounds.min) f.fail("max", "must not be below min");
    f.finish();
    return bounds;
}

Mastering readMastering(const Fields& root, bool music) {
    Mastering m;
    // Music gets a loudness target even without a mastering object. An effect has none unless the
    // recipe sets one, so users of loudnessDb must expect it to be empty.
    if (music) m.loudnessDb = -16.0;
    if (!root.has("mastering")) return m;
    const Fields f = root.object("mastering");
    if (f.has("loudness_db")) m.loudnessDb = f.numberIn("loudness_db", -40.0, -6.0);
    m.ceilingDb = f.numberIn("ceiling_db", m.ceilingDb, -24.0, -0.1);
    f.finish();
    return m;
}

std::optional<ReverbSettings> readReverb(const Fields& root) {
    if (!root.has("reverb")) return std::nullopt;
    const Fields f = root.object("reverb");
    ReverbSettings r;
    r.room = f.numberIn("room", r.room, 0.0, 1.0);
    r.damping = f.numberIn("damping", r.damping, 0.0, 1.0);
    r.width = f.numberIn("width", r.width, 0.0, 1.0);
    r.level = f.numberIn("level", r.level, 0.0, 2.0);
    f.finish();
    return r;
}

std::optional<EchoSettings> readEcho(const Fields& root, double tempo) {
    if (!root.has("echo")) return std::nullopt;
    const Fields f = root.object("echo");
    EchoSettings e;
    // Beats become seconds here, so the tempo must already be known: 0.75 beats at 120 per minute
    // is 0.75 * 60 / 120 = 0.375 s. readMusic holds the tempo to 30 or more, so the division is
    // sound.
    e.seconds = f.numberIn("beats", 0.0625, 4.0) * 60.0 / tempo;
    e.feedback = f.numberIn("feedback", e.feedback, 0.0, 0.9);
    e.tone = f.numberIn("tone", e.tone, 200.0, 20000.0);
    e.level = f.numberIn("level", e.level, 0.0, 2.0);
    f.finish();
    return e;
}

// The piece comes in by value holding the defaults, and only the fields present in the recipe
// replace them.
DrumPiece readDrumPiece(const Fields& f, DrumPiece piece) {
    constexpr std::array<std::pair<const char*, DrumSound>, 7> kSounds{{{"kick", DrumSound::Kick},
                                                                         {"snare", DrumSound::Snare},
                                                                         {"hat", DrumSound::Hat},
                                                                         {"clap", DrumSound::Clap},
                                                                         {"shaker", DrumSound::Shaker},
                                                                         {"block", DrumSound::Block},
                                                                         {"tom", DrumSound::Tom}}};
    piece.sound = choose(f, "sound", kSounds, "drum sound", piece.sound);
    piece.pitch = f.numberIn("pitch", piece.pitch, 20.0, 16000.0);
    piece.decay = f.numberIn("decay", piece.decay, 0.005, 2.0);
    // Calling gainOf without this test would reset the piece's own level to 0 dB whenever the
    // recipe leaves gain_db out.
    if (f.has("gain_db")) piece.gain = gainOf(f);
    piece.pan = f.numberIn("pan", piece.pan, -1.0, 1.0);
    f.finish();
    return piece;
}

// The struct returned decides which alternative the instrument's tone holds, and readInstrument
// and readPart later tell drum kits apart by it. The tone's fields sit in the same object as the
// instrument's, so finish() is left to readInstrument.
Tone readTone(const Fields& f) {
    enum class Type { Fm, Pluck, Osc, Drums };
    constexpr std::array<std::pair<const char*, Type>, 4> kTypes{
        {{"fm", Type::Fm}, {"pluck", Type::Pluck}, {"osc", Type::Osc}, {"drums", Type::Drums}}};
    switch (choose(f, "type", kTypes, "instrument type")) {
        case Type::Fm: {
            FmTone fm;
            fm.modRatio = f.numberIn("mod_ratio", fm.modRatio, 0.0, 32.0);
            fm.index = f.numberIn("index", fm.index, 0.0, 50.0);
            fm.indexSustain = f.numberIn("index_sustain", fm.indexSustain, 0.0, 1.0);
            fm.indexDecay = f.numberIn("index_decay", fm.indexDecay, 0.001, 20.0);
            return fm;
        }
        case Type::Pluck: {
            PluckTone pluck;
            pluck.brightness = f.numberIn("brightness", pluck.brightness, 0.0, 1.0);
            pluck.ring = f.numberIn("ring", pluck.ring, 0.05, 20.0);
            return pluck;
        }
        case Type::Osc: {
            OscTone osc;
            osc.wave = choose(f, "wave", kWaves, "wave", osc.wave);
            osc.voices = f.integerIn("voices", osc.voices, 1, 16);
            osc.detuneCents = f.numberIn("detune_cents", osc.detuneCents, 0.0, 100.0);
            osc.pulseWidth = f.numberIn("pulse_width", osc.pulseWidth, 0.05, 0.95);
            osc.cutoff = f.numberIn("cutoff", osc.cutoff, 20.0, 20000.0);
            osc.resonance = f.numberIn("resonance", osc.resonance, 0.5, 20.0);
            osc.cutoffEnv = f.numberIn("cutoff_env", osc.cutoffEnv, 0.0, 8.0);
            osc.cutoffDecay = f.numberIn("cutoff_decay", osc.cutoffDecay, 0.001, 20.0);
            return osc;
        }
        case Type::Drums: {
            // The recipe's pieces are laid over the default kit: letters it doesn't mention stay
            // as they are, known letters are changed field by field, and new letters are added.
            DrumKit kit = defaultDrumKit();
            if (f.has("pieces")) {
                const Fields pieces = f.object("pieces");
                for (const auto& item : f.raw("pieces").items()) {
                    const std::string& letter = item.key();
                    // Pattern letters are stored one by one in lower case, so a piece with any
                    // other name could never be struck.
                    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z')
                        pieces.fail(letter, "a kit piece is named by one lower-case letter");
                    const auto known = kit.pieces.find(letter[0]);
                    const DrumPiece base = known != kit.pieces.end() ? known->second : DrumPiece{};
                    // Without this check a new letter would quietly take on the default sound of
                    // DrumPiece, since readDrumPiece treats the field as optional.
                    if (known == kit.pieces.end() && !item.value().contains("sound"))
                        pieces.object(letter).fail("sound", "missing field (a new piece needs its sound)");
                    kit.pieces[letter[0]] = readDrumPiece(pieces.object(letter), base);
                }
                pieces.finish();
            }
            return kit;
        }
    }
    // Each case above returns, so this is reached only if a Type is added without a case of its
    // own.
    f.fail("type", "unknown instrument type");
}

Instrument readInstrument(const Fields& f, const std::string& name) {
    Instrument ins;
    ins.name = name;
    ins.tone = readTone(f);
    const bool drums = std::holds_alternative<DrumKit>(ins.tone);
    // The tone has to be read first because it picks the fallback: a drum kit gets full sustain
    // with zero attack, decay and release, other tones the defaults of Adsr.
    ins.envelope = readEnvelope(f, drums ? Adsr{0.0, 0.0, 1.0, 0.0} : Adsr{});
    ins.gain = gainOf(f);
    ins.pan = f.numberIn("pan", ins.pan, -1.0, 1.0);
    ins.reverbSend = f.numberIn("reverb", ins.reverbSend, 0.0, 2.0);
    ins.delaySend = f.numberIn("echo", ins.delaySend, 0.0, 2.0);
    if (f.has("vibrato")) {
        const Fields v = f.object("vibrato");
        // Inside a vibrato object, rate and cents have no fallback while delay does. Without the
        // object all three keep the defaults of Instrument.
        ins.vibratoRate = v.numberIn("rate", 0.0, 20.0);
        ins.vibratoCents = v.numberIn("cents", 0.0, 200.0);
        ins.vibratoDelay = v.numberIn("delay", ins.vibratoDelay, 0.0, 10.0);
        v.finish();
    }
    f.finish();
    return ins;
}

// The instruments must be complete before this is called, as the part's instrument is looked up by
// name and its tone decides which modes are allowed.
Part readPart(const Fields& f, const std::string& name, const std::vector<Instrument>& instruments) {
    Part part;
    part.name = name;
    part.instrument = f.text("instrument");
    const auto ins = std::find_if(instruments.begin(), instruments.end(),
                                  [&](const Instrument& i) { return i.name == part.instrument; });
    if (ins == instruments.end()) f.fail("instrument", "unknown instrument \"" + part.instrument + "\"");
    constexpr std::array<std::pair<const char*, PartMode>, 3> kModes{
        {{"melody", PartMode::Melody}, {"chord", PartMode::Chord}, {"drums", PartMode::Drums}}};
    part.mode = choose(f, "mode", kModes, "part mode");
    const bool kit = std::holds_alternative<DrumKit>(ins->tone);
    // One comparison catches both mismatches: a kit in a pitched mode, and drum mode on a pitched
    // instrument. readSection depends on this when it takes the DrumKit out of a drum part's
    // instrument without testing for it.
    if (kit != (part.mode == PartMode::Drums))
        f.fail("mode", kit ? "a drum kit plays only in mode \"drums\"" : "mode \"drums\" needs a drum kit");
    part.step = f.numberIn("step", 0.0625, 8.0);
    part.octave = f.integerIn("octave", part.octave, 0, 8);
    constexpr std::array<std::pair<const char*, Voicing>, 2> kVoicings{
        {{"root", Voicing::Root}, {"close", Voicing::Close}}};
    part.voicing = choose(f, "voicing", kVoicings, "voicing", part.voicing);
    part.gain = gainOf(f);
    part.gate = f.numberIn("gate", part.gate, 0.05, 4.0);
    f.finish();
    return part;
}

// A "-" repeats the chord before it as an entry of its own, so it fills another chordBeats. "1 - |
// 5:7" gives three entries: 1, 1 and 5:7. The result is never empty.
std::vector<Chord> readChords(const Fields& f) {
    std::vector<Chord> chords;
    std::istringstream words(f.text("chords"));
    std::string word;
    while (words >> word) {
        if (word == "|") continue;
        if (word == "-") {
            if (chords.empty()) f.fail("chords", "\"-\" needs a chord before it");
            chords.push_back(chords.back());
            continue;
        }
        const auto chord = parseChord(word);
        if (!chord)
            f.fail("chords", "\"" + word + "\" is not a chord (expected a degree 1-7, optionally :7, :sus2 or :sus4)");
        chords.push_back(*chord);
    }
    if (chords.empty()) f.fail("chords", "no chords");
    return chords;
}

// Rests and holds have no letters and pass, yet they take up an index, so i + 1 agrees with the
// step numbers in parsePattern's messages.
void checkDrumLetters(const Fields& f, const std::string& key, const std::vector<Step>& steps, const DrumKit& kit) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (char letter : steps[i].hits + steps[i].accentedHits)
            if (!kit.pieces.count(letter))
                f.fail(key, "step " + std::to_string(i + 1) + ": the kit has no piece '" + std::string(1, letter) + "'");
    }
}

// Works on a half-filled MusicRecipe: beatsPerBar, instruments and parts must be in place, while
// the sections and the form are not looked at.
Section readSection(const Fields& f, const std::string& name, const MusicRecipe& music) {
    Section section;
    section.name = name;
    section.bars = f.integerIn("bars", section.bars, 1, 256);
    // The one-bar default is resolved here: with 4 beats per bar and no chord_beats the section
    // stores 4, so a section read from a file doesn't carry the 0 that stands for one bar.
    section.chordBeats = f.numberIn("chord_beats", music.beatsPerBar, 0.25, 64.0);
    const Fields patterns = f.object("patterns");
    for (const auto& item : f.raw("patterns").items()) {
        const std::string& partName = item.key();
        const auto part = std::find_if(music.parts.begin(), music.parts.end(),
                                       [&](const Part& p) { return p.name == partName; });
        if (part == music.parts.end()) patterns.fail(partName, "no part of that name");
        const auto parsed = parsePattern(patterns.text(partName), part->mode);
        if (!parsed.error.empty()) patterns.fail(partName, parsed.error);
        if (part->mode == PartMode::Drums) {
            // The result needs no test against end(): readPart has already matched the part's
            // instrument by name, and has refused drum mode for anything but a kit.
            const auto ins = std::find_if(music.instruments.begin(), music.instruments.end(),
                                          [&](const Instrument& i) { return i.name == part->instrument; });
            checkDrumLetters(patterns, partName, parsed.steps, std::get<DrumKit>(ins->tone));
        }
        section.patterns[partName] = parsed.steps;
    }
    patterns.finish();
    // Chords are required as soon as one chord-mode part has a pattern here; otherwise they are
    // read only if given. The inner search can be dereferenced directly because the loop above
    // refused pattern names that have no part.
    const bool needsChords = std::any_of(section.patterns.begin(), section.patterns.end(), [&](const auto& p) {
        return std::find_if(music.parts.begin(), music.parts.end(), [&](const Part& part) {
                   return part.name == p.first;
               })->mode == PartMode::Chord;
    });
    if (needsChords || f.has("chords")) section.chords = readChords(f);
    f.finish();
    return section;
}

// Calls read once per member, passing the group and the member's name. nlohmann::json keeps object
// keys sorted, so members arrive in name order and not in file order: "bass" comes before "lead"
// however they are written. That order becomes the order of the instrument and part lists.
template <typename Read>
void eachMember(const Fields& parent, const std::string& key, Read read) {
    const Fields group = parent.object(key);
    const json& node = parent.raw(key);
    if (node.empty()) parent.fail(key, "is empty");
    for (const auto& item : node.items()) read(group, item.key());
    group.finish();
}

MusicRecipe readMusic(const Fields& root) {
    MusicRecipe music;
    music.tempo = root.numberIn("tempo", 30.0, 300.0);
    music.beatsPerBar = root.integerIn("beats_per_bar", music.beatsPerBar, 1, 16);
    const std::string keyText = root.text("key");
    const auto key = parseKey(keyText);
    if (!key) root.fail("key", "\"" + keyText + "\" is not a key (e.g. \"F major\", \"A minor\", \"D dorian\")");
    music.key = *key;
    music.swing = root.numberIn("swing", music.swing, 0.0, 0.5);
    music.humanize = root.numberIn("humanize", music.humanize, 0.0, 1.0);
    // The limit of 2^30 fits in an int, which is what integerIn is given; the wider seed type is
    // only filled by the cast.
    music.seed = static_cast<std::uint64_t>(root.integerIn("seed", 1, 0, 1 << 30));
    music.loop = root.flag("loop", true);
    music.tail = root.numberIn("tail", music.tail, 0.0, 20.0);
    music.reverb = readReverb(root);
    // Needs music.tempo, read above, to turn beats into seconds.
    music.echo = readEcho(root, music.tempo);
    eachMember(root, "instruments", [&](const Fields& group, const std::string& name) {
        music.instruments.push_back(readInstrument(group.object(name), name));
    });
    // Each part is checked against the finished instrument list, so this can't move above the
    // previous block. The sections below depend on the parts in the same way.
    eachMember(root, "parts", [&](const Fields& group, const std::string& name) {
        music.parts.push_back(readPart(group.object(name), name, music.instruments));
    });
    eachMember(root, "sections", [&](const Fields& group, const std::string& name) {
        music.sections[name] = readSection(group.object(name), name, music);
    });
    const json& form = root.raw("form");
    if (!form.is_array() || form.empty()) root.fail("form", "expected a list of section names");
    // Sections may appear in the form more than once, and each entry must name one read above. The
    // path is built by hand so that an error points at the entry, as in "form[2]", and not at the
    // whole list.
    for (std::size_t i = 0; i < form.size(); ++i) {
        const std::string path = root.pathOf("form") + "[" + std::to_string(i) + "]";
        if (!form[i].is_string()) throw RecipeError(root.file(), path, "expected a section name");
        const std::string name = form[i].get<std::string>();
        if (!music.sections.count(name)) throw RecipeError(root.file(), path, "no section \"" + name + "\"");
        music.form.push_back(name);
    }
    return music;
}

// Accepts a single value or a list; a single value becomes one point, which Sweep::at treats as
// constant. With notes set, strings are read as note names and turned into Hz, so "A4" and 440
// mean the same. Numbers are checked against low and high.
Sweep readSweep(const Fields& f, const std::string& key, double low, double high, bool notes) {
    const json& node = f.raw(key);
    const auto value = [&](const json& item, const std::string& path) {
        if (notes && item.is_string()) {
            const auto midi = parseNoteName(item.get<std::string>());
            if (!midi) throw RecipeError(f.file(), path, "\"" + item.get<std::string>() + "\" is not a note name");
            return midiToHz(*midi);
        }
        return checkedNumber(item, f.file(), path, low, high);
    };
    Sweep sweep;
    if (!node.is_array()) {
        sweep.points.push_back(value(node, f.pathOf(key)));
        return sweep;
    }
    // An empty list is refused because Sweep::at would read it as a steady 0.
    if (node.empty()) f.fail(key, "needs at least one value");
    for (std::size_t i = 0; i < node.size(); ++i)
        sweep.points.push_back(value(node[i], f.pathOf(key) + "[" + std::to_string(i) + "]"));
    return sweep;
}

EffectLayer readLayer(const Fields& f) {
    EffectLayer layer;
    constexpr std::array<std::pair<const char*, LayerKind>, 4> kKinds{
        {{"tone", LayerKind::Tone}, {"fm", LayerKind::Fm}, {"noise", LayerKind::Noise}, {"ticks", LayerKind::Ticks}}};
    layer.kind = choose(f, "type", kKinds, "layer type");
    layer.start = f.numberIn("start", 0.0, 0.0, 30.0);
    layer.duration = f.numberIn("duration", 0.001, 30.0);
    layer.envelope = readEnvelope(f, Adsr{0.002, 0.05, 0.7, 0.05});
    layer.gain = gainOf(f);
    // Only the fields that belong to the layer's kind are read; the others keep their defaults in
    // EffectLayer.
    switch (layer.kind) {
        case LayerKind::Tone:
        case LayerKind::Fm:
            layer.freq = readSweep(f, "freq", 10.0, 20000.0, true);
            if (layer.kind == LayerKind::Tone) {
                layer.wave = choose(f, "wave", kWaves, "wave", layer.wave);
            } else {
                layer.modRatio = f.numberIn("mod_ratio", layer.modRatio, 0.0, 32.0);
                // A Sweep without points reads as 0, so an absent index is given a constant 1
                // explicitly.
                layer.index = f.has("index") ? readSweep(f, "index", 0.0, 50.0, false) : Sweep{{1.0}};
            }
            // Without a vibrato object the rate stays 0 and the depth stays empty, which Sweep::at
            // reads as 0.
            if (f.has("vibrato")) {
                const Fields v = f.object("vibrato");
                layer.vibratoRate = v.numberIn("rate", 0.0, 60.0);
                layer.vibratoDepth = readSweep(v, "depth", 0.0, 24.0, false);
                v.finish();
            }
            break;
        case LayerKind::Noise: {
            constexpr std::array<std::pair<const char*, FilterKind>, 3> kFilters{{{"lowpass", FilterKind::Lowpass},
                                                                                  {"bandpass", FilterKind::Bandpass},
                                                                                  {"highpass", FilterKind::Highpass}}};
            layer.filter = choose(f, "filter", kFilters, "filter");
            layer.cutoff = readSweep(f, "cutoff", 20.0, 20000.0, false);
            layer.q = f.numberIn("q", layer.q, 0.3, 30.0);
            break;
        }
        case LayerKind::Ticks:
            layer.count = f.integerIn("count", layer.count, 1, 1000);
            layer.tickDecay = f.numberIn("tick_decay", layer.tickDecay, 0.0005, 0.5);
            layer.cutoff = readSweep(f, "cutoff", 20.0, 20000.0, false);
            // Ticks start from a q of 6, not from the 0.7 in EffectLayer that noise falls back on,
            // and may go up to 60 where noise stops at 30.
            layer.q = f.numberIn("q", 6.0, 0.3, 60.0);
            layer.jitter = f.numberIn("jitter", 0.0, 0.0, 0.45);
            layer.levelJitter = f.numberIn("level_jitter", 0.0, 0.0, 1.0);
            layer.accentEvery = f.integerIn("accent_every", 0, 0, 1000);
            break;
    }
    f.finish();
    return layer;
}

EffectRecipe readEffect(const Fields& root) {
    EffectRecipe effect;
    effect.loop = root.flag("loop", false);
    // A loop must state its length. For a one-shot the field is refused instead of ignored, and
    // length stays 0, so it means something only when loop is set.
    if (effect.loop) {
        effect.length = root.numberIn("duration", 0.05, 60.0);
    } else if (root.has("duration")) {
        root.fail("duration", "only a loop has a duration; a one-shot lasts as long as its layers");
    }
    effect.seed = static_cast<std::uint64_t>(root.integerIn("seed", 1, 0, 1 << 30));
    effect.reverb = readReverb(root);
    const json& layers = root.raw("layers");
    if (!layers.is_array() || layers.empty()) root.fail("layers", "expected a list of layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string path = root.pathOf("layers") + "[" + std::to_string(i) + "]";
        // List entries have no key to look up, so a Fields is built for each one with its index in
        // the path.
        effect.layers.push_back(readLayer(Fields(layers[i], path, root.file())));
    }
    return effect;
}

// Spelled out as ASCII ranges so that the outcome doesn't depend on the locale, as std::isalnum
// would.
bool isClipName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

// With points 100, 400, 100 and fraction 0.25, x is 0.5, i is 0 and t is 0.5, giving 100 * 4^0.5 =
// 200. Fractions outside 0..1 hold the first or last point.
double Sweep::at(double fraction) const {
    if (points.empty()) return 0.0;
    if (points.size() == 1) return points.front();
    const double x = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // Keeps i + 1 inside the list. At fraction 1 with three points x is 2, but i is held at 1 and
    // t becomes 1, which lands on the last point. The early returns guarantee two points or more,
    // so size() - 2 can't wrap round.
    const std::size_t i = std::min(static_cast<std::size_t>(x), points.size() - 2);
    const double t = x - static_cast<double>(i);
    const double a = points[i], b = points[i + 1];
    // A ratio needs both ends above zero, since b / a fails from 0 and a curve towards 0 would
    // drop there at once. Such a stretch is a straight line instead: from 4 to 0, halfway is 2.
    if (a > 0.0 && b > 0.0) return a * std::pow(b / a, t);
    return a + (b - a) * t;
}

bool Recipe::isLoop() const {
    // The body has two alternatives, so what isn't music is read as an effect.
    if (const auto* music = std::get_if<MusicRecipe>(&body)) return music->loop;
    return std::get<EffectRecipe>(body).loop;
}

// The steps run from general to specific: valid JSON, a usable clip name, the shared fields, then
// the body. A file with several mistakes therefore reports the earliest of these. JSON errors are
// rethrown as RecipeError, so callers have one type to catch for bad content.
Recipe parseRecipe(const std::string& jsonText, const std::string& name, const std::string& file) {
    json document;
    try {
        document = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        throw RecipeError(file, "", std::string("bad JSON: ") + e.what());
    }
    if (!isClipName(name))
        throw RecipeError(file, "", "the file name must be lower-case letters, digits, '_' or '-' (it names the clip)");
    const Fields root(document, "", file);
    Recipe recipe;
    recipe.name = name;
    recipe.file = file;
    enum class Kind { Music, Effect };
    constexpr std::array<std::pair<const char*, Kind>, 2> kKinds{{{"music", Kind::Music}, {"effect", Kind::Effect}}};
    // Read before the rest because it selects both the mastering defaults and the reader for the
    // body.
    const Kind kind = choose(root, "kind", kKinds, "recipe kind");
    recipe.bounds = readBounds(root);
    recipe.mastering = readMastering(root, kind == Kind::Music);
    if (kind == Kind::Music) {
        recipe.body = readMusic(root);
    } else {
        recipe.body = readEffect(root);
    }
    // Must stay after the body: readMusic and readEffect take their fields from this same root and
    // leave finish() to the caller.
    root.finish();
    return recipe;
}

// The stem is the file name without folder and last extension, so "content/sound/rain.json" gives
// the clip "rain". An empty file opens normally and then fails in parseRecipe as bad JSON.
Recipe loadRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw RecipeError(path, "", "cannot read the file");
    return parseRecipe(text.str(), std::filesystem::path(path).stem().string(), path);
}

}  // namespace quillo::sound
