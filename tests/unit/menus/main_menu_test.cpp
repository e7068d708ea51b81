/*
 * Drives the main menu in a headless world, by calling its handlers directly or by clicking the
 * buttons wired to them. The effects are read back from the panels' active state, the buttons, the
 * world's events, the log and the settings store. The fixture's world is shared by the steps of
 * one test; a test that needs another project file, or a fresh quit state per case, builds a
 * MenuWorld of its own. Time passes only through run(), so whatever is checked without a run in
 * between must take effect at once.
 */
#include <gtest/gtest.h>

#include "core/content_rules.h"
#include "mechanisms/menu/credits_scroller.h"
#include "mechanisms/menu/frame_rate_indicator.h"
#include "mechanisms/menu/main_menu.h"
#include "mechanisms/menu/menu_helpers.h"
#include "menu_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_panel.h"

namespace quillo::testing {
namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        mw.load("mainMenu");
        mw.run(1);
    }
    MainMenu& menu() { return mw.get<MainMenu>("Menu"); }
    // The path must exist in the scene, since the result of find is dereferenced unchecked.
    bool shown(const char* path) { return mw.world->find(path)->activeSelf(); }

    MenuWorld mw;
};

TEST_F(MainMenuTest, PanelsSwitchTheSceneButtonsAndQuittingWaitsForThemToClose) {
    using Op = void (MainMenu::*)();
    // The ops are called in order; the four flags describe the state after the last one.
    struct Case {
        const char* name;
        std::vector<Op> ops;
        bool settings, credits, buttons, quits;
    };
    // In the last case the credits stay open below the settings. Hiding the settings switches the
    // scene buttons back on, yet the quit is still refused, so quitting depends on the open panels
    // and not on the state of the buttons.
    const Case cases[] = {
        {"settings open", {&MainMenu::OnClickSetting}, true, false, false, false},
        {"credits open", {&MainMenu::OnClickCredits}, false, true, false, false},
        {"settings closed", {&MainMenu::OnClickSetting, &MainMenu::HideSettings}, false, false, true, true},
        {"credits closed", {&MainMenu::OnClickCredits, &MainMenu::HideCredits}, false, false, true, true},
        {"settings over credits, settings hidden",
         {&MainMenu::OnClickCredits, &MainMenu::OnClickSetting, &MainMenu::HideSettings}, false, true, true, false},
    };
    for (const Case& c : cases) {
        MenuWorld fresh;  // a quit is requested once per run
        fresh.load("mainMenu");
        fresh.run(1);
        auto& m = fresh.get<MainMenu>("Menu");
        for (Op op : c.ops) (m.*op)();
        EXPECT_EQ(fresh.world->find("UI/Settings")->activeSelf(), c.settings) << c.name;
        EXPECT_EQ(fresh.world->find("UI/Credits")->activeSelf(), c.credits) << c.name;
        // No frame runs between the calls and these checks, so the enabled flag and the drawn look
        // have to change together inside the handler.
        for (auto& b : m.SceneButtons) {
            EXPECT_EQ(b->isEnabled, c.buttons) << c.name;
            EXPECT_EQ(b->look() == UiButton::Look::Disabled, !c.buttons) << c.name;
        }
        m.QuitIfRequired();
        int quitEvents = 0;
        for (auto& e : fresh.world->events()) quitEvents += e.kind == "quit";
        EXPECT_EQ(quitEvents, c.quits ? 1 : 0) << c.name;
        EXPECT_EQ(fresh.world->quitRequested(), c.quits) << c.name;
        // The log line goes with the request: once when the quit is granted, not at all when a
        // panel holds it back.
        EXPECT_EQ(fresh.log.count("We should quit now"), c.quits ? 1 : 0) << c.name;
    }
}

