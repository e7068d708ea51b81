/*
 * Builds the level selection menu from its scene and checks it from stored progress to drawn
 * buttons. The usual path is to load the scene, create the menu and run a frame, in which the
 * menu's reader fills the items from the store. The store outlives a scene load, so a test can
 * visit the menu twice and see the difference between a first visit and a later one. Other tests
 * check the layout of pages, faults in the setup, the dotted scroll bar and the overlay buttons
 * for testing.
 */
#include <gtest/gtest.h>

#include <set>

#include "menu_world.h"
#include "platform/ui/button.h"
#include "platform/ui/centre_on_child.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/scroll_view.h"
#include "progress/dotted_scroll_bar.h"
#include "progress/level.h"
#include "progress/levels_data_reader_settings.h"
#include "progress/menu_test_buttons.h"
#include "progress/scroll_menu_creator.h"

namespace quillo::testing {
namespace {

// Read back, this record gives an unlocked level with 4 started plays and the images power2 and
// time3. None of these match a fresh level, so it shows clearly whether a record was erased, kept
// or overwritten.
const std::string kUnlockedWithProgress = "P1:0;P2:58;P3:41;P4:2;P5:3;P6:1;P7:2;P8:1;P9:4;P10:0";

// Counts from 0, so level n is at n - 1. The slot must hold an item: the 32-level menu further
// down has empty ones, which may not be passed here.
Level& record(const ScrollMenuCreator& menu, size_t index) { return *menu.Items[index]->getComponent<Level>(); }

// Every test gets its own MenuWorld and with it a fresh store. Within a test, the store keeps its
// values from one visit() to the next.
class LevelMenuTest : public ::testing::Test {
protected:
    // Loads the level selection and builds its menu before the scene starts, as a baked
    // scene would have it.
    ScrollMenuCreator& visit(int frames = 1) {
        mw.load("QuilloLevels");
        ScrollMenuCreator& menu = mw.get<ScrollMenuCreator>("Menu");
        // Has to come before the first frame. The menu loads its level data when it starts, and
        // needs the items by then.
        menu.CreateMenu();
        mw.run(frames);
        return menu;
    }
    // Null until a menu has been built.
    SceneObject* pages() { return mw.world->find("UI/MenuScrollView/Pages"); }

