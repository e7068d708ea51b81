#include <cmath>

#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace quillo::testing {
namespace {

// A bar whose display update is overridden, as a game's page indicator does.
class CountingBar : public UiProgressBar {
public:
    int updates = 0;
    void ForceUpdate() override {
        ++updates;
        UiProgressBar::ForceUpdate();
    }
};

const char* kBarScene = R"([
  {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1280}], "children": [
    {"name": "Steps", "components": [
      {"type": "UiScrollBar", "size": [400, 40], "numberOfSteps": 3,
       "onChange": [{"target": {"path": "Rec", "type": "Recorder"}, "operation": "Took", "args": ["$value"]}]}]},
    {"name": "Fill", "components": [{"type": "UiSprite", "size": [400, 40]}]},
    {"name": "Delayed", "components": [
      {"type": "CountingBar", "foreground": "UI/Fill", "delayActionExcution": true, "delay": 0.5,
       "onChange": [{"target": {"path": "Rec", "type": "Recorder"}, "operation": "Took", "args": ["$value"]}]}]}]},
  {"name": "Rec", "components": [{"type": "Recorder"}]}
])";

class BarTest : public UiTest {
protected:
    void SetUp() override {
        w.registry.component<CountingBar>("CountingBar").base<UiProgressBar>();
        open(kBarScene);
    }
    std::vector<float>& took() { return get<Recorder>("Rec").values; }
};

TEST_F(BarTest, SteppedScrollBarSnapsClampsAndReportsOnlyChanges) {
    auto& bar = get<UiScrollBar>("UI/Steps");
    struct Case {
        float set;
        float expect;
        bool changes;
    };
    const Case cases[] = {
        {2.0f, 1.0f, true},     // a position past the top is held at 1
        {1.0f, 1.0f, false},    // the same value again: nothing runs
        {0.4f, 0.5f, true},     // snaps to the middle step
        {0.74f, 0.5f, false},   // still the middle step
        {-3.0f, 0.0f, true},
        {NAN, 0.0f, false},     // not a number is ignored
        {0.76f, 1.0f, true},
    };
    size_t runs = 0;
    for (const Case& c : cases) {
        bar.setValue(c.set);
        EXPECT_FLOAT_EQ(bar.value, c.expect) << "set " << c.set;
        if (c.changes) ++runs;
        ASSERT_EQ(took().size(), runs) << "set " << c.set;
        if (c.changes) {
            EXPECT_FLOAT_EQ(took().back(), c.expect) << "the list receives the new value";
        }
    }
}

TEST_F(BarTest, SliderFollowsThePointerInSteps) {
    // The bar spans x 160..560 on screen at y 640.
    auto& bar = get<UiScrollBar>("UI/Steps");
    EXPECT_TRUE(down(170, 640));
    EXPECT_FLOAT_EQ(bar.value, 0.0f);
    move(350, 640);
    EXPECT_FLOAT_EQ(bar.value, 0.5f);
    move(900, 640);  // beyond the end: clamped
    EXPECT_FLOAT_EQ(bar.value, 1.0f);
    up(900, 640);
    EXPECT_EQ(took(), (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(BarTest, DelayedChangeCallbacksWaitGameTimeAndStandStillWhilePaused) {
    auto& bar = get<CountingBar>("UI/Delayed");
    auto& fill = get<UiSprite>("UI/Fill");
    bar.setValue(0.3f);
    EXPECT_EQ(bar.updates, 1) << "the display follows at once";
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.3f);
    EXPECT_TRUE(took().empty());
    run(29);  // 0.483 s
    EXPECT_TRUE(took().empty());
    run(2);
    ASSERT_EQ(took().size(), 1u);
    EXPECT_FLOAT_EQ(took()[0], 0.3f);

    // Paused: no game time passes, so nothing runs however long the frames go on.
    world().setTimeScale(0);
    bar.setValue(0.8f);
    run(120);
    EXPECT_EQ(took().size(), 1u);
    world().setTimeScale(1);
    run(31);
    ASSERT_EQ(took().size(), 2u);
    EXPECT_FLOAT_EQ(took()[1], 0.8f);
    EXPECT_EQ(bar.updates, 2);
}

}  // namespace
}  // namespace quillo::testing