// Walks the real button wiring twice: first Erase and No, which must keep every entry, then Erase
// and Yes.
TEST_F(MainMenuTest, ErasingEverythingGoesThroughTheConfirmationPanel) {
    mw.store.setInt("Music", 0);
    mw.store.setInt("FirstWelcome", 1);
    mw.store.setString("Quillo_1", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
    auto button = [&](const char* path) -> UiButton& { return mw.get<UiButton>(path); };
    button("UI/Buttons/Settings").click();
    button("UI/Settings/Erase").click();
    EXPECT_TRUE(shown("UI/Settings/EraseConfirm"));
    // The three entries are the ones set above, so this also shows that loading the menu and
    // opening the settings stored nothing of their own.
    EXPECT_EQ(mw.store.entries().size(), 3u) << "opening the question erases nothing";
    button("UI/Settings/EraseConfirm/No").click();
    EXPECT_FALSE(shown("UI/Settings/EraseConfirm"));
    EXPECT_EQ(mw.store.entries().size(), 3u);

    // Added only now, so that the second pass has a hint count to erase as well; the store holds
    // four entries at this point.
    mw.store.setInt("HINTS", 2);
    button("UI/Settings/Erase").click();
    button("UI/Settings/EraseConfirm/Yes").click();
    // Progress and hints are gone; the switches hold what the player chose, the absent ones
    // their defaults, so sound plays on.
    std::vector<SettingEntry> left{{"AtlasResolution", 1}, {"Language", std::string("ENG")}, {"Music", 0}, {"Sound", 1}};
    // The vectors are compared in order, so the entries are expected sorted by key. Music keeps
    // its 0, while the other three were not stored before and are written by the erasing.
    EXPECT_EQ(mw.store.entries(), left);
    EXPECT_FALSE(shown("UI/Settings/EraseConfirm"));
    EXPECT_TRUE(shown("UI/Settings")) << "nothing else changes on screen";

    ContentRules rules;
    addMenuContentRules(rules);
    std::vector<ContentFault> faults;
    // The rules look at the scene as the clicks left it: settings shown, confirmation hidden. The
    // visible Erase button only opens the question, so no fault is due.
    rules.check(*mw.world, faults);
    // The message is evaluated only when the check fails, and then front() has an element.
    EXPECT_TRUE(faults.empty()) << faults.front().text();
}

TEST_F(MainMenuTest, TheMakersPageOpensAtTheConfiguredAddress) {
    menu().LoadFacebookPage();
    // An ASSERT, since back() on an empty list would be undefined.
    ASSERT_FALSE(mw.world->events().empty());
    const WorldEvent& e = mw.world->events().back();
    EXPECT_EQ(e.kind, "open-url");
    EXPECT_EQ(e.detail, "https://example.org/quillo-makers");
    // The helper has to give the same address that the handler opened.
    EXPECT_EQ(makersPageAddress(*mw.world), "https://example.org/quillo-makers");
    EXPECT_EQ(mw.get<AdsInitializer>("Tools").APP_ID(), "fixture-game-id");
}

// Writes a minimal project and scene per case, because the address comes from project.json, which
// the shared fixture content fixes to one value.
TEST(MakersPageTest, OnlyAWebAddressFromTheSettingsIsOpened) {
    struct Case {
        const char* name;
        const char* project;
        bool opened;
        // Text expected somewhere in the log, or null when the page opens and no message is looked
        // for.
        const char* logged;
    };
    // The script case needs the raw string delimiter j, because its text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    const Case cases[] = {
        {"no setting", R"({"layers": ["Default"]})", false, "\"makersPageUrl\" is not set"},
        {"not a web address", R"({"layers": ["Default"], "makersPageUrl": "file:///etc/passwd"})", false,
         "only http and https addresses are opened"},
        {"script", R"j({"layers": ["Default"], "makersPageUrl": "javascript:alert(1)"})j", false,
         "only http and https addresses are opened"},
        {"https", R"({"layers": ["Default"], "makersPageUrl": "https://example.org/x?a=1"})", true, nullptr},
    };
    for (const Case& c : cases) {
        TestContent files("menus-makers");
        files.buildList(R"(["mainMenu"])");
        files.write("project.json", c.project);
        files.scene("mainMenu", R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenu"}]}]})");
        MenuWorld mw(files.dir());
        mw.load("mainMenu");
        mw.get<MainMenu>("Menu").LoadFacebookPage();
        bool opened = false;
        for (auto& e : mw.world->events()) opened |= e.kind == "open-url";
        EXPECT_EQ(opened, c.opened) << c.name;
        if (c.logged) {
            bool found = false;
            for (auto& e : mw.log.entries()) found |= e.text.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.name;
        }
    }
}

// Follows the roll through a whole life: rising, held by a paused clock, stopped at the end,
// restarted by call and restarted by reopening the panel. The clip offset is checked along with
// the position, since the two must move in opposite directions by the same amount.
TEST_F(MainMenuTest, CreditsRiseUntilTheEndHeightAndRestart) {
    menu().OnClickCredits();
    mw.run(1);  // the scroller starts with its panel
    auto& roll = mw.get<UiPanel>("UI/Credits/Roll");
    auto& scroller = mw.get<CreditsScroller>("UI/Credits/Roll");
    Transform& t = roll.sceneObject().transform();
    // Taken from the scroller and not from the transform, which the first frame has already moved
    // by about 1.67.
    float y0 = scroller.startPos.y;
    // Where the clip window stood at the start, before the first frame moved it.
    Vec2 clip0{roll.clipOffset.x, roll.clipOffset.y + (t.localPosition().y - y0)};
    mw.run(59);  // 60 frames of 1/60 s since the start, the first one included
    // Sixty frames of 1/60 s make one second, so the speed is 100 units per second.
    EXPECT_NEAR(t.localPosition().y - y0, 100.0f, 0.01f);
    EXPECT_NEAR(roll.clipOffset.y, -(t.localPosition().y - y0), 1e-3) << "the window stays put";

    mw.world->setTimeScale(0);
    float paused = t.localPosition().y;
    mw.run(30);
    EXPECT_EQ(t.localPosition().y, paused) << "paused game time holds the credits";
    mw.world->setTimeScale(1);

    // Ten seconds would carry the roll 1000 units, far past the end height.
    mw.run(600);
    EXPECT_GE(t.localPosition().y, 300.0f);
    // One frame moves the roll by 100/60, about 1.67, so stopping on the first frame at or above
    // 300 overshoots by less than 2.
    EXPECT_LT(t.localPosition().y, 302.0f) << "stops at the end height";
    float clip = roll.clipOffset.y;
    // Once stopped, the clip window must hold still too, or the text would slide out of view.
    mw.run(10);
    EXPECT_EQ(roll.clipOffset.y, clip);

    scroller.StartScroll();
    EXPECT_EQ(t.localPosition(), scroller.startPos);
    EXPECT_EQ(roll.clipOffset, clip0) << "the clip window goes back with the credits";

    // Closed and opened again, the credits roll from the start, inside their window.
    mw.run(120);
    // Two seconds of rolling have moved the credits about 200 units, so a reopening that went on
    // from there would be far off the one-frame value expected below.
    menu().HideCredits();
    mw.run(1);
    menu().OnClickCredits();
    mw.run(1);
    EXPECT_NEAR(t.localPosition().y - y0, 100.0f / 60, 0.01f) << "one frame of rolling since the opening";
    EXPECT_NEAR(roll.clipOffset.y, clip0.y - (t.localPosition().y - y0), 1e-3);
}

// The count shown is that of the last completed second: 12 frames of 0.125 s complete one second
// at the eighth frame and show 8, while the remaining half second shows nothing yet.
TEST_F(MainMenuTest, FrameRateCountsFramesOfEachSecondOfGameTime) {
    struct Case {
        double dt;
        int frames;
        int shown;
    };
    const Case cases[] = {
        {0.0625, 15, 0},   // the first second is not complete
        {0.0625, 16, 16},  // the sixteenth frame completes it
        {1.0 / 60, 60, 60},  // sixty float sixtieths fall just short of 1.0 and still make a second
        {1.0 / 60, 59, 0},
        {0.125, 12, 8},
    };
    for (const Case& c : cases) {
        // Loading again starts the count over. Without it, the frame run by SetUp would complete
        // the second in the case of 59 frames.
        mw.load("mainMenu");
        mw.run(c.frames, c.dt);
        auto& fps = mw.get<FramRateIndicator>("Tools");
        EXPECT_EQ(fps.FrameRate(), c.shown) << c.dt << " x " << c.frames;
        EXPECT_EQ(fps.Text(), "FrameRate:" + std::to_string(c.shown));
    }
    mw.world->setTimeScale(0);
    // At the default step, 100 frames would complete a second and replace the 8 left by the last
    // case, if game time moved.
    mw.run(100);
    EXPECT_EQ(mw.get<FramRateIndicator>("Tools").FrameRate(), 8) << "no game time, no new count";

    Overlay overlay;
    overlay.beginFrame(&mw.text, "ENG");
    mw.get<FramRateIndicator>("Tools").onOverlay(overlay);
    // Guards the index below; the indicator adds a single item, placed at the top left corner.
    ASSERT_EQ(overlay.items().size(), 1u);
    EXPECT_EQ(overlay.items()[0].dest.x, 0);
    EXPECT_EQ(overlay.items()[0].dest.y, 0);
    EXPECT_EQ(mw.text.rendered.back(), "FrameRate:8");
}

TEST_F(MainMenuTest, TheRateButtonStartsSwitchedOff) {
    auto& rate = mw.get<UiButton>("UI/Buttons/Rate");
    EXPECT_FALSE(rate.isEnabled);
    EXPECT_EQ(rate.look(), UiButton::Look::Disabled);
    // A button that is on in the same scene shows that the menu does not simply start with all of
    // them off.
    EXPECT_TRUE(mw.get<UiButton>("UI/Buttons/Play").isEnabled);
}

}  // namespace
}  // namespace quillo::testing