    MenuWorld mw;
};

TEST_F(LevelMenuTest, FirstVisitErasesTheProgressKeepsTheSwitchesAndSecondVisitLoadsWhatIsStored) {
    // Music, HINTS and Language are given values that the visit must leave alone. The record of
    // level 3 and the Stray key must be gone afterwards, and Sound and AtlasResolution are missing
    // so that their defaults can be seen.
    mw.store.setInt("Music", 0);
    mw.store.setInt("HINTS", 5);
    mw.store.setString("Language", "FRE");
    mw.store.setString("Quillo_3", kUnlockedWithProgress);
    mw.store.setInt("Stray", 9);

    ScrollMenuCreator& first = visit();
    // The player's switches, language and hints stay; absent switches get their defaults.
    std::set<std::string> expected{"FirstWelcome", "Music", "Sound", "AtlasResolution", "Language", "HINTS"};
    // With the six names above, the 30 records make the 36 keys checked below.
    for (int n = 1; n <= 30; ++n) expected.insert("Quillo_" + std::to_string(n));
    std::vector<std::string> keys = mw.keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    // Turning the keys into a set would hide a key listed twice, so the length is checked
    // separately.
    EXPECT_EQ(keys.size(), 36u);
    EXPECT_EQ(mw.store.getInt("Music", -1), 0);
    EXPECT_EQ(mw.store.getInt("Sound", -1), 1);
    EXPECT_EQ(mw.store.getInt("AtlasResolution", -1), 1);
    EXPECT_EQ(mw.store.getString("Language"), "FRE");
    EXPECT_EQ(mw.store.getInt("HINTS", -1), 5);
    EXPECT_EQ(mw.store.getInt("FirstWelcome"), 1);
    for (size_t i = 0; i < 30; ++i) {
        Level& level = record(first, i);
        // After the erasure only level 1 is open, and its picture name must follow the same rule.
        EXPECT_EQ(level.UnLocked, i == 0) << i;
        EXPECT_EQ(level.LevelName, "Quillo_" + std::to_string(i + 1));
        EXPECT_EQ(level.CharacterImageName, i == 0 ? "unlocked" : "locked") << i;
        EXPECT_EQ(level.NumberOfStartedPlays, 0) << "progress of level 3 was erased";
    }

    // Second visit: what is stored now is kept and shown.
    mw.store.setInt("Music", 1);
    // FirstWelcome is now stored as 1, which makes the next visit a later one. This record
    // replaces the fresh one of level 5, so the number of keys stays at 36.
    mw.store.setString("Quillo_5", kUnlockedWithProgress);
    ScrollMenuCreator& second = visit();
    EXPECT_EQ(mw.store.getInt("Music", -1), 1) << "nothing is erased on later visits";
    EXPECT_EQ(mw.store.entries().size(), 36u);
    Level& fifth = record(second, 4);
    EXPECT_TRUE(fifth.UnLocked);
    EXPECT_EQ(fifth.NumberOfStartedPlays, 4);
    EXPECT_EQ(fifth.LevelPowerImageName, "power2");
    EXPECT_EQ(fifth.LevelTimeImageName, "time3");
    // Levels 1 and 2 show that the other records kept what the first visit wrote: the first open,
    // the second locked.
    EXPECT_TRUE(record(second, 0).UnLocked);
    EXPECT_FALSE(record(second, 1).UnLocked);
}

// Reads nothing from the store; counts its calls.
class CountingReader : public IDataReader {
public:
    int loads = 0;
    void LoadLevelsData(const std::vector<Ref<SceneObject>>&) override { ++loads; }
};

TEST_F(LevelMenuTest, FirstVisitWithoutTheSettingsKindOfReader) {
    struct Case {
        const char* name;
        bool giveCountingReader;
        int logLines;
        int loads;
    };
    const Case cases[] = {
        {"no reader: logged, stops", false, 1, 0},
        {"another kind: not initialised, loaded", true, 0, 1},
    };
    for (const Case& c : cases) {
        // Without FirstWelcome in the store, each case counts as a first visit again. Music is put
        // back as the one key that must survive.
        mw.store.deleteAll();
        mw.store.setInt("Music", 0);
        mw.load("QuilloLevels");
        auto& menu = mw.get<ScrollMenuCreator>("Menu");
        menu.CreateMenu();
        auto reader = std::make_shared<CountingReader>();
        // Given after the menu is built but before the frame that uses it. In the first case null
        // takes the place of any reader the menu already has.
        menu.SetDataReader(c.giveCountingReader ? reader : nullptr);
        // The log goes on from case to case, so only the lines added by this frame are counted.
        int before = mw.log.count("Data reader is null");
        mw.run(1);
        EXPECT_EQ(mw.log.count("Data reader is null") - before, c.logLines) << c.name;
        // The reader exists in both cases, and where it was not handed over its count must stay at
        // 0.
        EXPECT_EQ(reader->loads, c.loads) << c.name;
        // Only the settings kind of reader prepares the store. The other kind is still asked to
        // load, but neither erases the progress nor marks the visit as done.
        EXPECT_EQ(mw.keys(), std::vector<std::string>{"Music"}) << c.name << ": nothing erased, no FirstWelcome";
    }
}

TEST_F(LevelMenuTest, PagesHoldRowsAndColumnsOfItemsInLevelOrder) {
    ScrollMenuCreator& menu = visit();
    // Thirty levels at 3 rows of 5 fill two pages of 15 exactly.
    ASSERT_EQ(menu.Items.size(), 30u);
    ASSERT_NE(pages(), nullptr);
    const auto& pageObjects = pages()->transform().children();
    ASSERT_EQ(pageObjects.size(), 2u);
    EXPECT_EQ(pageObjects[0]->name(), "Page_0");
    EXPECT_EQ(pageObjects[1]->name(), "Page_1");

    struct Case {
        size_t index;  // level index + 1
        const char* page;
        int row, column;
    };
    // An index is 15 times the page plus 5 times the row plus the column. For 22, that is page 1
    // with 7 left over, so row 1 and column 2, which is the centre of the block at x 0, y 0.
    const Case cases[] = {
        {0, "Page_0", 0, 0}, {4, "Page_0", 0, 4}, {5, "Page_0", 1, 0}, {14, "Page_0", 2, 4},
        {15, "Page_1", 0, 0}, {22, "Page_1", 1, 2}, {29, "Page_1", 2, 4},
    };
    for (const Case& c : cases) {
        SceneObject& item = *menu.Items[c.index];
        EXPECT_EQ(item.transform().parent()->name(), c.page) << c.index;
        // A centred 5 x 3 block of 90-unit cells: columns from x -180, rows from y +90 down.
        Vec3 p = item.transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, -180.0f + 90.0f * static_cast<float>(c.column)) << c.index;
        EXPECT_FLOAT_EQ(p.y, 90.0f - 90.0f * static_cast<float>(c.row)) << c.index;
        // The number shown to the player is one higher than the index in Items.
        EXPECT_EQ(record(menu, c.index).LevelNumber, std::to_string(c.index + 1));
    }
    EXPECT_EQ(pageObjects[1]->transform().children().front(), menu.Items[15].get()) << "level 16 opens Page_1";

