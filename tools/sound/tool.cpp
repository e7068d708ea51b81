/*
 * Turns recipe files into WAV files, or with --check only proves that they can be. The arguments
 * are parsed first, then all recipes are read, then rendered to memory on a few threads, and files
 * are written last. A fault in any recipe stops the run before the first write, so the output
 * folder is not left with part of a faulty set. Faults are gathered and reported together, and the
 * return code tells bad arguments, a recipe fault and a failed write apart.
 */
#include "sound/tool.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "sound/analysis.h"
#include "sound/dsp.h"
#include "sound/fields.h"
#include "sound/master.h"
#include "sound/recipe_reader.h"
#include "sound/render.h"
#include "sound/wav.h"

namespace quillo::sound {

namespace {

constexpr const char* kUsage =
    "usage: quillo-sound --out DIR [--stats] RECIPE.json...\n"
    "       quillo-sound --check RECIPE.json...\n";

// Once parseArguments has returned it, exactly one of outDir and check is set and there is at
// least one recipe.
struct Options {
    std::optional<std::string> outDir;
    bool check = false;
    bool stats = false;
    std::vector<std::string> recipes;
};

std::optional<Options> parseArguments(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--out") {
            if (i + 1 >= args.size()) {
                err << "quillo-sound: --out needs a folder\n" << kUsage;
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like and skips it in the loop, so "--out
            // --stats" names a folder called --stats.
            options.outDir = args[++i];
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg.rfind("--", 0) == 0) {
            err << "quillo-sound: unknown option " << arg << "\n" << kUsage;
            return std::nullopt;
        } else {
            options.recipes.push_back(arg);
        }
    }
    // Equal means both modes were asked for or neither was; either way the usage is shown.
    if (options.recipes.empty() || options.check == options.outDir.has_value()) {
        err << kUsage;
        return std::nullopt;
    }
    return options;
}

std::string statsLine(const std::string& name, const Audio& audio, bool loop) {
    const BandLevels bands = measureBands(audio);
    char line[256];
    // snprintf stops at the size of the buffer, so a very long clip name shortens the line instead
    // of overrunning it.
    std::snprintf(line, sizeof line,
                  "%-8s %-6s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  low %6.1f  mid %6.1f  high %6.1f dB  "
                  "spread %4.1f dB",
                  name.c_str(), audio.channelCount() == 2 ? "stereo" : "mono", audio.seconds(),
                  gainToDb(peakOf(audio)), gainToDb(rmsOf(audio)), bands.lowDb, bands.midDb, bands.highDb,
                  levelSpreadDb(audio));
    // Copied out before the same buffer is filled again with the seam figures.
    std::string text = line;
    if (loop) {
        const LoopSeam seam = measureSeam(audio);
        std::snprintf(line, sizeof line, "  seam %.4f (typical %.4f)", seam.jump, seam.typical);
        text += line;
    }
    return text;
}

// Either error is set or bytes holds the finished file. A recipe that could not be read leaves its
// entry blank, with no error of its own, as that fault has already been reported.
struct RenderedClip {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string stats;
    std::string error;
};

RenderedClip renderOne(const Recipe& recipe, bool stats) {
    RenderedClip clip;
    clip.name = recipe.name;
    try {
        const Audio audio = renderRecipe(recipe);
        checkLength(recipe, audio);
        if (stats) clip.stats = statsLine(recipe.name, audio, recipe.isLoop());
        clip.bytes = encodeWav(audio);
    } catch (const RecipeError& e) {
        // Kept as text, because an exception leaving a worker thread would end the whole program.
        clip.error = e.what();
    }
    return clip;
}

// Each clip is rendered on its own from its own seeds, so the threads change nothing in
// the bytes, only the waiting.
std::vector<RenderedClip> renderAll(const std::vector<std::optional<Recipe>>& recipes, bool stats) {
    // Sized in advance, so each worker fills just its own slots without a lock, and the results
    // keep the order of the command line however the threads finish.
    std::vector<RenderedClip> clips(recipes.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to one worker, and a thread that gets a short clip
        // simply comes back sooner for the next.
        for (std::size_t i = next++; i < recipes.size(); i = next++)
            if (recipes[i]) clips[i] = renderOne(*recipes[i], stats);
    };
    constexpr unsigned kMostThreads = 4;  // the build machine is shared
    // hardware_concurrency may return 0 when it does not know, and the recipe list could be the
    // smallest number; the outer max keeps at least one worker. Three recipes on eight cores give
    // three.
    const unsigned count = std::max(1u, std::min({kMostThreads, std::thread::hardware_concurrency(),
                                                  static_cast<unsigned>(recipes.size())}));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too; with a count of 1 no thread is created.
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return clips;
}

}  // namespace

int runSoundTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto options = parseArguments(args, err);
    if (!options) return kBadArguments;

    // Read every recipe first (cheap, and faults show at once), then render them side by side.
    std::vector<std::optional<Recipe>> recipes;
    std::map<std::string, std::string> seen;  // clip name to the file that made it
    bool faulty = false;
    for (const std::string& path : options->recipes) {
        try {
            Recipe recipe = loadRecipe(path);
            if (const auto other = seen.find(recipe.name); other != seen.end())
                throw RecipeError(path, "", "clip \"" + recipe.name + "\" is also made by " + other->second);
            seen[recipe.name] = path;
            recipes.emplace_back(std::move(recipe));
        } catch (const RecipeError& e) {
            err << "quillo-sound: " << e.what() << "\n";
            // An empty slot that renderAll skips, so the remaining recipes are still rendered and
            // their faults appear in the same run.
            recipes.emplace_back(std::nullopt);
            faulty = true;
        }
    }
    std::vector<RenderedClip> clips = renderAll(recipes, options->stats);
    for (const RenderedClip& clip : clips) {
        if (!clip.error.empty()) {
            err << "quillo-sound: " << clip.error << "\n";
            faulty = true;
        } else if (options->stats && !clip.stats.empty()) {
            out << clip.stats << "\n";
        }
    }
    if (faulty) {
        err << "quillo-sound: nothing written\n";
        return kRecipeFault;
    }
    // By now the recipes have been rendered, measured against their bounds and encoded, so --check
    // finds the same recipe faults as a real build.
    if (options->check) return kDone;

    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(*options->outDir, error);
    if (error) {
        err << "quillo-sound: cannot create " << *options->outDir << ": " << error.message() << "\n";
        return kWriteFailed;
    }
    // A failed write ends the run at once; clips written before it stay in the folder.
    for (const RenderedClip& clip : clips) {
        const std::string target = (std::filesystem::path(*options->outDir) / (clip.name + ".wav")).string();
        const std::string failure = writeFileAtomically(target, clip.bytes);
        if (!failure.empty()) {
            err << "quillo-sound: " << failure << "\n";
            return kWriteFailed;
        }
    }
    return kDone;
}

}  // namespace quillo::sound
