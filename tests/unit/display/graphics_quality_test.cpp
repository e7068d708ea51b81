/*
 * Drives the quality controller and its slider handler through whole scenes in a headless world.
 * Creating the controller redirects its reference atlases to high-definition twins, and the slider
 * stores a rounded step number while the redirection stays in place. What a test needs in place
 * beforehand goes between open(), which builds the atlas registry and the store, and load(), which
 * runs the creation hooks. The active controller is a static that outlives each world, so tests in
 * one process share it.
 */
#include <gtest/gtest.h>

#include "core/callback_entry.h"
#include "display/authoring_environment.h"
#include "display/graphics_quality_control_handler.h"
#include "display/graphics_quality_controller.h"
#include "display_world.h"

namespace quillo::testing {
namespace {

// The three names cover three outcomes: Menu has a usable twin, while Plain and Cracked end up
// without a replacement.
const char* kController = R"([{"name": "Quality", "components": [
    {"type": "GraphicsQualityController", "ReferenceAtlas": ["Menu", "Plain", "Cracked"]}]}])";

// The replacement's name, or "-" for none.
std::string replacementOf(AtlasRegistry& atlases, const std::string& reference) {
    const Atlas* r = atlases.replacement(reference);
    return r ? r->name : "-";
}

TEST(GraphicsQuality, CreationRedirectsEachReferenceAtlasToItsHighDefinitionTwin) {
    struct Case {
        const char* label;
        const char* menuBefore;  // the replacement Menu has before the controller: "" none
        bool expectLoad;         // whether HD/Menu_HD is read from disk
    };
    const Case cases[] = {
        {"no replacement: loaded from HD/Menu_HD", "", true},
        {"already the HD twin: nothing loaded, it stays", "Menu_HD", false},
        {"another replacement: redirected to HD/Menu_HD", "Menu_SD", true},
    };
    for (const Case& c : cases) {
        // The index of the case goes into the label, so each world gets a content folder of its
        // own: gq0, gq1, gq2.
        DisplayWorld d(std::string("gq") + std::to_string(&c - cases));
        d.open(kController);
        const Atlas* before = nullptr;
        if (*c.menuBefore) {
            Atlas a;
            a.name = c.menuBefore;
            a.scale = 2;
            a.sprites["button"] = SpriteFrame{"button", 0, 0, 8, 8, {0.5f, 0.5f}};
            // The pointer returned by add() is kept because the check below compares identity, not
            // names: a twin read from the file would also be called Menu_HD.
            before = d.atlases().add(a);
            d.atlases().setReplacement("Menu", before);
        }
        d.load();
        const Atlas* now = d.atlases().replacement("Menu");
        ASSERT_NE(now, nullptr) << c.label;
        EXPECT_EQ(now->name, "Menu_HD") << c.label;
        // A twin added by hand is not the file's atlas, so keeping it proves nothing was read.
        if (c.expectLoad) EXPECT_EQ(now, d.atlases().load("HD/Menu_HD")) << c.label;
        else EXPECT_EQ(now, before) << c.label;
        EXPECT_EQ(GraphicsQualityController::ActiveController.get(), &d.at<GraphicsQualityController>("Quality"));
        // A twin that is missing or broken clears the replacement: the reference draws itself.
        EXPECT_EQ(replacementOf(d.atlases(), "Plain"), "-") << c.label;
        EXPECT_EQ(replacementOf(d.atlases(), "Cracked"), "-") << c.label;
        // With no replacement set, resolving the name gives back the reference atlas itself.
        EXPECT_EQ(d.atlases().resolve("Plain")->name, "Plain") << c.label;
        // Sprites of the reference now come from the twin, at its scale.
        SpriteLookup button = d.atlases().sprite("Menu", "button");
        ASSERT_TRUE(button) << c.label;
        EXPECT_EQ(button.atlas->name, "Menu_HD") << c.label;
        EXPECT_EQ(button.frame->w, 8) << c.label;
    }
}

TEST(GraphicsQuality, AMissingTwinClearsAnOldReplacementAndRedirectionIsIdempotent) {
    DisplayWorld d("gq-clear");
    d.open(kController);
    Atlas stale;
    stale.name = "Plain_SD";
    // The old replacement has to be in place before load(), because the redirection under test
    // happens as the controller is created.
    d.atlases().setReplacement("Plain", d.atlases().add(stale));
    d.load();
    EXPECT_EQ(replacementOf(d.atlases(), "Plain"), "-");
    auto& controller = d.at<GraphicsQualityController>("Quality");
    const Atlas* first = d.atlases().replacement("Menu");
    // Drops what loading logged, so the count at the end covers the two repeated calls alone.
    d.w.log.clear();
    controller.UpdateAtlasReferences();
    controller.UpdateAtlasReferences();
    EXPECT_EQ(d.atlases().replacement("Menu"), first);
    // The missing twins were reported the first time only.
    EXPECT_EQ(d.w.log.entries().size(), 0u);
}

TEST(GraphicsQuality, InTheAuthoringToolsNothingIsRedirectedUnlessAsked) {
    for (bool disableInEditor : {true, false}) {
        DisplayWorld d(std::string("gq-editor-") + (disableInEditor ? "on" : "off"));
        d.open(std::string(R"([{"name": "Quality", "components": [{"type": "GraphicsQualityController",
            "ReferenceAtlas": ["Menu"], "disableInEditor": )") +
               (disableInEditor ? "true" : "false") + "}]}]");
        AuthoringEnvironment authoring;
        // Must be provided before load(): the controller decides about redirecting while it is
        // being created.
        d.world().services().provide<AuthoringEnvironment>(&authoring);
        d.load();
        EXPECT_EQ(replacementOf(d.atlases(), "Menu"), disableInEditor ? "-" : "Menu_HD");
        // The service is a plain pointer to a local that is destroyed before the world, so it is
        // withdrawn while both still exist.
        d.world().services().remove<AuthoringEnvironment>();
    }
}

