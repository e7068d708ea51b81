// Every shipped clip as the build wrote it: the set of clips the game's audio managers
// expect, their formats, lengths, levels and seams; and that a fresh render gives the same
// bytes as the build did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "sound/analysis.h"
#include "sound/dsp.h"
#include "sound/master.h"
#include "sound/recipe_reader.h"
#include "sound/render.h"
#include "sound/wav.h"
#include "temp_folder.h"
#include "wav_reader.h"

namespace quillo::sound {
namespace {

// Keeps the built file in two forms: decoded for measuring levels and lengths, and as raw bytes
// for comparing with a fresh render.
struct Clip {
    Recipe recipe;
    Audio audio;  // decoded from the built file
    std::string wav;
};

// Loads the recipes and their built files once for the whole suite; the tests then share them
// read-only through clips(). A clip that fails to load is left out of the map, so the test on the
// exact set of names reports it as well.
class ShippedClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips_ = new std::map<std::string, Clip>;
        for (const auto& entry : std::filesystem::directory_iterator(QUILLO_SOUND_RECIPES)) {
            if (entry.path().extension() != ".json") continue;
            Recipe recipe = loadRecipe(entry.path().string());
            const auto built = std::filesystem::path(QUILLO_SOUND_ASSETS) / (recipe.name + ".wav");
            // A missing file reads as an empty string, which decodeWav refuses for being shorter
            // than a header, so missing and malformed files take the same path below.
            std::string wav = testing::readFile(built);
            auto audio = testing::decodeWav(wav);
            if (!audio) {
                // Not fatal, so the remaining recipes still load and one bad file does not hide
                // the state of the others.
                ADD_FAILURE() << built << " is missing or not a WAV the tool writes";
                continue;
            }
            // Copied first, because the recipe is moved into the Clip in the same call that needs
            // the name as key.
            const std::string name = recipe.name;
            clips_->emplace(name, Clip{std::move(recipe), std::move(*audio), std::move(wav)});
        }
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    static const std::map<std::string, Clip>& clips() { return *clips_; }

private:
    // Owned by the suite: made in SetUpTestSuite and freed in TearDownTestSuite, so references
    // into the map must not outlive the tests.
    static std::map<std::string, Clip>* clips_;
};

std::map<std::string, Clip>* ShippedClips::clips_ = nullptr;

bool isMusic(const Clip& clip) { return std::holds_alternative<MusicRecipe>(clip.recipe.body); }

// A file that cannot be opened gives the parser empty input, which it reports by throwing, so the
// test that asked fails.
nlohmann::json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The recipes path must not end in a slash, or parent_path would return the recipes folder itself.
std::filesystem::path contentFolder() { return std::filesystem::path(QUILLO_SOUND_RECIPES).parent_path(); }

// A sound template's music list, as the scenes get it.
std::vector<std::string> trackList(const char* templateName) {
    const auto sound = readJson(contentFolder() / "templates" / (std::string(templateName) + ".json"));
    for (const auto& component : sound["components"])
        if (component["type"] == "SoundManager") return component["BGMusic"].get<std::vector<std::string>>();
    // ADD_FAILURE rather than an ASSERT, since a fatal assertion can only be used in a function
    // returning void. Callers get an empty list and must cope with it.
    ADD_FAILURE() << templateName << " has no SoundManager";
    return {};
}

// The tracks a level's manager picks from: index 2 (after intro and menu) to N - 2, the
// last entry being the spare it never picks.
std::vector<std::string> levelTracks() {
    const auto list = trackList("LevelSound");
    // With two entries begin + 2 would lie beyond end - 1, a reversed range. A list of nine gives
    // indices 2 to 7, six tracks.
    if (list.size() < 4) return {};
    return {list.begin() + 2, list.end() - 1};
}

TEST_F(ShippedClips, AreExactlyTheClipsTheGameUses) {
    const std::set<std::string> expected{"intro", "menu", "level1", "level2", "level3", "level4", "level5", "level6", "win", "battery",
                                         "rope", "click", "sfx0", "sfx1", "sfx2", "sfx3", "sfx4", "pop", "impact", "nope"};
    std::set<std::string> actual;
    for (const auto& [name, clip] : clips()) actual.insert(name);
    EXPECT_EQ(actual, expected);
}

// Compares what the recipes declare, not the audio. RenderWithinTheirDeclaredBounds ties the audio
// to those bounds, and the two tests together keep the real length within what the game needs.
TEST_F(ShippedClips, HaveTheLengthAndLoopingTheirUseNeeds) {
    const struct {
        const char* name;
        bool loop;
        double min, max;  // seconds the game needs, whatever the recipe declares
    } needs[] = {
        {"intro", false, 8, 15}, {"menu", true, 15, 90}, {"win", false, 1.5, 8},   {"battery", false, 0.1, 2},
        {"rope", true, 1, 2},      {"click", false, 0.005, 0.3}, {"pop", false, 0.1, 0.8}, {"impact", false, 0.03, 0.4},
        {"nope", false, 0.08, 0.5},
    };
    // needs[0] has a const reference type, which a vector cannot hold, hence the stripping. The
    // copy is a vector so that the level tracks can join the fixed table.
    std::vector<std::remove_cvref_t<decltype(needs[0])>> all(std::begin(needs), std::end(needs));
    // Must outlive the list of needs, whose entries point into these strings through c_str().
    const auto tracks = levelTracks();
    for (const auto& track : tracks) all.push_back({track.c_str(), true, 20, 60});
    for (const auto& need : all) {
        const auto it = clips().find(need.name);
        ASSERT_NE(it, clips().end()) << need.name;
        const Clip& clip = it->second;
        EXPECT_EQ(clip.recipe.isLoop(), need.loop) << need.name;
        EXPECT_GE(clip.recipe.bounds.min, need.min) << need.name << " declares too wide bounds";
        EXPECT_LE(clip.recipe.bounds.max, need.max) << need.name << " declares too wide bounds";
    }
}

// Both managers' lists name the same tracks; every track a level can pick ships, and the
// spare last entry repeats one of them, so no track is lost to the managers' rule.
TEST_F(ShippedClips, TrackListsEndInASpareAndNameShippedTracks) {
    const auto levelList = trackList("LevelSound");
    EXPECT_EQ(trackList("MenuSound"), levelList);
    // Fatal, because the lines below index the list and call back() on it.
    ASSERT_GE(levelList.size(), 4u);
    EXPECT_EQ(levelList[0], "intro");
    EXPECT_EQ(levelList[1], "menu");
    const auto tracks = levelTracks();
    EXPECT_GE(tracks.size(), 6u) << "later levels would repeat the same few loops";
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), levelList.back()), tracks.end())
        << "the spare " << levelList.back() << " is not one of the picked tracks";
    // A set drops repeats, so its size falls short of the list's as soon as one name occurs twice.
    EXPECT_EQ(std::set<std::string>(tracks.begin(), tracks.end()).size(), tracks.size()) << "a track listed twice";
    for (const auto& track : tracks) {
        const auto it = clips().find(track);
        ASSERT_NE(it, clips().end()) << track << " is listed but not shipped";
        EXPECT_TRUE(isMusic(it->second)) << track;
    }
}

