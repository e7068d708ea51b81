// The real window: under a virtual X display the game opens its window, draws the scene,
// and quits cleanly when the window is closed the way a window manager closes it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    pid_t pid = fork();
    if (pid == 0) {
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

Window findWindow(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::string(name) == title;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(d, children[i], title);
    if (children) XFree(children);
    return found;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        display = ":" + std::to_string(90 + getpid() % 100);
        xvfb = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"}, {});
        for (int i = 0; i < 100 && !x; ++i) {
            std::this_thread::sleep_for(50ms);
            x = XOpenDisplay(display.c_str());
        }
        ASSERT_NE(x, nullptr) << "Xvfb did not start";
        data = fs::temp_directory_path() / ("quillo-window-" + std::to_string(getpid()));
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        fs::remove_all(data);
    }
    std::string display;
    pid_t xvfb = -1, game = -1;
    Display* x = nullptr;
    fs::path data;
};

TEST_F(WindowTest, OpensDrawsAndQuitsWhenClosed) {
    game = spawn({QUILLO_BINARY, "--data-dir", data.string(), "--scene", "Start"},
                 {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",  // X11 and SDL keep theirs
                  std::string("QUILLO_CONTENT_DIR=") + QUILLO_TEST_FIXTURES + "/window"});
    Window w = 0;
    for (int i = 0; i < 200 && !w; ++i) {
        std::this_thread::sleep_for(50ms);
        w = findWindow(x, DefaultRootWindow(x), "Quillo");
    }
    ASSERT_NE(w, 0u) << "no window titled Quillo appeared";
    std::this_thread::sleep_for(700ms);  // a few frames

    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x, w, &a));
    XImage* image = XGetImage(x, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // The fixture's camera clears to a known colour (#336699): the window shows it.
    unsigned long centre = XGetPixel(image, a.width / 2, a.height / 2);
    XDestroyImage(image);
    EXPECT_EQ((centre >> 16) & 0xff, 0x33u);
    EXPECT_EQ((centre >> 8) & 0xff, 0x66u);
    EXPECT_EQ(centre & 0xff, 0x99u);

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", True);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    XSendEvent(x, w, False, NoEventMask, &close);
    XFlush(x);

    int status = -1;
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(50ms);
        if (waitpid(game, &status, WNOHANG) == game) {
            game = -1;
            break;
        }
    }
    ASSERT_EQ(game, -1) << "the game did not quit when its window was closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