    std::set<std::string> names;
    auto* view = pages()->getComponent<UiScrollView>();
    for (auto& item : menu.Items) {
        names.insert(item->name());
        // Every item needs a link to the scroll view of its own menu, so that a drag which begins
        // on a button can scroll the pages.
        EXPECT_EQ(item->getComponent<UiDragScroll>()->scrollView.get(), view);
        EXPECT_TRUE(item->getComponent<UiButton>()->onClick.contains(mw.get<ShutterProbe>("Shutter"), "Close"));
    }
    EXPECT_EQ(names.size(), 30u) << "items get names of their own";
    EXPECT_NE(pages()->getComponent<UiCentreOnChild>(), nullptr);
    // The scroll view stands at Position in the root's units.
    EXPECT_EQ(menu.scrollView->transform().localPosition(), Vec3(0, 100, 0));

    // Goes beyond checking the wiring: one click on an item of the second page must reach the
    // shutter once.
    menu.Items[15]->getComponent<UiButton>()->click();
    EXPECT_EQ(mw.get<ShutterProbe>("Shutter").closes, 1);
}

TEST_F(LevelMenuTest, PagesStandOnePageWidthPlusPaddingApart) {
    struct Case {
        int levels;
        std::vector<float> pageX;
        size_t emptyItems;
    };
    // A page holds 15 items and the next one stands 490 further on. With 32 levels, two pages are
    // filled and the remaining 2 get no third page, but Items still has 32 entries, the last 2 of
    // them empty.
    const Case cases[] = {
        {45, {0, 490, 980}, 0},
        {30, {0, 490}, 0},
        {32, {0, 490}, 2},  // a short last page gets no items: loading skips the gaps
    };
    for (const Case& c : cases) {
        // Makes each case a first visit, so that the FirstWelcome check at the end means
        // something.
        mw.store.deleteAll();
        mw.load("QuilloLevels");
        auto& menu = mw.get<ScrollMenuCreator>("Menu");
        // Must be set before CreateMenu, which works out the pages from it.
        menu.numberofLevels = c.levels;
        menu.CreateMenu();
        mw.run(1);
        const auto& pageObjects = pages()->transform().children();
        ASSERT_EQ(pageObjects.size(), c.pageX.size()) << c.levels;
        for (size_t i = 0; i < c.pageX.size(); ++i)
            EXPECT_FLOAT_EQ(pageObjects[i]->transform().localPosition().x, c.pageX[i]) << c.levels << " page " << i;
        EXPECT_EQ(menu.Items.size(), static_cast<size_t>(c.levels));
        size_t empty = 0;
        for (auto& item : menu.Items) empty += item ? 0 : 1;
        EXPECT_EQ(empty, c.emptyItems);
        // Written by the first visit, so it also shows that starting the menu got past the empty
        // entries.
        EXPECT_EQ(mw.store.getInt("FirstWelcome"), 1) << c.levels;
    }
}

TEST_F(LevelMenuTest, BuildingAgainReplacesTheEarlierBuild) {
    mw.load("QuilloLevels");
    auto& menu = mw.get<ScrollMenuCreator>("Menu");
    menu.CreateMenu();
    // No frame runs between the two builds. The earlier objects therefore have to be gone at once,
    // or the list of children below would show them twice.
    menu.CreateMenu();
    SceneObject* ui = mw.world->find("UI");
    std::vector<std::string> children;
    for (auto* c : ui->transform().children()) children.push_back(c->name());
    EXPECT_EQ(children, (std::vector<std::string>{"MenuScrollView", "PageDots"}));
    EXPECT_EQ(menu.Items.size(), 30u);
    auto* view = pages()->getComponent<UiScrollView>();
    // The new view must be tied to the new bar. A link to the bar of the first build would point
    // to something already removed.
    EXPECT_EQ(view->horizontalScrollBar.get(), ui->findChild("PageDots")->getComponent<DottedScrollBar>());
}

TEST_F(LevelMenuTest, BuildFaultsAreReportedAndBuildNothing) {
    struct Case {
        const char* name;
        // Plain function pointers are enough here, as none of the lambdas below captures anything.
        // Each breaks one setting after the scene has loaded and before the build.
        void (*spoil)(ScrollMenuCreator&);
        const char* logged;
    };
    const Case cases[] = {
        {"no root", [](ScrollMenuCreator& m) { m.UIRoot.reset(); }, "UIRoot is not set"},
        {"no rows", [](ScrollMenuCreator& m) { m.PageRows = 0; }, "PageRows and PageColumns must be at least 1"},
        {"no view template", [](ScrollMenuCreator& m) { m.ScrollViewTemplate.name = "Missing"; },
         "the scroll view template 'Missing' cannot be made"},
    };
    for (const Case& c : cases) {
        mw.load("QuilloLevels");
        auto& menu = mw.get<ScrollMenuCreator>("Menu");
        c.spoil(menu);
        menu.CreateMenu();
        EXPECT_TRUE(menu.Items.empty()) << c.name;
        bool found = false;
        // Searches the whole log, which is why every case looks for a text that the others do not
        // produce.
        for (auto& e : mw.log.entries()) found |= e.text.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
        mw.run(1);  // starting with no items must not fail
    }
}

TEST(DottedScrollBarTest, TheHighlightFollowsTheValueInStepsOfMoreThanATenth) {
    MenuWorld mw;
    mw.load("QuilloLevels");
    SceneObject& barObject = mw.world->createObject("Bar");
    auto& fill = barObject.addComponent<UiSprite>();
    auto& bar = barObject.addComponent<DottedScrollBar>();
    // With 21 steps, a value is multiplied by 20 to find its dot: 0.3 gives 6, 0.5 gives 10 and
    // 0.65 gives 13.
    bar.numberOfSteps = 21;
    bar.foreground = Ref<UiSprite>(&fill);
    std::vector<SceneObject*> highlights;
    for (int i = 0; i < 21; ++i) {
        SceneObject& dotObject = mw.world->createObject("Dot" + std::to_string(i), &barObject);
        SceneObject& on = mw.world->createObject("On", &dotObject);
        // All highlights start switched off, so whichever is on later was switched on by the bar.
        on.setActive(false);
        auto& dot = dotObject.addComponent<DottedcrollBarDot>();
        dot.SelectionSprite = Ref<SceneObject>(&on);
        bar.Dots.emplace_back(&dot);
        highlights.push_back(&on);
    }
    bar.setValue(0.3f);  // a first change always moves the highlight
    EXPECT_EQ(bar.CurrentActiveDot(), 6);

    struct Step {
        float value;
        int dot;
        float fill;
    };
    // The distance is measured from the value of the last move, not from the last value set. After
    // 0.5, the 0.55 is ignored, and 0.65 is then compared with 0.5. Measured from 0.55, the
    // distance would be no more than a tenth and the dot would stay at 10.
    const Step steps[] = {
        {0.0f, 0, 0.0f}, {1.0f, 20, 1.0f}, {0.5f, 10, 0.5f},
        {0.55f, 10, 0.5f},   // within 0.1 of the last move: no change, display included
        {0.65f, 13, 0.65f},  // 0.15 from the last move
    };
    for (const Step& s : steps) {
        bar.setValue(s.value);
        EXPECT_EQ(bar.CurrentActiveDot(), s.dot) << s.value;
        EXPECT_NEAR(fill.fillAmount, s.fill, 1e-6) << s.value;
        // Checks every dot, so that an old highlight left on is noticed as well as a new one
        // missing.
        for (int i = 0; i < 21; ++i)
            EXPECT_EQ(highlights[static_cast<size_t>(i)]->activeSelf(), i == s.dot) << s.value << " dot " << i;
    }
}

TEST(DottedScrollBarTest, TooFewDotsKeepToTheDotsThereAre) {
    MenuWorld mw;
    mw.load("QuilloLevels");
    SceneObject& barObject = mw.world->createObject("Bar");
    auto& bar = barObject.addComponent<DottedScrollBar>();
    bar.numberOfSteps = 5;
    SceneObject& on = mw.world->createObject("On", &barObject);
    auto& dot = mw.world->createObject("Dot", &barObject).addComponent<DottedcrollBarDot>();
    dot.SelectionSprite = Ref<SceneObject>(&on);
    bar.Dots.emplace_back(&dot);
    // With 5 steps, the value 1 would ask for dot 4. There is only one dot, so the choice is held
    // to the last one there is, dot 0.
    bar.setValue(1.0f);
    EXPECT_EQ(bar.CurrentActiveDot(), 0);
    EXPECT_TRUE(on.activeSelf());
    bar.Dots.clear();
    // The change from 1 to 0 is large enough to move the highlight, so the call does reach the
    // empty list.
    bar.setValue(0.0f);  // no dots: nothing to move
    EXPECT_EQ(bar.CurrentActiveDot(), 0);
}

TEST(MenuTestButtonsTest, RectanglesFollowTheScreenWidth) {
    struct Case {
        int width;
        PixelRect openAll, reset;
    };
    // Only x and width depend on the screen. The first button starts at a fifth of the width, the
    // second at half, and both are a quarter wide, with fractions cut off: for 1081, 216.2 becomes
    // 216, 270.25 becomes 270 and 540.5 becomes 540.
    const Case cases[] = {
        {1280, {256, 50, 320, 50}, {640, 50, 320, 50}},
        {1081, {216, 50, 270, 50}, {540, 50, 270, 50}},
    };
    for (const Case& c : cases) {
        MenuTestButtons b = menuTestButtons(c.width);
        EXPECT_EQ(b.openAll, c.openAll) << c.width;
        EXPECT_EQ(b.reset, c.reset) << c.width;
    }
}

TEST(MenuTestButtonsTest, OverlayButtonsUnlockAndResetEveryLevelWhenShown) {
    // The width of 1280 gives the first row of rectangles from the test above, which the presses
    // and the drawn boxes below rely on.
    MenuWorld mw(menuFixtures(), 1280, 720);
    mw.load("QuilloLevels");
    auto& menu = mw.get<ScrollMenuCreator>("Menu");
    menu.CreateMenu();
    mw.run(2);  // first visit done, buttons drawn once
    // The point (300, 70) lies inside the first button, which covers x 256 to 576 and y 50 to 100.
    // The press is refused because the button is not shown, not because it misses.
    EXPECT_FALSE(mw.press(300, 70)) << "hidden unless showTestingButtons";

    menu.showTestingButtons = true;
    mw.run(1);
    DrawList list;
    appendUiDrawItems(*mw.world, list);
    std::vector<PixelRect> boxes;
    // The draw list holds the whole interface, so the two buttons are picked out as rectangles
    // whose top is at 50.
    for (auto& item : list.items)
        if (item.kind == DrawItem::Kind::Rect && item.dest.y == 50) boxes.push_back(item.dest);
    EXPECT_EQ(boxes, (std::vector<PixelRect>{{256, 50, 320, 50}, {640, 50, 320, 50}}));

    // Changes the store behind the menu's back. The menu still holds level 7 as a fresh record, so
    // opening all levels writes that one and the stored progress is lost.
    mw.store.setString("Quillo_7", kUnlockedWithProgress);
    EXPECT_TRUE(mw.press(300, 70));  // "Open All Levels"
    mw.run(1);
    // A loose record without a scene object, used only to read stored texts back.
    Level probe;
    for (int n = 1; n <= 30; ++n) {
        probe.DeserializeData(mw.store.getString("Quillo_" + std::to_string(n)));
        EXPECT_TRUE(probe.UnLocked) << n;
    }
    EXPECT_EQ(mw.store.getString("Quillo_7"), "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0")
        << "records are written as the menu holds them";
    EXPECT_EQ(record(menu, 6).CharacterImageName, "locked") << "the menu shows the change on its next visit";

    // The point (700, 70) lies in the second button, which covers x 640 to 960.
    EXPECT_TRUE(mw.press(700, 70));  // "Reset"
    mw.run(1);
    EXPECT_FALSE(mw.store.hasKey("FirstWelcome")) << "the next visit initialises again";
    EXPECT_EQ(mw.store.entries().size(), 34u) << "30 records and the four switches";
    // The loop above left this true. Clearing it first means that the true below must come from
    // the stored record of level 1.
    probe.UnLocked = false;
    probe.DeserializeData(mw.store.getString("Quillo_1"));
    EXPECT_TRUE(probe.UnLocked);
    probe.DeserializeData(mw.store.getString("Quillo_2"));
    // Here the flag was true before reading, so a locked record must actively clear it.
    EXPECT_FALSE(probe.UnLocked);
}

}  // namespace
}  // namespace quillo::testing
