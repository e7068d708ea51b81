// The real window: under a virtual X display the game opens its window, draws the scene,
// quits cleanly when the window is closed the way a window manager closes it, and hears a
// mouse dragged through the X server the way a person drags it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef QUILLO_HAVE_XTEST
#include <X11/extensions/XTest.h>
#endif
#include <poll.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Children die with the test and keep off its output, so a failed test can never leave a
// display server or a game behind holding the test runner's pipe.
// `errFile`, when given, takes the child's error output; `keepFd` stays open in the child.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& errFile = {}, int keepFd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) close(fd);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(errFile.empty() ? quiet : open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Windows come and go while the game starts (SDL probes with short-lived ones): an X error
// about one of them is expected, not fatal as Xlib's default handler would make it.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// The shown window of that title. SDL may replace its first window by another when it sets up
// its renderer, so only a window on the screen counts.
Window findWindow(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::string(name) == title;
        XFree(name);
        XWindowAttributes a;
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(d, children[i], title);
    if (children) XFree(children);
    return found;
}

// Slow machines and sanitizer builds under a full parallel test run take their time; a
// healthy run waits for signals, never for these.
constexpr auto kPatience = std::chrono::seconds(60);

// Xvfb picks a free display number itself and writes it to `fd` once it accepts clients.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        ssize_t n = read(fd, &c, 1);
        if (n <= 0) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        xvfb = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "720x1280x24",
                      "-nolisten", "tcp"},
                     {}, {}, ready[1]);
        close(ready[1]);
        std::string number = readDisplayNumber(ready[0]);
        close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
        x = XOpenDisplay(display.c_str());
        ASSERT_NE(x, nullptr) << "cannot reach Xvfb on " << display;
        XSetErrorHandler(ignoreXErrors);
        // Windows coming and going are what the test waits for.
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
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
    std::vector<std::string> gameArgs() const {
        return {QUILLO_BINARY, "--data-dir", data.string(), "--scene", "Start"};
    }
    std::vector<std::string> gameEnv() const {
        return {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",  // X11 and SDL keep theirs
                std::string("QUILLO_CONTENT_DIR=") + QUILLO_TEST_FIXTURES + "/window"};
    }
    // Waits for the next X events (a window mapped, say), or a fifth of a second.
    void awaitEvents() {
        pollfd p{ConnectionNumber(x), POLLIN, 0};
        if (!XPending(x)) poll(&p, 1, 200);
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
        }
    }
    Window waitForWindow() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Window w = findWindow(x, DefaultRootWindow(x), "Quillo");
        while (!w && std::chrono::steady_clock::now() < deadline) {
            awaitEvents();
            w = findWindow(x, DefaultRootWindow(x), "Quillo");
        }
        return w;
    }
    // The game's exit status once it has ended, or -1.
    int waitForExit() {
        int status = -1;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(game, &status, WNOHANG) == game) {
                game = -1;
                return status;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    // Closes the window the way a window manager does when the player clicks its close box.
    void closeWindow(Window w) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = w;
        close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", True);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        XSendEvent(x, w, False, NoEventMask, &close);
        XFlush(x);
    }
    // The colour at the game window's centre once `wanted` holds for it (or the last one
    // seen); `shown` is the window it was read from.
    template <typename Wanted>
    unsigned long waitForCentre(Wanted wanted, Window* shown = nullptr) {
        unsigned long centre = 0;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            Window w = findWindow(x, DefaultRootWindow(x), "Quillo");
            if (shown) *shown = w;
            XWindowAttributes a;
            if (XGetWindowAttributes(x, w, &a) && a.width > 0) {
                if (XImage* image = XGetImage(x, w, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap)) {
                    centre = XGetPixel(image, 0, 0) & 0xffffff;
                    XDestroyImage(image);
                    if (wanted(centre)) break;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        return centre;
    }
    // The game's window once it has presented a frame, which comes after the scene's first
    // step (when the mechanisms listen), or 0. An empty window may show anything (what lay
    // behind it), so the test paints it a colour of its own and waits for the game to paint
    // over it.
    Window waitForFirstFrame() {
        constexpr unsigned long kMarker = 0x010203;
        Window marked = 0;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            Window w = findWindow(x, DefaultRootWindow(x), "Quillo");
            if (w && w != marked) {  // SDL may have replaced its first window
                XSetWindowBackground(x, w, kMarker);
                XClearWindow(x, w);
                XSync(x, False);
                marked = w;
            }
            XWindowAttributes a;
            if (w && XGetWindowAttributes(x, w, &a) && a.width > 0) {
                if (XImage* image = XGetImage(x, w, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap)) {
                    unsigned long centre = XGetPixel(image, 0, 0) & 0xffffff;
                    XDestroyImage(image);
                    if (centre != kMarker) return w;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string display;
    pid_t xvfb = -1, game = -1;
    Display* x = nullptr;
    fs::path data;
};

TEST_F(WindowTest, OpensDrawsAndQuitsWhenClosed) {
    game = spawn(gameArgs(), gameEnv());
    ASSERT_NE(waitForWindow(), 0u) << "no window titled Quillo appeared";
    // The fixture's camera clears to a known colour (#336699): the window shows it once the
    // first frames are drawn (slowly in a sanitizer build).
    Window w = 0;
    EXPECT_EQ(waitForCentre([](unsigned long c) { return c == 0x336699; }, &w), 0x336699u)
        << "the window never showed the scene's background";

    closeWindow(w);
    int status = waitForExit();
    ASSERT_EQ(game, -1) << "the game did not quit when its window was closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// `--frames N` ends the run by itself after N frames, as closing the window does: exit 0 and
// the dump written with the world as it was after exactly N frames of 1/60 s.
TEST_F(WindowTest, ClosesByItselfAfterTheFramesAskedFor) {
    const fs::path dumpFile = data / "frames.json";
    auto args = gameArgs();
    for (const char* extra : {"--frames", "30", "--dump"}) args.push_back(extra);
    args.push_back(dumpFile.string());
    game = spawn(args, gameEnv());
    int status = waitForExit();
    ASSERT_EQ(game, -1) << "the game did not close after its frames";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << "no dump at " << dumpFile;
    // Real frame times vary in a window, each at most a third of a second of game time.
    EXPECT_GT(dump["time"].get<double>(), 0.0);
    EXPECT_LE(dump["time"].get<double>(), 30 / 3.0 + 0.01);

    const fs::path errors = data / "bad-frames.txt";
    auto bad = gameArgs();
    for (const char* extra : {"--frames", "0"}) bad.push_back(extra);
    game = spawn(bad, gameEnv(), errors);
    status = waitForExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(readFile(errors).find("--frames needs a number of frames from 1, got '0'"), std::string::npos)
        << readFile(errors);
}

// Two windows on one data folder would save over each other's progress: the second says
// that one is running and leaves; once the first has gone, a new one starts.
TEST_F(WindowTest, ASecondWindowOnTheSameDataFolderRefusesToStart) {
    game = spawn(gameArgs(), gameEnv());
    ASSERT_NE(waitForWindow(), 0u) << "no window titled Quillo appeared";

    const fs::path errors = fs::temp_directory_path() / ("quillo-second-" + std::to_string(getpid()) + ".txt");
    pid_t second = spawn(gameArgs(), gameEnv(), errors);
    int status = -1;
    for (int i = 0; i < 200 && waitpid(second, &status, WNOHANG) != second; ++i) std::this_thread::sleep_for(50ms);
    if (!WIFEXITED(status)) kill(second, SIGKILL), waitpid(second, &status, 0);
    const std::string said = readFile(errors);
    fs::remove(errors);
    ASSERT_TRUE(WIFEXITED(status)) << "the second window kept running";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("another Quillo is already running on the data folder " + data.string()), std::string::npos)
        << said;

    // The lock goes with the process, even when it is killed.
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    for (int i = 0; i < 100 && findWindow(x, DefaultRootWindow(x), "Quillo"); ++i) std::this_thread::sleep_for(50ms);
    game = spawn(gameArgs(), gameEnv());
    EXPECT_NE(waitForWindow(), 0u) << "a window could not start after the first one was killed";
}

// Where the game draws a mechanism's touch area at a window size: its headless run at that
// size says where the area and the camera are once the scene has fitted itself.
struct ScreenSpot {
    int x = 0, y = 0;
    float pixelsPerUnit = 0;
};
ScreenSpot whereDrawn(const std::string& scene, const std::string& component, int width, int height,
                      const fs::path& scratch, std::string& problem) {
    const fs::path dumpFile = scratch / "where.json";
    pid_t sim = spawn({QUILLO_BINARY, "sim", "--scene", scene, "--size", std::to_string(width) + "x" +
                       std::to_string(height), "--seconds", "0.1", "--data-dir", (scratch / "sim").string(),
                       "--dump", dumpFile.string()},
                      {"ASAN_OPTIONS=detect_leaks=0"});
    int status = -1;
    waitpid(sim, &status, 0);
    std::ifstream in(dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || dump.is_discarded()) {
        problem = "the headless run of " + scene + " failed";
        return {};
    }
    const nlohmann::json *area = nullptr, *camera = nullptr, *cameraObject = nullptr;
    for (auto& o : dump["objects"]) {
        auto& c = o["components"];
        if (c.contains(component) && c.contains("BoxCollider2D")) area = &o;
        if (c.contains("Camera") && (!camera || c["Camera"]["depth"] > (*camera)["depth"])) {
            camera = &c["Camera"];
            cameraObject = &o;
        }
    }
    if (!area || !camera) {
        problem = scene + " has no " + component + " with a box collider, or no camera";
        return {};
    }
    auto& rect = (*camera)["rect"];
    if (rect != nlohmann::json{0.0, 0.0, 1.0, 1.0}) {
        problem = "the camera does not fill the window";
        return {};
    }
    const float ppu = static_cast<float>(height) / (2 * (*camera)["orthographicSize"].get<float>());
    auto& box = (*area)["components"]["BoxCollider2D"];
    float wx = (*area)["position"][0].get<float>() + box["offset"][0].get<float>();
    float wy = (*area)["position"][1].get<float>() + box["offset"][1].get<float>();
    float cx = (*cameraObject)["position"][0].get<float>(), cy = (*cameraObject)["position"][1].get<float>();
    return {static_cast<int>(std::lround(width / 2.0f + (wx - cx) * ppu)),
            static_cast<int>(std::lround(height / 2.0f - (wy - cy) * ppu)), ppu};
}

// A mouse dragged across Level2's belt in 4-pixel steps, through the X server as a real mouse
// reports it (many reports a frame), starts the belt; the window, closed right after, leaves
// the belt's state in its dump.
TEST_F(WindowTest, AMouseDraggedInFourPixelStepsAcrossLevel2sBeltStartsIt) {
#ifndef QUILLO_HAVE_XTEST
    GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
#else
    int base = 0, minor = 0, major = 0, error = 0;
    if (!XTestQueryExtension(x, &base, &error, &major, &minor)) GTEST_SKIP() << "Xvfb lacks the X test extension";
    fs::create_directories(data);
    std::string problem;
    const ScreenSpot belt = whereDrawn("Level2", "ConveyorBeltController", 540, 960, data, problem);
    ASSERT_TRUE(problem.empty()) << problem;

    const fs::path dumpFile = data / "window.json", said = data / "said.txt";
    game = spawn({QUILLO_BINARY, "--data-dir", data.string(), "--scene", "Level2", "--size", "540x960", "--dump",
                  dumpFile.string()},
                 {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}, said);
    ASSERT_NE(waitForWindow(), 0u) << "no window titled Quillo appeared";
    const Window w = waitForFirstFrame();
    ASSERT_NE(w, 0u) << "the window never drew a frame";

    int left = 0, top = 0;
    Window child;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &left, &top, &child);
    const int screen = DefaultScreen(x);
    const int half = static_cast<int>(1.35f * belt.pixelsPerUnit);  // a 2.7-unit swipe, as a finger makes it
    XTestFakeMotionEvent(x, screen, left + belt.x - half, top + belt.y, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XFlush(x);
    for (int px = belt.x - half; px <= belt.x + half; px += 4) {
        XTestFakeMotionEvent(x, screen, left + px, top + belt.y, CurrentTime);
        XFlush(x);
        std::this_thread::sleep_for(2ms);  // a fast mouse: several reports a frame
    }
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
    // The window plays what came before its closing.
    closeWindow(w);
    int status = waitForExit();
    ASSERT_EQ(game, -1) << "the game did not quit when its window was closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(said);

    std::ifstream in(dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << "no dump at " << dumpFile;
    const nlohmann::json* direction = nullptr;
    for (auto& o : dump["objects"])
        if (o["components"].contains("ConveyorBeltController")) direction = &o["components"]["ConveyorBelt"]["Direction"];
    ASSERT_TRUE(direction) << "the dump holds no belt";
    EXPECT_EQ(direction->get<float>(), 1.0f) << "the belt did not start forwards; the game ran " << dump["time"]
                                             << " s and said " << dump["log"];
#endif
}

}  // namespace
