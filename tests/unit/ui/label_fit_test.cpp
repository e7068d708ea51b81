// How a label fits its text into its box, with the game's real text layer: a text that fits
// keeps its size; a longer one shrinks on one line first; only past the floor does it wrap;
// what fits nowhere ends at the floor rather than below it.
#include <gtest/gtest.h>

#include <string>

#include "app/label_text.h"
#include "core/log.h"
#include "platform/ui/label.h"

namespace quillo {
namespace {

TEST(LabelFit, ShrinksOnOneLineBeforeItWrapsAndNeverBelowTheFloor) {
    Log log;
    log.setEcho(false);
    LabelTextRenderer text(log);
    LabelStyle base;
    base.pixelSize = 40;
    base.language = "ENG";
    const Vec2 oneLine = text.measure("Erase all data", base);
    struct Case {
        const char* name;
        std::string text;
        float width, height;  // the box, screen pixels
        int wrap;
        int size;             // expected: exact size, or 0 for "between floor and base"
        bool wrapped;
    };
    const Case cases[] = {
        {"fits", "Erase all data", oneLine.x + 2, 80, 0, 40, false},
        {"a little too wide: smaller, one line", "Erase all data", oneLine.x * 0.8f, 80, 400, 0, false},
        {"far too wide with wrapping: wraps", "Erase all data and start again from the very first level", 220, 140, 220,
         0, true},
        {"far too wide, no wrapping: the floor", "Erase all data and start again from the very first level", 220, 80, 0,
         24, false},
    };
    for (const Case& c : cases) {
        LabelStyle s = UiLabel::fit(text, c.text, base, c.width, c.height, 24, c.wrap);
        Vec2 m = text.measure(c.text, s);
        if (c.size) {
            EXPECT_EQ(s.pixelSize, c.size) << c.name;
        } else {
            EXPECT_LT(s.pixelSize, 40) << c.name;
            EXPECT_GE(s.pixelSize, 24) << c.name;
        }
        EXPECT_EQ(s.wrapWidth > 0, c.wrapped) << c.name;
        if (c.size != 24) {
            EXPECT_LE(m.x, c.width + 0.5f) << c.name;
            EXPECT_LE(m.y, c.height + 0.5f) << c.name;
        }
    }
    // Shrinking comes first: the one-line case did not wrap although it was allowed to.
    LabelStyle allowed = UiLabel::fit(text, "Erase all data", base, oneLine.x * 0.8f, 80, 24, 400);
    LabelStyle oneLineOnly = UiLabel::fit(text, "Erase all data", base, oneLine.x * 0.8f, 80, 24, 0);
    EXPECT_EQ(allowed, oneLineOnly);
}

}  // namespace
}  // namespace quillo
