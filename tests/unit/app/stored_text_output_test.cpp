// Stored strings that are not valid UTF-8, or that hold line breaks, reach the two outputs
// that print every stored value: the sim dump and `quillo settings list`.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/commands.h"
#include "core/json.h"
#include "platform/store/settings_command.h"
#include "sim_harness.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class StoredTextOutputTest : public ::testing::Test {
protected:
    int settings(std::vector<std::string> args, std::string* output = nullptr) {
        args.insert(args.end(), {"--data-dir", data().string()});
        std::ostringstream out, err;
        const int code = runSettingsCommand(args, out, err, [](const std::string&) { return std::nullopt; });
        if (output) *output = out.str();
        EXPECT_EQ(err.str(), "");
        return code;
    }
    fs::path data() const { return sim.data(); }

    SimHarness sim{"stored-text-output"};
};

TEST_F(StoredTextOutputTest, BrokenUtf8AndLineBreaksAreShownEscaped) {
    ASSERT_EQ(settings({"set-string", "Greeting", "caf\xe9"}), 0);
    ASSERT_EQ(settings({"set-string", "Note", "two\nlines\tand a \\"}), 0);
    ASSERT_EQ(settings({"set-int", "Odd\xff" "Key", "4"}), 0);

    std::string listed;
    ASSERT_EQ(settings({"list"}, &listed), 0);
    EXPECT_EQ(listed, "Greeting\tcaf\\xE9\nNote\ttwo\\nlines\\tand a \\\\\nOdd\\xFFKey\t4\n");
    // `get` gives the value alone, byte for byte, for scripts.
    std::string got;
    ASSERT_EQ(settings({"get", "Greeting"}, &got), 0);
    EXPECT_EQ(got, "caf\xe9\n");

    // Every later sim on that folder still writes its dump.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        sim.useContent(std::string(QUILLO_TEST_FIXTURES) + "/sim");
        const Json dump = sim.run({"--scene", "0", "--seconds", "0.1"});
        EXPECT_EQ(dump["settings"]["Greeting"], "caf\\xE9");
        EXPECT_EQ(dump["settings"]["Note"], "two\nlines\tand a \\");
        EXPECT_EQ(dump["settings"]["Odd\\xFFKey"], 4);
    }
}

}  // namespace
}  // namespace quillo
