// `quillo bake --check` on a small content folder: a scene that shows something without a
// screen fit, a fit that names no camera or root, a keyed label and a placeholder-filled
// label without shaping are refused, each fault naming file, object and field; a scene that
// has all of it passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/commands.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The fit below finds this object by its path, so it has to sit at the top level of the scene,
// where scene() puts it.
const char* kCamera = R"({"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 4.8}]})";
const char* kFit = R"({"type": "ScreenResolutionController", "Mode": "FixedWidth", "mainCamera": "/Main Camera"})";

// Both arguments are pasted into the JSON as they are. rootComponents follows the UiRoot entry
// directly, so a value that is not empty must begin with a comma; children is the inside of a
// list, its objects joined by commas.
std::string scene(const std::string& rootComponents, const std::string& children) {
    return std::string(R"({"objects": [)") + kCamera + R"(, {"name": "UI", "components": [{"type": "UiRoot"})" +
           rootComponents + R"(], "children": [)" + children + "]}]}";
}

// All the scenes are baked in one run and the error text is then searched for each, so a fault in
// one scene must not keep the later ones from being reported.
TEST(DisplayContentRules, BakeCheckRefusesUnfittedScenesAndUnshapedLocalisedLabels) {
    // The process id keeps test runs going on at the same time apart, and the removal below clears
    // what an earlier run with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("quillo-display-rules-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    const std::string shaped = R"({"name": "Title", "components": [{"type": "UiLabel", "key": "menu.play"}, {"type": "FixLabelText"}]})";
    const std::string filled = R"({"name": "Count", "components": [{"type": "UiLabel"}, {"type": "FixLabelText"},
        {"type": "PlaceholderLabel", "target": "UI/Count", "key": "hint.body", "placeholder": "count"}]})";
    struct Case {
        const char* name;
        std::string text;
        const char* fault;  // nullptr: passes
    };
    // Each refused scene lacks one thing that Good has. Plain has no fit either but passes, since
    // it shows nothing. In UnshapedFilled the key belongs to the PlaceholderLabel, so the fault
    // names the whole UiLabel and not its key field.
    const Case cases[] = {
        {"Good", scene(std::string(", ") + kFit, shaped + ", " + filled), nullptr},
        {"Plain", R"({"objects": [{"name": "Data", "components": [{"type": "Level"}]}]})", nullptr},
        {"NoFit", scene("", shaped), "NoFit.json: object 'UI': field 'ScreenResolutionController'"},
        {"NoCamera", scene(R"(, {"type": "ScreenResolutionController"})", shaped),
         "NoCamera.json: object 'UI': field 'ScreenResolutionController.mainCamera'"},
        {"Unshaped", scene(std::string(", ") + kFit, R"({"name": "Title", "components": [{"type": "UiLabel", "key": "menu.play"}]})"),
         "Unshaped.json: object 'UI/Title': field 'UiLabel.key'"},
        {"UnshapedFilled",
         scene(std::string(", ") + kFit, R"({"name": "Count", "components": [{"type": "UiLabel"},
             {"type": "PlaceholderLabel", "target": "UI/Count", "key": "hint.body", "placeholder": "count"}]})"),
         "UnshapedFilled.json: object 'UI/Count': field 'UiLabel'"},
    };
    std::string list;
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the bake reads it.
        std::ofstream(content / "scenes" / (std::string(c.name) + ".json")) << c.text;
        list += std::string(list.empty() ? "" : ", ") + "\"" + c.name + "\"";
    }
    std::ofstream(content / "build.json") << "{\"scenes\": [" << list << "]}";
    std::ofstream(content / "project.json") << R"({"layers": ["Default"]})";

    std::ostringstream out, err;
    // One exit code covers the whole run, so it cannot tell which scenes passed; the loop below
    // settles that from the error text.
    EXPECT_EQ(runBakeCommand({"--check", "--content", content.string(), "--out", (dir / "out").string()}, out, err),
              kExitContentFault);
    const std::string errors = err.str();
    for (const Case& c : cases) {
        if (c.fault) {
            EXPECT_NE(errors.find(c.fault), std::string::npos) << c.name << ":\n" << errors;
        } else {
            // A passing scene must not be named at all, whatever the fault might be.
            EXPECT_EQ(errors.find(std::string(c.name) + ".json"), std::string::npos) << c.name << ":\n" << errors;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillo
