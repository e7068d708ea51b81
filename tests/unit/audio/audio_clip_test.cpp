#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_catalog.h"
#include "platform/audio/sdl_mixer_audio.h"

namespace quillo::testing {
namespace {

// An Ogg stream of pages: the Vorbis identification header first, then a page per granule.
std::string oggBytes(int rate, int channels, std::vector<std::int64_t> granules, bool vorbis = true) {
    // Lays out one page by hand: capture pattern, version and flag bytes, granule, twelve zero
    // bytes, then a segment table with a single entry. The checksum stays zero, so a reader that
    // verified it would refuse these streams.
    auto page = [](std::int64_t granule, const std::string& body) {
        std::string p = "OggS";
        p.push_back(0);
        p.push_back(0);
        // Least significant byte first. The cast to unsigned turns the granule -1 into eight 0xFF
        // bytes, the Ogg mark for a page on which no packet ends.
        for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((static_cast<std::uint64_t>(granule) >> (8 * i)) & 0xFF));
        p.append(12, '\0');  // serial, sequence, checksum
        p.push_back(1);
        // A single table entry can describe a whole packet of at most 254 bytes. The bodies used
        // here are 32 and 20 bytes; a larger one would need more entries.
        p.push_back(static_cast<char>(body.size()));
        return p + body;
    };
    std::string ident;
    ident.push_back(1);
    // Both names are six bytes long, so the channel count and rate keep their offsets and the name
    // alone makes the stream unusable.
    ident += vorbis ? "vorbis" : "opusxx";
    ident.append(4, '\0');
    ident.push_back(static_cast<char>(channels));
    for (int i = 0; i < 4; ++i) ident.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
    ident.append(16, '\0');
    std::string out = page(0, ident);
    for (auto g : granules) out += page(g, std::string(20, 'x'));
    return out;
}

TEST(AudioClipTest, ReadsLengthsFromHeadersAndSaysWhyAFileIsUnusable) {
    std::string withListChunk = wavBytes(1.0);
    // Offset 36 is the end of the fmt chunk in wavBytes (12 + 8 + 16 bytes). The explicit length
    // 12 keeps the zero bytes of the literal, which would otherwise end the string after five
    // characters.
    withListChunk.insert(36, std::string("LIST\x04\0\0\0abcd", 12));  // a chunk before "data"
    // 44 header bytes, then 8000 bytes at 2 bytes a frame: 4000 frames at 8000 a second, or 0.5 s.
    // The length must follow the bytes present.
    std::string cutShort = wavBytes(2.0).substr(0, 44 + 8000);          // header says 2 s, 0.5 s there
    struct Case {
        const char* label;
        std::string bytes;
        double length;       // < 0: unusable
        const char* reason;  // part of the error
    };
    // An Ogg length is the last usable granule over the rate: 88200 / 44100 = 2.0 s, with the
    // trailing -1 passed over.
    std::vector<Case> cases{
        {"mono wav", wavBytes(1.25), 1.25, ""},
        {"stereo 22 kHz wav", wavBytes(0.5, 22050, 2), 0.5, ""},
        {"wav with a list chunk", withListChunk, 1.0, ""},
        {"wav cut short", cutShort, 0.5, ""},
        {"ogg vorbis", oggBytes(44100, 2, {44100, 88200, -1}), 2.0, ""},
        {"opus in ogg", oggBytes(48000, 2, {48000}, false), -1, "not an Ogg Vorbis stream"},
        {"riff that is not wave", "RIFF\x10\0\0\0AVI LIST", -1, "not a RIFF/WAVE file"},
        {"wav without fmt", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20), -1, "data chunk before the fmt chunk"},
        {"text file", "hello, this is not a sound", -1, "neither a WAV nor an Ogg file"},
        {"empty file", "", -1, "neither a WAV nor an Ogg file"},
    };
    TestContent files("clip-read");
    for (auto& c : cases) {
        // The cases share one path, and writeFile truncates it, so no tail of a longer earlier
        // case remains. The neutral extension means the format must be recognised from the
        // content.
        auto file = files.dir() / "clip.bin";
        writeFile(file, c.bytes);
        std::string error;
        auto clip = readAudioClip("clip", file, error);
        if (c.length < 0) {
            EXPECT_FALSE(clip) << c.label;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
        } else {
            ASSERT_TRUE(clip) << c.label << ": " << error;
            EXPECT_NEAR(clip->length, c.length, 1e-3) << c.label;
        }
    }
}

