/*
 * Measures how hard levels are by playing them without a person. measureDifficulty bakes the
 * levels into a scratch folder, lists the runs as jobs, has runAll carry them out, and folds the
 * outcomes into one row per level for difficultyReport. The outcome list runs parallel to the job
 * list, and a job's index is what a forked worker sends back through its pipe, so results may
 * arrive in any order. A run is driven by the level's hint, by nothing at all, or by a script from
 * randomPlayerScript.
 */
#include "app/difficulty.h"

#include <cstdio>
#include <iterator>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/level_run.h"
#include "app/scene_bake.h"
#include "app/session.h"

namespace quillo {

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;
// Job::index of a Hint job picks from this array and also the slot of hintFinishes, so the two
// must keep the same length and order.
const double kHintFrameTimes[3] = {1.0 / 30, 1.0 / 60, 1.0 / 120};
// Hint runs last this long whatever DifficultyOptions::seconds says; that option governs only the
// other two kinds.
constexpr double kHintSeconds = 40;

struct Job {
    // An index into the `levels` of the options handed to runJob, so the jobs and those options
    // must come from the same list.
    size_t level;
    enum Kind { Hint, Untouched, Player } kind;
    int index;  // frame rate (Hint) or player number
};

struct Outcome {
    bool finished = false;
    int batteries = 0;
    double time = -1;
};

// Reads the first run of digits: "Level12" gives 12, and "World2Level5" would give 2. A name
// without digits gives 0, which runJob treats as having no number.
int levelNumberOf(const std::string& scene) {
    size_t digits = scene.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::atoi(scene.c_str() + digits);
}

Outcome runJob(const Job& job, const DifficultyOptions& o, const fs::path& scratch, const fs::path& baked) {
    LevelRunOptions run;
    run.contentDir = o.contentDir;
    run.assetsDir = o.assetsDir;
    run.builtDir = baked;
    run.levelFiles = o.levelFiles;
    // The process id keeps workers that run at the same time out of each other's data folder.
    // Within one process the folder is reused, so it is wiped before each run; otherwise what one
    // run saved could change the next.
    run.dataDir = scratch / ("data-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(run.dataDir, ec);
    run.scene = o.levels[job.level];
    run.seconds = o.seconds;
    if (job.kind == Job::Hint) {
        run.hint = true;
        run.dt = kHintFrameTimes[job.index];
        run.seconds = kHintSeconds;
    } else if (job.kind == Job::Player) {
        // By the level's own number, so that a level meets the same players whichever other
        // levels are measured with it (one file while authoring, or all of them in the test).
        int number = levelNumberOf(o.levels[job.level]);
        // The large factor keeps the seeds of different levels apart: level 12 with player 5 gets
        // 12000036 + 5 = 12000041. A level without a number falls back to its place in the list,
        // so its players do depend on which levels are measured with it.
        uint64_t key = number > 0 ? static_cast<uint64_t>(number) : job.level + 1;
        uint64_t seed = 1000003ull * key + static_cast<uint64_t>(job.index);
        run.seed = seed;
        run.script = randomPlayerScript(seed, o.seconds, kScreenWidth, kScreenHeight);
    }
    LevelRunResult r = runLevel(run);
    return {r.finished, r.batteries, r.finishTime};
}

// Runs every job, spread over `jobs` processes; each child reports "index finished batteries time".
std::vector<Outcome> runAll(const std::vector<Job>& list, const DifficultyOptions& o, const fs::path& scratch,
                            const fs::path& baked) {
    std::vector<Outcome> out(list.size());
    // Never more workers than jobs, and at least one. An empty list therefore gives one worker,
    // whose loop below does nothing and returns an empty result.
    int workers = std::max(1, std::min<int>(o.jobs, static_cast<int>(list.size())));
    if (workers == 1) {
        for (size_t i = 0; i < list.size(); ++i) out[i] = runJob(list[i], o, scratch, baked);
        return out;
    }
    std::vector<std::pair<pid_t, int>> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        // A failed pipe or fork only stops more workers from starting. The jobs they would have
        // taken stay unmarked in `done` and are run at the end.
        if (::pipe(fds) != 0) break;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            FILE* report = ::fdopen(fds[1], "w");
            // Jobs are dealt out in turn: of 4 workers, worker 1 takes jobs 1, 5, 9 and so on.
            // Which jobs a worker takes follows from its number alone, so nothing needs to be sent
            // to it.
            for (size_t i = static_cast<size_t>(w); i < list.size(); i += static_cast<size_t>(workers)) {
                Outcome r = runJob(list[i], o, scratch, baked);
                std::fprintf(report, "%zu %d %d %.4f\n", i, r.finished ? 1 : 0, r.batteries, r.time);
                // Flushed after every job, so that outcomes already reported still reach the
                // parent if a later job ends this worker early.
                std::fflush(report);
            }
            std::fclose(report);
            ::_exit(0);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        children.push_back({pid, fds[0]});
    }
    std::vector<bool> done(list.size(), false);
    // The pipes are read one after the other. A worker whose pipe is full merely waits for its
    // turn, as no worker depends on another. Reading ends when the worker exits, because the
    // parent has closed its own copy of the write end before forking again.
    for (auto& [pid, fd] : children) {
        FILE* in = ::fdopen(fd, "r");
        size_t i;
        int finished, batteries;
        double time;
        while (in && std::fscanf(in, "%zu %d %d %lf", &i, &finished, &batteries, &time) == 4)
            if (i < list.size()) {
                out[i] = {finished != 0, batteries, time};
                done[i] = true;
            }
        if (in) std::fclose(in);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    for (size_t i = 0; i < list.size(); ++i)  // a worker that could not start or died: run here
        if (!done[i]) out[i] = runJob(list[i], o, scratch, baked);
    return out;
}

}  // namespace

namespace {

// The share of random players a level may let through, by the last level of each band: the
// first levels teach one gesture, from level 10 on chance finishes at most 1 try in 12, and
// the last levels half that.
struct ShareBand {
    int lastLevel;
    double share;
};
constexpr ShareBand kShareBands[] = {{3, 0.5}, {9, 0.25}, {21, 1.0 / 12}, {36, 1.0 / 24}};

}  // namespace

// Takes the first band whose last level is not below the number, so the bands must stay in rising
// order. Level 9 gets 0.25 and level 10 gets 1/12. Numbers past the last band keep its share, and
// 0, a name without digits, falls into the first band.
double allowedRandomShare(int levelNumber) {
    for (const ShareBand& band : kShareBands)
        if (levelNumber <= band.lastLevel) return band.share;
    return kShareBands[std::size(kShareBands) - 1].share;
}

// Every choice is drawn from one generator in a fixed order, so a seed repeats its script. Adding,
// removing or moving a draw changes all that follow, and with them the players each level is
// measured against.
Json randomPlayerScript(uint64_t seed, double seconds, int width, int height) {
    std::mt19937_64 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    Json events = Json::array();
    auto at = [&](double t, const char* kind, double x, double y) {
        events.push_back({{"time", t}, {"event", kind}, {"screen", {std::round(x), std::round(y)}}});
    };
    // the play band: the header and footer bars (pause, hint) are left alone
    const double top = 0.1 * height, bottom = 0.9 * height;
    double t = uniform(0.8, 2.0);
    // Starting no gesture in the last second leaves room for the longest one, 0.62 s, to be
    // released before the run ends.
    while (t < seconds - 1) {
        double x = uniform(0, width), y = uniform(top, bottom);
        // About two gestures in five are taps, held for 0.08 s; the others are swipes.
        if (uniform(0, 1) < 0.4) {
            at(t, "pointer-down", x, y);
            at(t + 0.08, "pointer-up", x, y);
            t += 0.08;
        } else {
            double angle = uniform(0, 2 * M_PI), length = uniform(60, 400), duration = uniform(0.15, 0.6);
            // The end point is held inside the screen and the play band, so a swipe near an edge
            // comes out shorter than `length`. On a 540 x 960 screen x stays within 0 to 539 and y
            // within 96 to 864.
            double ex = std::clamp(x + length * std::cos(angle), 0.0, double(width - 1));
            double ey = std::clamp(y + length * std::sin(angle), top, bottom);
            at(t, "pointer-down", x, y);
            // About 30 moves per second: a swipe of 0.5 s has 15. The last move has f = 1 and so
            // lies on the end point, where the release follows 0.02 s later.
            int steps = std::max(2, static_cast<int>(duration * 30));
            for (int s = 1; s <= steps; ++s) {
                double f = double(s) / steps;
                at(t + duration * f, "pointer-move", x + (ex - x) * f, y + (ey - y) * f);
            }
            at(t + duration + 0.02, "pointer-up", ex, ey);
            t += duration + 0.02;
        }
        t += uniform(0.3, 2.5);
    }
    return events;
}

std::vector<LevelDifficulty> measureDifficulty(const DifficultyOptions& o, std::vector<ContentFault>& faults) {
    fs::path scratch = fs::temp_directory_path() / ("quillo-difficulty-" + std::to_string(::getpid()));
    fs::path baked = scratch / "baked";
    std::vector<std::string> usable;
    for (const std::string& level : o.levels) {
        SessionOptions so;
        so.contentDir = o.contentDir;
        so.assetsDir = o.assetsDir;
        so.dataDir = (scratch / "bake-data").string();
        so.echoLog = false;
        // A level counts as usable only if neither opening its session nor baking it added a
        // fault, even when the bake itself reports success.
        size_t before = faults.size();
        auto session = Session::open(so, faults);
        if (!session) return {};
        for (auto& [name, file] : o.levelFiles) session->content->useLevelFile(name, file);
        if (bakeLevelInto(*session, level, baked, faults) && faults.size() == before) usable.push_back(level);
    }
    // Job::level counts within `usable`, so the options passed on must carry that shorter list.
    // With the original list, a level left out would shift every later job onto the wrong level.
    DifficultyOptions kept = o;
    kept.levels = usable;
    std::vector<Job> jobs;
    for (size_t l = 0; l < usable.size(); ++l) {
        for (int f = 0; f < 3; ++f) jobs.push_back({l, Job::Hint, f});
        jobs.push_back({l, Job::Untouched, 0});
        for (int p = 0; p < o.players; ++p) jobs.push_back({l, Job::Player, p});
    }
    std::vector<Outcome> outcomes = runAll(jobs, kept, scratch, baked);
    std::vector<LevelDifficulty> result(usable.size());
    for (size_t l = 0; l < usable.size(); ++l) {
        result[l].level = usable[l];
        result[l].number = levelNumberOf(usable[l]);
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        LevelDifficulty& d = result[jobs[i].level];
        const Outcome& r = outcomes[i];
        switch (jobs[i].kind) {
            case Job::Hint:
                d.hintFinishes[jobs[i].index] = r.finished;
                // Only the 60 fps run, index 1, supplies the batteries and the time; the other two
                // rates tell only whether the hint finishes.
                if (jobs[i].index == 1) {
                    d.hintBatteries = r.batteries;
                    d.hintTime = r.finished ? r.time : -1;
                }
                break;
            case Job::Untouched: d.untouchedFinishes = r.finished; break;
            case Job::Player:
                ++d.players;
                d.playersFinished += r.finished ? 1 : 0;
                break;
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return result;
}

std::string difficultyReport(const std::vector<LevelDifficulty>& levels) {
    std::ostringstream out;
    char line[200];
    std::snprintf(line, sizeof line, "%-8s %-18s %-10s %-10s %-10s %s\n", "level", "hint 30/60/120fps", "batteries",
                  "hint time", "untouched", "random players finishing (allowed)");
    out << line;
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    for (auto& d : levels) {
        char hint[32], time[16], share[64];
        std::snprintf(hint, sizeof hint, "%s/%s/%s", yes(d.hintFinishes[0]), yes(d.hintFinishes[1]), yes(d.hintFinishes[2]));
        if (d.hintTime >= 0) std::snprintf(time, sizeof time, "%.1f s", d.hintTime);
        else std::snprintf(time, sizeof time, "-");
        // Measured share first, allowed share in brackets: 4 of 40 players on level 12 prints
        // "4/40 = 10% (8%)".
        std::snprintf(share, sizeof share, "%d/%d = %.0f%% (%.0f%%)", d.playersFinished, d.players, 100 * d.randomShare(),
                      100 * allowedRandomShare(d.number));
        std::snprintf(line, sizeof line, "%-8s %-18s %-10d %-10s %-10s %s\n", d.level.c_str(), hint, d.hintBatteries, time,
                      d.untouchedFinishes ? "finishes" : "stays", share);
        out << line;
    }
    return out.str();
}

}  // namespace quillo
