/*
 * Covers the desktop window code without opening a window: which web addresses are accepted, how
 * window sizes are read, how SDL events become queued input, and how runWindowed fails. Events are
 * built by hand and passed to SdlInput, which fills an InputQueue and can ask the world to quit.
 * The tests then read back the queue and the world's events, errors and quit flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/url_opener.h"
#include "platform/backend/sdl/run_windowed.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/window_options.h"
#include "platform/input/pointer.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

TEST(WebAddresses, OnlyHttpAndHttpsWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.com/quillo", true},   {"HTTP://example.com", true},
                 {"https://example.com/a?b=c#d", true},  {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},         {"ftp://example.com", false},
                 {"https://", false},                    {"https:///path", false},
                 {"https://exa mple.com", false},        {"https://example.com/\n", false},
                 {"https://a.com\"; rm -rf ~", false},   {"example.com", false},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
}

TEST(WebAddresses, OpeningRecordsAnEventAndRefusalsAndFailuresAreLogged) {
    RenderWorld r("urls");
    r.open(R"({"objects": [{"name": "Empty"}]})");
    std::vector<std::string> launched;
    bool launcherWorks = true;
    // Stands in for the system call that opens a browser. Both variables are captured by
    // reference, so clearing launcherWorks later makes the same opener fail.
    UrlOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return launcherWorks;
    });
    EXPECT_TRUE(opener.open(r.world(), "https://example.com/page"));
    EXPECT_FALSE(opener.open(r.world(), "file:///etc/passwd"));
    launcherWorks = false;
    EXPECT_FALSE(opener.open(r.world(), "http://example.com"));
    // The file address is absent because it is turned down before the launcher is called; the http
    // one is present because its launcher ran and returned false.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/page", "http://example.com"}));
    std::vector<std::string> recorded;
    for (auto& e : r.world().events())
        if (e.kind == "open-url") recorded.push_back(e.detail.get<std::string>());
    // A launch that failed still leaves an open-url event, while a refused address leaves none.
    EXPECT_EQ(recorded, launched);
    EXPECT_EQ(r.errorsContaining("not opening 'file:///etc/passwd'"), 1);
    EXPECT_EQ(r.errorsContaining("could not open http://example.com"), 1);
    // Headless: no launcher, the request is only recorded.
    UrlOpener headless;
    EXPECT_TRUE(headless.open(r.world(), "https://example.com/other"));
}

TEST(WindowOptions, SizesParseAsWidthByHeight) {
    struct Case {
        const char* text;
        // w and h are compared only when a size comes back. Zero, a minus sign, a missing side, a
        // stray letter or a side as large as 99999 refuses the whole text.
        bool ok;
        int w, h;
    } cases[] = {{"540x960", true, 540, 960}, {"1x1", true, 1, 1}, {"0x960", false, 0, 0}, {"540", false, 0, 0},
                 {"540x", false, 0, 0},       {"x960", false, 0, 0}, {"54ax960", false, 0, 0}, {"99999x10", false, 0, 0},
                 {"-5x10", false, 0, 0}};
    for (const Case& c : cases) {
        auto size = parsePixelSize(c.text);
        EXPECT_EQ(size.has_value(), c.ok) << c.text;
        if (size) {
            EXPECT_EQ((std::pair{size->width, size->height}), (std::pair{c.w, c.h})) << c.text;
        }
    }
    WindowOptions defaults;
    EXPECT_EQ((std::pair{defaults.width, defaults.height}), (std::pair{540, 960}));
}

TEST(SdlInputEvents, BecomePointerKeyScreenAndQuitEvents) {
    RenderWorld r("sdl-input");
    r.open(R"({"objects": [{"name": "Empty"}]})");
    InputQueue queue;
    Screen screen{400, 800};
    SdlInput input;
    // The event is passed by value, so one field of e can be changed and e sent again. SDL_Event
    // is a union, so e is cleared between kinds: a leftover touch id in which would mark the next
    // motion as made up from a touch.
    auto send = [&](SDL_Event e) { input.handle(e, &queue, screen, r.world()); };

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // no button held: not a drag
    e.motion.x = 5;
    send(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10, e.button.y = 20;
    send(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // made up from a touch: dropped
    send(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 12, e.motion.y = 22;
    send(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12, e.button.y = 22;
    send(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
    send(e);
    e.type = SDL_FINGERUP;
    send(e);

    using P = PointerEvent::Phase;
    // The mouse is pointer 0 and finger 77 becomes pointer 1. Finger places are fractions of the
    // screen, so (0.5, 0.25) on 400 by 800 is (200, 200); a flipped y would have given 600.
    struct Expected {
        P phase;
        int id;
        Vec2 at;
        bool mouse;
    } expected[] = {{P::Down, 0, {10, 20}, true}, {P::Move, 0, {12, 22}, true}, {P::Up, 0, {12, 22}, true},
                    {P::Down, 1, {200, 200}, false}, {P::Up, 1, {200, 200}, false}};
    ASSERT_EQ(queue.pointers().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const PointerEvent& p = queue.pointers()[i];
        EXPECT_EQ(p.phase, expected[i].phase) << i;
        EXPECT_EQ(p.pointerId, expected[i].id) << i;
        EXPECT_EQ(p.screen, expected[i].at) << i;
        EXPECT_EQ(p.fromMouse, expected[i].mouse) << i;
    }

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    send(e);
    e.key.repeat = 1;  // held down: not a new press
    send(e);
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    send(e);
    ASSERT_EQ(queue.keys().size(), 2u);
    EXPECT_TRUE(queue.keys()[0].down);
    EXPECT_FALSE(queue.keys()[1].down);

    SdlInput::resize(screen, 600, 900);
    EXPECT_EQ((std::pair{screen.width, screen.height}), (std::pair{600, 900}));
    EXPECT_FALSE(r.world().quitRequested());
    e = {};
    e.type = SDL_QUIT;
    send(e);
    EXPECT_TRUE(r.world().quitRequested());
}

TEST(RunWindowed, WithoutADisplayOrRenderingLayerItSaysSoAndFails) {
    {
        RenderWorld r("no-layer");
        r.files.buildList("[]");
        r.w.open();
        EXPECT_EQ(runWindowed(*r.w.world, {}), 1);
        EXPECT_EQ(r.errorsContaining("the rendering layer is not installed"), 1);
    }
    // A video driver that cannot be had stands in for a machine without a display.
    ::setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    // SDL reads the variable when its video part starts, so it has to be set before runWindowed is
    // called.
    RenderWorld r("no-display");
    r.open(R"({"objects": [{"name": "Empty"}]})");
    EXPECT_EQ(runWindowed(r.world(), {}), 1);
    EXPECT_EQ(r.errorsContaining("cannot open a window"), 1);
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace quillo::testing