// The bar's onChange calls the handler on the same object, so setting the bar's value is enough to
// store a new step. Three steps give the positions 0, 0.5 and 1.
const char* kSettingsScreen = R"([
  {"name": "Quality", "components": [{"type": "GraphicsQualityController", "ReferenceAtlas": ["Menu"]}]},
  {"name": "UI", "components": [{"type": "UiRoot"}], "children": [
    {"name": "Graphics", "components": [
      {"type": "UiScrollBar", "numberOfSteps": 3,
       "onChange": [{"target": {"path": "UI/Graphics", "type": "GraphicsQualityControlHandler"},
                     "operation": "UpdateGraphicsQualitySettings"}]},
      {"type": "GraphicsQualityControlHandler"}]}]}
])";

TEST(GraphicsQuality, TheSliderStoresItsRoundedPositionAndKeepsHighDefinition) {
    DisplayWorld d("gq-slider");
    d.open(kSettingsScreen);
    // Starts from 0 so that the 2 read later can only have been written by opening the screen.
    d.store->setInt("AtlasResolution", 0);
    d.load();
    // load() runs only the creation hooks; the start hooks need this frame.
    d.run(1);
    auto& bar = d.at<UiScrollBar>("UI/Graphics");
    // Opening the screen moves the slider to its top, whatever was stored.
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_EQ(d.store->getInt("AtlasResolution", -1), 2);
    struct Case {
        float value;
        int stored;
    };
    // The stored number is the position times the steps less one: 0.5 * 2 = 1. Even at 0 the Menu
    // atlas keeps its high-definition twin.
    for (Case c : {Case{0.5f, 1}, Case{0.0f, 0}, Case{1.0f, 2}}) {
        bar.setValue(c.value);
        EXPECT_EQ(d.store->getInt("AtlasResolution", -1), c.stored) << c.value;
        EXPECT_EQ(replacementOf(d.atlases(), "Menu"), "Menu_HD") << c.value;
    }
    EXPECT_EQ(d.at<GraphicsQualityController>("Quality").GetAtlasesResolustion(), AtlasResolution::HD);
}

TEST(GraphicsQuality, SliderPositionsRoundHalvesToTheEvenNeighbour) {
    // Continuous bars, so the handler's own rounding decides.
    struct Case {
        int steps;
        float value;
        int stored;
    };
    // The value is multiplied by steps - 1 and an exact half goes to the even number: 6 steps at
    // 0.5 give 2.5, stored as 2. The 0.7 case depends on float arithmetic: 0.7f lies just under
    // 0.7, and its float product with 5 rounds to exactly 3.5, while a double product would stay
    // below and give 3.
    const Case cases[] = {
        {2, 0.5f, 0},    // 0.5 -> 0
        {4, 0.5f, 2},    // 1.5 -> 2
        {6, 0.5f, 2},    // 2.5 -> 2
        {6, 0.7f, 4},    // 3.5 -> 4
        {5, 0.125f, 0},  // 0.5 -> 0
        {5, 0.375f, 2},  // 1.5 -> 2
        {5, 0.3f, 1},    // 1.2 -> 1
        {3, 0.76f, 2},   // 1.52 -> 2
    };
    DisplayWorld d("gq-round");
    d.open(kSettingsScreen);
    d.load();
    d.run(1);
    auto& bar = d.at<UiScrollBar>("UI/Graphics");
    auto& handler = d.at<GraphicsQualityControlHandler>("UI/Graphics");
    bar.numberOfSteps = 0;
    // Without its entries the bar no longer calls the handler, so each case stores once, from the
    // direct call made after both the steps and the value are set.
    bar.onChange.entries.clear();
    for (const Case& c : cases) {
        handler.numberOfSteps = c.steps;
        bar.setValue(c.value);
        handler.UpdateGraphicsQualitySettings();
        EXPECT_EQ(d.store->getInt("AtlasResolution", -1), c.stored) << c.steps << " steps at " << c.value;
    }
}

TEST(GraphicsQuality, TheSliderWithoutAControllerSaysSoAndChangesNothing) {
    DisplayWorld d("gq-alone");
    d.open(R"([{"name": "UI", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Graphics", "components": [{"type": "UiScrollBar", "numberOfSteps": 3},
                                          {"type": "GraphicsQualityControlHandler"}]}]}])");
    // An earlier test in the same process may have left its controller here, and this scene
    // creates none to replace it.
    GraphicsQualityController::ActiveController.reset();
    d.load();
    d.run(1);
    // This bar has no onChange entry, so the handler is called directly.
    d.at<GraphicsQualityControlHandler>("UI/Graphics").UpdateGraphicsQualitySettings();
    // The in-memory store began without this key, so its absence shows that neither opening the
    // screen nor the direct call wrote a value.
    EXPECT_FALSE(d.store->hasKey("AtlasResolution"));
    EXPECT_TRUE(d.logMentions("GraphicsQualityControlHandler: no graphics-quality controller"));
}

}  // namespace
}  // namespace quillo::testing
