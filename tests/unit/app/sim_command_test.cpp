#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands.h"
#include "core/json.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class SimCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quillo-sim-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int sim(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.end(), {"--content", std::string(QUILLO_TEST_FIXTURES) + "/sim", "--data-dir",
                                 (dir / "data").string()});
        return runSimCommand(args, out, err);
    }
    Json readDump() {
        std::ifstream in(dir / "dump.json");
        return Json::parse(in);
    }
    const Json* object(const Json& dump, const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(SimCommandTest, RunsAScriptAndDumpsTheWorld) {
    std::string dump = (dir / "dump.json").string();
    ASSERT_EQ(sim({"--scene", "0", "--seconds", "1", "--script", std::string(QUILLO_TEST_FIXTURES) + "/sim/hide-button.json",
                   "--dump", dump}),
              kExitOk)
        << err.str();
    Json d = readDump();
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(d["scene"]["name"], "Start");
    EXPECT_EQ(d["scene"]["index"], 0);
    ASSERT_NE(object(d, "Panel/Button"), nullptr);
    EXPECT_EQ((*object(d, "Panel/Button"))["active"], false);
    EXPECT_EQ((*object(d, "Panel"))["active"], true);
    const Json& camera = (*object(d, "Main Camera"))["components"]["Camera"];
    EXPECT_EQ(camera["orthographicSize"], 6.0);
    EXPECT_EQ(camera["enabled"], false);
    // Script calls come in script-time order, after the scene load.
    std::vector<std::string> calls;
    for (auto& e : d["events"])
        if (e["kind"] == "script-call") calls.push_back(e["detail"]["path"]);
    EXPECT_EQ(d["events"][0]["kind"], "scene");
    EXPECT_EQ(calls, (std::vector<std::string>{"Main Camera", "Panel/Button", "Record", "Sound", "Record"}));
    // The record read its text at 0.6 s (fields changed), then reported the broken text at
    // 0.8 s: the record was reset and the log says so.
    const Json& level = (*object(d, "Record"))["components"]["Level"];
    EXPECT_EQ(level["scores"], Json::array());
    EXPECT_EQ(level["UnLocked"], true);
    bool dataError = false;
    for (auto& line : d["log"]) dataError |= line["level"] == "error" && line["text"] == "Data Error";
    EXPECT_TRUE(dataError);
    // The sound manager wrote its switches, and the call switched sound off in the store.
    EXPECT_EQ(d["settings"]["Sound"], 0);
    EXPECT_TRUE(d["settings"].contains("Music"));
}

TEST_F(SimCommandTest, ExitCodesTellBadArgumentsFromContentFaults) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{"--seconds", "1"}, kExitBadArguments, "--scene NAME|INDEX is required"},
        {{"--scene", "0", "--seconds", "soon"}, kExitBadArguments, "--seconds needs a number"},
        {{"--scene", "0", "--dt", "0"}, kExitBadArguments, "--dt needs a frame time"},
        {{"--scene", "0", "--size", "12"}, kExitBadArguments, "--size needs WIDTHxHEIGHT"},
        {{"--scene", "0", "--frobnicate"}, kExitBadArguments, "unexpected '--frobnicate'"},
        {{"--scene", "0", "--script", "/nonexistent/script.json"}, kExitBadArguments, "bad script"},
        {{"--scene", "Broken"}, kExitContentFault,
         "Broken.json: object 'Main Camera': field 'Camera.orthographicSize': expected a number"},
        {{"--scene", "Missing"}, kExitContentFault, "Missing.json: cannot open file"},
        {{"--scene", "Elsewhere"}, kExitContentFault, "Scene 'Elsewhere' is not in the build list"},
        {{"--scene", "7"}, kExitContentFault, "No scene at build index 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim(c.args), c.code) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    std::ofstream(dir / "bad-script.json") << R"([{"time": 1, "event": "teleport"}])";
    EXPECT_EQ(sim({"--scene", "0", "--script", (dir / "bad-script.json").string()}), kExitBadArguments);
    EXPECT_NE(err.str().find("unknown \"event\" \"teleport\""), std::string::npos) << err.str();
    std::ofstream(dir / "bad-since.json") << R"([{"time": 1, "event": "escape", "since": {"frame": 3}}])";
    EXPECT_EQ(sim({"--scene", "0", "--script", (dir / "bad-since.json").string()}), kExitBadArguments);
    EXPECT_NE(err.str().find("\"since\" is {\"scene\": NAME} or {\"active\": PATH}, not {\"frame\":3}"),
              std::string::npos)
        << err.str();
}

// A "since" event counts from its object's latest activation and waits for the events
// listed before it; one since the scene's load, listed after, follows at once.
TEST_F(SimCommandTest, SinceEventsCountFromTheirConditionAndKeepTheFileOrder) {
    std::ofstream(dir / "since.json") << R"([
      {"time": 0.3, "event": "call", "path": "Panel/Button", "operation": "SetActive", "args": [false]},
      {"time": 0.5, "event": "call", "path": "Panel/Button", "operation": "SetActive", "args": [true]},
      {"time": 0.25, "since": {"active": "Panel/Button"}, "event": "call", "path": "Panel", "operation": "SetActive", "args": [true]},
      {"time": 0.1, "since": {"scene": "Start"}, "event": "call", "path": "Main Camera", "operation": "SetActive", "args": [true]},
      {"time": 0.1, "since": {"scene": "Elsewhere"}, "event": "call", "path": "Record", "operation": "SetActive", "args": [true]}
    ])";
    std::string dump = (dir / "dump.json").string();
    ASSERT_EQ(sim({"--scene", "0", "--seconds", "2", "--script", (dir / "since.json").string(), "--dump", dump}), kExitOk)
        << err.str();
    std::vector<std::pair<std::string, double>> calls;
    const Json d = readDump();
    for (auto& e : d["events"])
        if (e["kind"] == "script-call") calls.emplace_back(e["detail"]["path"], e["time"].get<double>());
    ASSERT_EQ(calls.size(), 4u) << "the scene named last never loads";
    EXPECT_EQ(calls[2].first, "Panel");
    EXPECT_NEAR(calls[2].second, 0.5 + 0.25, 1.5 / 60) << "0.25 s after the button came back";
    EXPECT_EQ(calls[3].first, "Main Camera");
    EXPECT_NEAR(calls[3].second, calls[2].second, 1e-9) << "due long since, it waited for the one before";
}

TEST_F(SimCommandTest, TheExecutableAnswersHelpAndVersionAndRunsTheGameContent) {
    auto run = [](const std::string& command) {
        std::string text;
        FILE* p = popen(command.c_str(), "r");
        char buffer[256];
        while (p && fgets(buffer, sizeof buffer, p)) text += buffer;
        int status = p ? pclose(p) : -1;
        return std::make_pair(WEXITSTATUS(status), text);
    };
    std::string bin = QUILLO_BINARY;
    auto [helpCode, help] = run(bin + " --help");
    EXPECT_EQ(helpCode, 0);
    EXPECT_NE(help.find("quillo sim --scene"), std::string::npos);
    auto [versionCode, version] = run(bin + " --version");
    EXPECT_EQ(versionCode, 0);
    EXPECT_EQ(version.rfind("quillo ", 0), 0u);
    auto [unknownCode, unknown] = run(bin + " frobnicate 2>/dev/null");
    EXPECT_EQ(unknownCode, 2);
    auto [simCode, sim] = run(bin + " sim --scene 0 --seconds 0.5 --data-dir " + (dir / "game").string() + " 2>&1");
    EXPECT_EQ(simCode, 0) << sim;
}

}  // namespace
}  // namespace quillo