TEST(AudioClipTest, PrefersTheWavAndFallsBackToTheOgg) {
    TestContent files("clip-find");
    auto sound = files.dir() / "sound";
    writeFile(sound / "both.wav", wavBytes(1));
    writeFile(sound / "both.ogg", oggBytes(8000, 1, {8000}));
    writeFile(sound / "only.ogg", oggBytes(8000, 1, {8000}));
    EXPECT_EQ(findClipFile(files.dir(), "both"), sound / "both.wav");
    EXPECT_EQ(findClipFile(files.dir(), "only"), sound / "only.ogg");
    EXPECT_FALSE(findClipFile(files.dir(), "none"));

    // Built on the same root folder, so a name that exists just as an Ogg file counts as present
    // here too.
    AudioClipCatalog catalog(files.dir());
    EXPECT_TRUE(catalog.has("audio", "only"));
    EXPECT_FALSE(catalog.has("audio", "none"));
    EXPECT_TRUE(catalog.has("sprite", "anything")) << "other kinds are not its business";
}

// A missing or broken clip: one log line however often it is asked for; the source stays
// silent and the other sources play on.
TEST(AudioClipTest, MissingAndBrokenClipsAreReportedOnceAndStaySilent) {
    AudioWorld a("clip-missing");
    // The file is found but is no WAVE, so it fails while being read. That gives a different log
    // line from a name with no file.
    writeFile(a.assets() / "sound" / "broken.wav", "RIFF garbage");
    a.files.buildList(R"(["Main"])");
    a.files.scene("Main", R"({"objects": [
        {"name": "Gone", "components": [{"type": "AudioSource", "clip": "nosuch"}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "broken"}]},
        {"name": "Fine", "components": [{"type": "AudioSource", "clip": "win"}]}]})");
    a.open();
    ASSERT_TRUE(a.world().loadSceneNow("Main"));
    // Three rounds repeat each request; a report per request would make the counts below 3 instead
    // of 1.
    for (int i = 0; i < 3; ++i)
        for (const char* name : {"Gone", "Broken", "Fine"}) a.at<AudioSource>(name)->play();
    EXPECT_FALSE(a.at<AudioSource>("Gone")->isPlaying());
    EXPECT_FALSE(a.at<AudioSource>("Broken")->isPlaying());
    EXPECT_TRUE(a.at<AudioSource>("Fine")->isPlaying());
    EXPECT_EQ(a.logged("Audio: no clip 'nosuch'"), 1);
    EXPECT_EQ(a.logged("Audio: clip 'broken'"), 1);
    // Playing a source that already sounds records a new start, hence three entries. The failed
    // plays record none.
    EXPECT_EQ(a.playedClips(), (std::vector<std::string>{"win", "win", "win"}));
    EXPECT_EQ(a.audio->clipLength({"nosuch"}), 0);
}

TEST(AudioClipTest, WithTheCatalogAMissingClipNameIsAContentFault) {
    AudioWorld a("clip-catalog");
    a.files.buildList(R"(["Main", "Bad"])");
    a.files.scene("Main", R"({"objects": [{"name": "Fine", "components": [{"type": "AudioSource", "clip": "win"}]}]})");
    a.files.scene("Bad", R"({"objects": [{"name": "Gone", "components": [{"type": "AudioSource", "clip": "nosuch"}]}]})");
    a.open();
    AudioClipCatalog catalog(a.assets());
    // Has to come before the scenes load, because loading is when clip names are checked against
    // the catalog. In the test before, without a catalog, the same missing name loads and ends as
    // a log line.
    a.world().services().provide<AssetCatalog>(&catalog);
    EXPECT_TRUE(a.world().loadSceneNow("Main"));
    std::vector<ContentFault> faults;
    EXPECT_FALSE(a.world().loadSceneNow("Bad", &faults));
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].objectPath, "Gone");
    EXPECT_NE(faults[0].message.find("no audio asset named 'nosuch'"), std::string::npos) << faults[0].text();
    // A refused load leaves the previous scene in place.
    EXPECT_EQ(a.world().sceneName(), "Main");
}

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentWithOneLogLine) {
    Log log;
    log.setEcho(false);
    TestContent files("no-device");
    writeFile(files.dir() / "sound" / "win.wav", wavBytes(0.5));
    auto audio = AudioSystem::openDevice(log, files.dir(), {"quillo-no-such-driver"});
    ASSERT_TRUE(audio);
    // This question makes the attempt to open a device, so the log line exists when it is read
    // below.
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(log.entries().at(0).text.rfind("Audio: no sound device (", 0), 0u) << log.entries().at(0).text;
    EXPECT_EQ(log.entries().size(), 1u);
    // The simulation stands in: clips still have their lengths and voices still end.
    const AudioClip* win = audio->clip("win");
    ASSERT_TRUE(win);
    VoiceId v = audio->backend().start(*win, false, 1);
    EXPECT_TRUE(audio->backend().sounding(v));
    audio->backend().advance(0.6);
    EXPECT_FALSE(audio->backend().sounding(v));
}

