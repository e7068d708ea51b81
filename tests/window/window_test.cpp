// The real window: under a virtual X display the game opens its window, draws the scene,
// and quits cleanly when the window is closed the way a window manager closes it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Children die with the test and keep off its output, so a failed test can never leave a
// display server or a game behind holding the test runner's pipe.
// `errFile`, when given, takes the child's error output.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& errFile = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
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

// The display number that Xvfb writes on `fd` once it listens ("93\n"); empty if it says
// nothing within five seconds.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 5000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

// Windows come and go while the game starts (SDL probes with short-lived ones): an X error
// about one of them is expected, not fatal as Xlib's default handler would make it.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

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
        // Xvfb takes the first free display and writes its number down a pipe, so tests of
        // other trees running at the same time never meet on one.
        int numberPipe[2];
        ASSERT_EQ(pipe(numberPipe), 0);
        xvfb = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0", "720x1280x24",
                      "-nolisten", "tcp"},
                     {});
        close(numberPipe[1]);
        display = ":" + readDisplayNumber(numberPipe[0]);
        close(numberPipe[0]);
        ASSERT_NE(display, ":") << "Xvfb named no display";
        for (int i = 0; i < 100 && !x; ++i) {
            std::this_thread::sleep_for(50ms);
            x = XOpenDisplay(display.c_str());
        }
        ASSERT_NE(x, nullptr) << "Xvfb did not start";
        XSetErrorHandler(ignoreXErrors);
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
    Window waitForWindow() {
        Window w = 0;
        for (int i = 0; i < 200 && !w; ++i) {
            std::this_thread::sleep_for(50ms);
            w = findWindow(x, DefaultRootWindow(x), "Quillo");
        }
        return w;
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
    const Window w = waitForWindow();
    ASSERT_NE(w, 0u) << "no window titled Quillo appeared";
    // The fixture's camera clears to a known colour (#336699): the window shows it once the
    // first frames are drawn (slowly in a sanitizer build).
    unsigned long centre = 0;
    for (int i = 0; i < 300 && centre != 0x336699; ++i) {
        std::this_thread::sleep_for(50ms);
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, w, &a) || a.width <= 0) continue;
        XImage* image = XGetImage(x, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                  AllPlanes, ZPixmap);
        if (!image) continue;
        centre = XGetPixel(image, a.width / 2, a.height / 2) & 0xffffff;
        XDestroyImage(image);
    }
    EXPECT_EQ(centre, 0x336699u) << "the window never showed the scene's background";

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", True);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    XSendEvent(x, w, False, NoEventMask, &close);
    XFlush(x);

    int status = -1;
    for (int i = 0; i < 300; ++i) {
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

}  // namespace
