// Runs `quillo sim` in this process, with the arguments a player's command line would give,
// in a scratch folder of its own (data folder and dump), and reads the dump back: the one
// way tests run a sim and look at what it left.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/commands.h"
#include "core/json.h"

namespace quillo {

class SimHarness {
public:
    // `label` names the scratch folder, so that tests running at once never share one.
    explicit SimHarness(const std::string& label)
        : dir_(std::filesystem::temp_directory_path() / ("quillo-" + label + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~SimHarness() { std::filesystem::remove_all(dir_); }
    SimHarness(const SimHarness&) = delete;

    // Every run takes this content folder (none: the game's own content).
    void useContent(std::filesystem::path content) { content_ = std::move(content); }

    // Runs with `args` and the harness's --content, --data-dir and --dump; returns the exit
    // code, with what was printed in out() and err().
    int attempt(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        std::filesystem::remove(dumpFile());
        if (!content_.empty()) args.insert(args.end(), {"--content", content_.string()});
        args.insert(args.end(), {"--data-dir", data().string(), "--dump", dumpFile().string()});
        return runSimCommand(args, out_, err_);
    }
    // The same with `script` (a list of timed events) written to the scratch folder as --script.
    int attempt(std::vector<std::string> args, const Json& script) {
        const std::filesystem::path file = dir_ / ("script" + std::to_string(++scripts_) + ".json");
        std::ofstream(file) << script.dump();
        args.insert(args.end(), {"--script", file.string()});
        return attempt(std::move(args));
    }
    // A run that must succeed; its dump (an empty object, the test failed, when it did not).
    Json run(std::vector<std::string> args) {
        const int code = attempt(std::move(args));
        EXPECT_EQ(code, kExitOk) << err_.str();
        return dump();
    }
    Json run(std::vector<std::string> args, const Json& script) {
        const int code = attempt(std::move(args), script);
        EXPECT_EQ(code, kExitOk) << err_.str();
        return dump();
    }
    // The last run's dump; a missing or broken one fails the test and reads as {}.
    Json dump() const {
        std::ifstream in(dumpFile());
        if (!in) {
            ADD_FAILURE() << "no dump at " << dumpFile();
            return Json::object();
        }
        Json parsed = Json::parse(in, nullptr, false);
        if (parsed.is_discarded()) {
            ADD_FAILURE() << "the dump at " << dumpFile() << " is not JSON";
            return Json::object();
        }
        return parsed;
    }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path dumpFile() const { return dir_ / "dump.json"; }
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::filesystem::path dir_;
    std::filesystem::path content_;
    std::ostringstream out_, err_;
    int scripts_ = 0;
};

// Readers of a dump.
namespace dump {

// The first object at `path`, or null.
inline const Json* find(const Json& dump, std::string_view path) {
    if (!dump.contains("objects")) return nullptr;
    for (const Json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}
// The object at `path`; a missing one fails the test and reads as {}.
inline const Json& object(const Json& dump, std::string_view path) {
    static const Json missing = Json::object();
    if (const Json* o = find(dump, path)) return *o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return missing;
}
// Whether a log line contains `text`.
inline bool logged(const Json& dump, std::string_view text) {
    if (!dump.contains("log")) return false;
    for (const Json& e : dump["log"])
        if (e["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

}  // namespace dump
}  // namespace quillo