// Level tracks share a style but must not sound like one another: any two differ in at
// least two of tempo, key, metre and the lead's instrument.
TEST_F(ShippedClips, LevelTracksAreRecognisablyApart) {
    // The traits in comparable form. The lead joins type, wave and modulation ratio into one
    // string, so a difference in one of them makes the lead differ; a field the recipe omits takes
    // a default, and two recipes that omit it agree on it.
    struct Character {
        std::string name;
        double tempo;
        std::string key, metre, lead;
    };
    std::vector<Character> tracks;
    for (const auto& name : levelTracks()) {
        const auto recipe = readJson(std::filesystem::path(QUILLO_SOUND_RECIPES) / (name + ".json"));
        const auto& leadPart = recipe["parts"]["lead"];
        ASSERT_TRUE(leadPart.is_object()) << name << " has no lead part";
        const auto& lead = recipe["instruments"][leadPart["instrument"].get<std::string>()];
        tracks.push_back({name, recipe["tempo"].get<double>(), recipe["key"].get<std::string>(),
                          std::to_string(recipe.value("beats_per_bar", 4)),
                          lead["type"].get<std::string>() + "/" + lead.value("wave", "") + "/" +
                              std::to_string(lead.value("mod_ratio", 0.0))});
    }
    // Starting j after i takes each pair once: six tracks make 15 comparisons.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (std::size_t j = i + 1; j < tracks.size(); ++j) {
            const auto& a = tracks[i];
            const auto& b = tracks[j];
            // Each comparison adds 0 or 1. Tempos less than 6 apart count as equal, so 120 against
            // 125 adds nothing, and such a pair must differ in two of the other three.
            const int differences = (std::fabs(a.tempo - b.tempo) >= 6) + (a.key != b.key) + (a.metre != b.metre) +
                                    (a.lead != b.lead);
            EXPECT_GE(differences, 2) << a.name << " and " << b.name << " are too alike";
        }
}

TEST_F(ShippedClips, RenderWithinTheirDeclaredBounds) {
    for (const auto& [name, clip] : clips()) {
        EXPECT_GE(clip.audio.seconds(), clip.recipe.bounds.min) << name;
        EXPECT_LE(clip.audio.seconds(), clip.recipe.bounds.max) << name;
        EXPECT_NO_THROW(checkLength(clip.recipe, clip.audio)) << name;
    }
}

