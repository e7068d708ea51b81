/*
 * Tests the sim command from its arguments to its exit code, messages and JSON dump. Most tests go
 * through the harness, which runs the command in this process on a small fixture content folder
 * and reads back the dump. The last one starts the built executable through a shell instead, to
 * cover what only the real program shows: help, version, an unknown command and a run without the
 * fixture content.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"
#include "core/json.h"
#include "sim_harness.h"

namespace quillo {
namespace {

class SimCommandTest : public ::testing::Test {
protected:
    // Runs through the harness use this folder, so scene indexes and names in the tests refer to
    // the fixture's build list, not the game's.
    void SetUp() override { harness.useContent(std::string(QUILLO_TEST_FIXTURES) + "/sim"); }

    int sim(std::vector<std::string> args) { return harness.attempt(std::move(args)); }
    // Gives null for a path not in the dump, so check the result before dereferencing it.
    const Json* object(const Json& dump, const std::string& path) { return dump::find(dump, path); }
    std::string err() const { return harness.err(); }

    SimHarness harness{"sim-command"};
};

TEST_F(SimCommandTest, RunsAScriptAndDumpsTheWorld) {
    const std::string script = std::string(QUILLO_TEST_FIXTURES) + "/sim/hide-button.json";
    // Without exit code kExitOk there may be no dump to read, so the test stops here and shows the
    // printed errors.
    ASSERT_EQ(sim({"--scene", "0", "--seconds", "1", "--script", script}), kExitOk) << err();
    Json d = harness.dump();
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(d["scene"]["name"], "Start");
    EXPECT_EQ(d["scene"]["index"], 0);
    ASSERT_NE(object(d, "Panel/Button"), nullptr);
    EXPECT_EQ((*object(d, "Panel/Button"))["active"], false);
    // Hiding the button must leave its parent active.
    EXPECT_EQ((*object(d, "Panel"))["active"], true);
    const Json& camera = (*object(d, "Main Camera"))["components"]["Camera"];
    EXPECT_EQ(camera["orthographicSize"], 6.0);
    EXPECT_EQ(camera["enabled"], false);
    // Script calls come in script-time order, after the scene load.
    std::vector<std::string> calls;
    // The event list mixes kinds, so only script calls are kept, in the order they were logged.
    for (auto& e : d["events"])
        if (e["kind"] == "script-call") calls.push_back(e["detail"]["path"]);
    EXPECT_EQ(d["events"][0]["kind"], "scene");
    EXPECT_EQ(calls, (std::vector<std::string>{"Main Camera", "Panel/Button", "Record", "Sound", "Record"}));
    // The record read its text at 0.6 s (fields changed), then reported the broken text at
    // 0.8 s: the record was reset and the log says so.
    const Json& level = (*object(d, "Record"))["components"]["Level"];
    EXPECT_EQ(level["scores"], Json::array());
    EXPECT_EQ(level["UnLocked"], true);
    // The error may stand anywhere in the log, so the lines are scanned for one with both this
    // level and this exact text.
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
    // Rows with a malformed command line or an unreadable script expect the bad-arguments code;
    // rows whose arguments parse but whose scene cannot be loaded expect the content-fault code.
    // "Missing" fails on opening its file, whereas "Elsewhere" is refused for not being in the
    // build list.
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
        // Only a part of the message is compared, so the text around it may change freely.
        EXPECT_NE(err().find(c.message), std::string::npos) << err();
    }
    // A script that is valid JSON but holds an unknown event or a malformed condition also counts
    // as bad arguments, not as a content fault.
    const Json teleport = Json::parse(R"([{"time": 1, "event": "teleport"}])");
    EXPECT_EQ(harness.attempt({"--scene", "0"}, teleport), kExitBadArguments);
    EXPECT_NE(err().find("unknown \"event\" \"teleport\""), std::string::npos) << err();
    const Json badSince = Json::parse(R"([{"time": 1, "event": "escape", "since": {"frame": 3}}])");
    EXPECT_EQ(harness.attempt({"--scene", "0"}, badSince), kExitBadArguments);
    EXPECT_NE(err().find("\"since\" is {\"scene\": NAME} or {\"active\": PATH}, not {\"frame\":3}"), std::string::npos)
        << err();
}

// A "since" event counts from its object's latest activation and waits for the events
// listed before it; one since the scene's load, listed after, follows at once.
TEST_F(SimCommandTest, SinceEventsCountFromTheirConditionAndKeepTheFileOrder) {
    // The button comes back at 0.5 s, so the third event is due at 0.5 + 0.25 = 0.75 s. The fourth
    // is due 0.1 s after the load but is listed later, so it also runs at 0.75 s. The fifth waits
    // for a scene that is never loaded.
    const Json script = Json::parse(R"([
      {"time": 0.3, "event": "call", "path": "Panel/Button", "operation": "SetActive", "args": [false]},
      {"time": 0.5, "event": "call", "path": "Panel/Button", "operation": "SetActive", "args": [true]},
      {"time": 0.25, "since": {"active": "Panel/Button"}, "event": "call", "path": "Panel", "operation": "SetActive", "args": [true]},
      {"time": 0.1, "since": {"scene": "Start"}, "event": "call", "path": "Main Camera", "operation": "SetActive", "args": [true]},
      {"time": 0.1, "since": {"scene": "Elsewhere"}, "event": "call", "path": "Record", "operation": "SetActive", "args": [true]}
    ])");
    const Json d = harness.run({"--scene", "0", "--seconds", "2"}, script);
    std::vector<std::pair<std::string, double>> calls;
    for (auto& e : d["events"])
        if (e["kind"] == "script-call") calls.emplace_back(e["detail"]["path"], e["time"].get<double>());
    // Must stop the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(calls.size(), 4u) << "the scene named last never loads";
    EXPECT_EQ(calls[2].first, "Panel");
    // The tolerance of 1.5/60 s is 0.025 s, one and a half frames at 60 per second, because events
    // fall on frames.
    EXPECT_NEAR(calls[2].second, 0.5 + 0.25, 1.5 / 60) << "0.25 s after the button came back";
    EXPECT_EQ(calls[3].first, "Main Camera");
    // So tight a tolerance means both calls must carry the same time, not merely neighbouring
    // frames.
    EXPECT_NEAR(calls[3].second, calls[2].second, 1e-9) << "due long since, it waited for the one before";
}

TEST_F(SimCommandTest, TheExecutableAnswersHelpAndVersionAndRunsTheGameContent) {
    // Runs a shell command and returns its exit code with its standard output. If the pipe cannot
    // be opened the status is -1, which does not read as exit code 0 or 2, so the checks below
    // fail.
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
    // rfind from position 0 matches only at the start, so the output must begin with the program's
    // name.
    EXPECT_EQ(version.rfind("quillo ", 0), 0u);
    auto [unknownCode, unknown] = run(bin + " frobnicate 2>/dev/null");
    EXPECT_EQ(unknownCode, 2);
    // Lies inside the harness's scratch folder, so the child's saved data goes away with it.
    const std::string data = (harness.dir() / "game").string();
    // Error output is merged in so that a failed run shows its reason in the test message.
    auto [simCode, sim] = run(bin + " sim --scene 0 --seconds 0.5 --data-dir " + data + " 2>&1");
    EXPECT_EQ(simCode, 0) << sim;
}

}  // namespace
}  // namespace quillo