// The device opens when the first sound is prepared, not when the game starts: until then
// nothing is said and nothing sounds; from then on it is the device (or, here, the silent
// stand-in with its one line) for every later sound.
TEST(AudioDeviceTest, TheDeviceOpensAtTheFirstSoundAndNotBefore) {
    Log log;
    log.setEcho(false);
    TestContent files("first-sound");
    writeFile(files.dir() / "sound" / "win.wav", wavBytes(0.5));
    writeFile(files.dir() / "sound" / "tick.wav", wavBytes(0.2));
    auto audio = AudioSystem::openDevice(log, files.dir(), {"quillo-no-such-driver"});
    ASSERT_TRUE(audio);
    audio->backend().advance(0.1);
    audio->backend().stop(kNoVoice);
    // The message is evaluated just when the check fails, so at(0) is not reached while the log is
    // empty.
    EXPECT_TRUE(log.entries().empty()) << log.entries().at(0).text;
    EXPECT_FALSE(audio->backend().sounding(1));

    // Fetching a clip prepares it, and that is what triggers the search for a device.
    const AudioClip* win = audio->clip("win");
    ASSERT_TRUE(win);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().at(0).text.rfind("Audio: no sound device (", 0), 0u) << log.entries().at(0).text;
    VoiceId v = audio->backend().start(*win, false, 1);
    EXPECT_TRUE(audio->backend().sounding(v));
    ASSERT_TRUE(audio->clip("tick"));
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(log.entries().size(), 1u) << "the device is looked for once";
}

// The device path, on SDL's dummy driver: voices on channels, pause and stop.
TEST(AudioDeviceTest, SdlMixerPlaysPausesAndStopsVoicesOnChannels) {
    std::string error;
    auto backend = SdlMixerAudioBackend::open("dummy", error);
    if (!backend) GTEST_SKIP() << "no dummy audio driver here: " << error;
    TestContent files("sdl-device");
    auto file = files.dir() / "long.wav";
    // Long enough that the voices that do not loop cannot run out while the test is working.
    writeFile(file, wavBytes(30));
    std::string readError;
    auto clip = readAudioClip("long", file, readError);
    ASSERT_TRUE(clip) << readError;
    // A clip must be loaded into the backend before start; the last check shows the refusal
    // otherwise.
    ASSERT_TRUE(backend->load(*clip, error)) << error;
    std::vector<VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(backend->start(*clip, i % 2 == 0, 0.5f));  // more than 16 channels
    for (VoiceId v : voices) EXPECT_TRUE(backend->sounding(v));
    // A paused voice is held but not sounding, while a stopped one is neither.
    backend->pause(voices[0]);
    EXPECT_FALSE(backend->sounding(voices[0]));
    EXPECT_TRUE(backend->held(voices[0]));
    backend->resume(voices[0]);
    EXPECT_TRUE(backend->sounding(voices[0]));
    backend->stop(voices[1]);
    EXPECT_FALSE(backend->sounding(voices[1]));
    EXPECT_FALSE(backend->held(voices[1]));
    VoiceId next = backend->start(*clip, false, 1);
    EXPECT_TRUE(backend->sounding(next));
    EXPECT_FALSE(backend->sounding(voices[1])) << "a voice whose channel went to another stays ended";
    // The file itself exists, so the refusal comes from the clip never having gone through load.
    AudioClip unknown{"unloaded", file, 1, 8000, 1};
    EXPECT_EQ(backend->start(unknown, false, 1), kNoVoice);
}

}  // namespace
}  // namespace quillo::testing