TEST_F(ShippedClips, MusicIsStereoAndEffectsMonoAt44100) {
    for (const auto& [name, clip] : clips()) {
        EXPECT_EQ(clip.audio.sampleRate, 44100) << name;
        EXPECT_EQ(clip.audio.channelCount(), isMusic(clip) ? 2 : 1) << name;
        // The header takes 44 bytes and each sample two: one second of stereo is 44 + 44100 * 2 *
        // 2 = 176444 bytes.
        EXPECT_EQ(clip.wav.size(), 44 + clip.audio.frames() * clip.audio.channelCount() * 2) << name;
    }
}

TEST_F(ShippedClips, NeverClipAndSitAtTheirMasteredLevel) {
    for (const auto& [name, clip] : clips()) {
        const double peak = peakOf(clip.audio);
        const double ceiling = dbToGain(clip.recipe.mastering.ceilingDb);
        // Rounding to 16 bits can lift a sample slightly above the ceiling, so one step of the
        // integer scale is allowed.
        EXPECT_LE(peak, ceiling + 1.0 / 32767) << name;
        int16_t loudest = 0;
        // Reads the stored integers themselves, low byte first, so the full-scale check does not
        // depend on how decodeWav scales them.
        for (std::size_t i = 44; i + 1 < clip.wav.size(); i += 2) {
            const auto s = static_cast<int16_t>(static_cast<std::uint8_t>(clip.wav[i]) |
                                                (static_cast<std::uint8_t>(clip.wav[i + 1]) << 8));
            // The magnitude of INT16_MIN, 32768, does not fit in int16_t; cast back it would turn
            // negative and lose to every other sample, so it counts as full scale.
            loudest = std::max<int16_t>(loudest, static_cast<int16_t>(s == INT16_MIN ? INT16_MAX : std::abs(s)));
        }
        EXPECT_LT(loudest, 32767) << name << " touches full scale";
        // Clips with a loudness target are judged by RMS, with some slack; the rest are normalised
        // to their peak, which must then sit almost exactly on the ceiling.
        if (clip.recipe.mastering.loudnessDb) {
            EXPECT_NEAR(gainToDb(rmsOf(clip.audio)), *clip.recipe.mastering.loudnessDb, 1.5) << name;
        } else {
            EXPECT_NEAR(gainToDb(peak), clip.recipe.mastering.ceilingDb, 0.02) << name;
        }
    }
}

TEST_F(ShippedClips, LoopsMeetThemselvesWithoutAClick) {
    for (const auto& [name, clip] : clips()) {
        if (!clip.recipe.isLoop()) continue;
        const LoopSeam seam = measureSeam(clip.audio);
        EXPECT_TRUE(seam.seamless()) << name << ": step " << seam.jump << " at the seam, typical " << seam.typical
                                     << ", near it " << seam.local;
    }
}

TEST_F(ShippedClips, OneShotsStartAndEndInSilence) {
    for (const auto& [name, clip] : clips()) {
        if (clip.recipe.isLoop()) continue;
        for (const auto& channel : clip.audio.channels) {
            // The start may reach a hundredth of full scale, but the end only a thousandth, about
            // 33 steps of the 16-bit range.
            EXPECT_LT(std::fabs(channel.front()), 0.01) << name;
            EXPECT_LT(std::fabs(channel.back()), 0.001) << name;
        }
    }
}

// The build rendered these in another process, maybe on other threads: same bytes.
TEST_F(ShippedClips, RenderingIsDeterministic) {
    // All renders are started before the first is waited for, so they overlap. Each task refers to
    // a recipe in the shared map, which stays in place until the suite is torn down.
    std::vector<std::pair<std::string, std::future<std::vector<std::uint8_t>>>> renders;
    for (const auto& [name, clip] : clips())
        renders.emplace_back(name, std::async(std::launch::async, [&recipe = clip.recipe] {
                                 return encodeWav(renderRecipe(recipe));
                             }));
    for (auto& [name, render] : renders) {
        // get() also rethrows whatever the render threw, which fails the test here.
        const std::vector<std::uint8_t> bytes = render.get();
        // A plain EXPECT_TRUE on the comparison, since EXPECT_EQ would print both files in full on
        // a mismatch.
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == clips().at(name).wav) << name;
    }
}

// Not a listening test, but it catches a part gone missing: music has bass, middle and
// treble, and its level moves with notes and beats.
TEST_F(ShippedClips, MusicSpreadsOverTheBandsAndMoves) {
    for (const auto& [name, clip] : clips()) {
        if (!isMusic(clip)) continue;
        const BandLevels bands = measureBands(clip.audio);
        EXPECT_GT(bands.lowDb, -12.0) << name << ": no bass";
        EXPECT_GT(bands.midDb, -12.0) << name << ": no middle";
        // Treble may lie 18 dB lower than the limit for bass and middle and still count as
        // present.
        EXPECT_GT(bands.highDb, -30.0) << name << ": no treble";
        EXPECT_GT(levelSpreadDb(clip.audio), 2.0) << name << ": a drone";
    }
}

}  // namespace
}  // namespace quillo::sound
