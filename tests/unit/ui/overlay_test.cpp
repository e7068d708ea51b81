/*
 * Checks the overlay, where a behaviour asks for its labels and buttons again on each pass and
 * learns of a press from the button call's return value. Input arrives between frames through down
 * and up, so a finished press waits for the next pass, and the tests run a frame before counting.
 */
#include "platform/ui/overlay.h"

#include "ui_fixture.h"

namespace quillo::testing {
namespace {

// Draws a label and one button each overlay pass, counting presses, as test tools do.
class OverlayUser : public Behaviour {
public:
    int presses = 0;
    void onOverlay(Overlay& o) override {
        o.label({0, 0, 200, 200}, "FrameRate:60");
        if (o.button({100, 50, 200, 50}, "Reset")) ++presses;
    }
};

class OverlayTest : public UiTest {
protected:
    void SetUp() override {
        w.registry.component<OverlayUser>("OverlayUser").base<Behaviour>();
        open(R"([{"name": "Tools", "components": [{"type": "OverlayUser"}]}])");
        run(2);  // started, and drawn once
    }
    int presses() { return get<OverlayUser>("Tools").presses; }
};

TEST_F(OverlayTest, ButtonReportsAPressReleasedOnItInTheFrameOfRelease) {
    struct Case {
        const char* name;
        Vec2 press, release;
        // Whether down() and up() report the input as taken. The release follows its press: one
        // that began on the button is taken even when let go outside, and one that began elsewhere
        // is not, even over the button.
        bool taken;
        int presses;
    };
    const Case cases[] = {
        {"inside", {150, 70}, {160, 75}, true, 1},
        {"released outside", {150, 70}, {500, 500}, true, 0},
        {"pressed outside", {500, 500}, {150, 70}, false, 0},
    };
    int total = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(down(c.press.x, c.press.y), c.taken) << c.name;
        EXPECT_EQ(up(c.release.x, c.release.y), c.taken) << c.name;
        run(1);
        total += c.presses;
        EXPECT_EQ(presses(), total) << c.name;
        run(1);
        EXPECT_EQ(presses(), total) << c.name << ": reported once";
    }
}

TEST_F(OverlayTest, DrawsOnTopOfTheWidgets) {
    DrawList list;
    appendUiDrawItems(world(), list);
    ASSERT_EQ(list.items.size(), 3u);  // label text, button box, button text
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Image);
    // The 12 characters of the label at 8 pixels each make 96 x 18: the item has the size of the
    // text, not of the 200 x 200 box passed in.
    EXPECT_EQ(list.items[0].dest, (PixelRect{0, 0, 8 * 12, 18}));
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(list.items[1].dest, (PixelRect{100, 50, 200, 50}));
    // The button's text is centred in its rectangle.
    EXPECT_EQ(list.items[2].dest, (PixelRect{100 + (200 - 40) / 2.0f, 50 + (50 - 18) / 2.0f, 40, 18}));
}

}  // namespace
}  // namespace quillo::testing
