// The program's screens in a real window, driven by key presses through
// the X server (its test extension, as a player's keyboard would send them):
// S and R open the settings and the record though both are bound to
// actions, Escape gives up waiting for a key and goes back one screen
// without ending the game, the changes are saved when the screen is left
// with Escape and when the window is closed with the screen still open, and
// a new record keeps the old one beside it. Skipped without an X display
// (tools/test.sh runs the tests under xvfb-run).
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef PELKIN_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#endif

#include "save/input_names.h"
#include "save/record.h"
#include "save/settings.h"
#include "save/storage.h"
#include "tests/program/player_rig.h"
#include "tests/support/env_var.h"
#include "tests/support/display_lock.h"

namespace {

#ifdef PELKIN_X11

namespace fs = std::filesystem;

struct Watchdog {
    explicit Watchdog(unsigned seconds) {
        signal(SIGALRM, [](int) {
            const char msg[] = "test_screens_window: the program did not end; the watchdog ended the test\n";
            [[maybe_unused]] ssize_t n = write(2, msg, sizeof msg - 1);
            _exit(3);
        });
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
};

using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

// A player at the keyboard of the X display: finds the game's window, gives
// it the focus and presses keys, each held for a few frames.
class Player {
public:
    Player() {
        lib_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (lib_) fake_ = reinterpret_cast<FakeKey>(dlsym(lib_, "XTestFakeKeyEvent"));
        display_ = XOpenDisplay(nullptr);
    }
    ~Player() {
        if (display_) XCloseDisplay(display_);
        if (lib_) dlclose(lib_);
    }
    bool ready() const { return display_ && fake_; }

    // Waits until the game's window is shown, and gives it the focus.
    bool findWindow() {
        for (int tries = 0; tries < 300 && !window_; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Window root = DefaultRootWindow(display_), parent, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(display_, root, &root, &parent, &children, &n)) continue;
            for (unsigned i = 0; i < n && !window_; ++i) {
                XWindowAttributes a;
                char* name = nullptr;
                if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
                    XFetchName(display_, children[i], &name) && name) {
                    if (std::string(name).find("Pelkin") != std::string::npos) window_ = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        if (!window_) return false;
        // The window is black while the game loads; keys count once the
        // title's sky is there (on a busy machine that takes a while).
        bool title = false;
        for (int tries = 0; tries < 300 && !title; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (XImage* im = XGetImage(display_, window_, 10, 10, 1, 1, AllPlanes, ZPixmap)) {
                title = (XGetPixel(im, 0, 0) & 0xffffff) != 0;
                XDestroyImage(im);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return true;
    }

    void press(KeySym key) {
        const unsigned code = XKeysymToKeycode(display_, key);
        // Held for several frames and let go for several, as a player's
        // press is (a frame reads the keys held as it starts).
        fake_(display_, code, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fake_(display_, code, False, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }

    // The window's close button, as a window manager reports it.
    void closeWindow() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window_, False, NoEventMask, &e);
        XSync(display_, False);
    }

private:
    void* lib_ = nullptr;
    FakeKey fake_ = nullptr;
    Display* display_ = nullptr;
    Window window_ = 0;
};

// A temporary home with settings that bind R and S to actions.
struct Home {
    rig::Folder dir{"screens_window"};
    EnvVar data{"XDG_DATA_HOME", dir.file("data").c_str()};
    EnvVar config{"XDG_CONFIG_HOME", dir.file("config").c_str()};
    EnvVar pictures{"XDG_PICTURES_DIR", dir.file("pictures").c_str()};
    EnvVar video{"SDL_VIDEODRIVER", "x11"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    EnvVar renderer{"SDL_RENDER_DRIVER", "software"};
    std::string settings() const { return dir.file("config/pelkin2/settings.ini"); }
    std::string record() const { return dir.file("data/pelkin2/record"); }
    Home() {
        Settings s = defaultSettings();
        EXPECT_TRUE(bindKey(s, kActJump, 2, key::kR));
        EXPECT_TRUE(bindKey(s, kActGiveUp, 1, key::kS));
        s.pauseOnFocusLoss = 0;   // no window manager hands the focus about
        std::string error;
        EXPECT_TRUE(writeFileAtomically(settings(), formatSettings(s), error)) << error;
        Record r;
        noteDeath(r, "1-1-0", "1-1", {kCauseFall, 0}, 100, 300);
        EXPECT_TRUE(writeFileAtomically(record(), formatRecord(r), error)) << error;
    }
    int32_t oldRecords() const {
        int32_t n = 0;
        for (const auto& e : fs::directory_iterator(fs::path(record()).parent_path())) {
            const std::string name = e.path().filename().string();
            if (name.size() > 4 && name.substr(name.size() - 4) == ".old") ++n;
        }
        return n;
    }
};

// Runs the program in a window while `play` presses keys; the program's
// exit status.
template <typename Play>
int runWhile(Play play) {
    std::atomic<bool> played{false};
    std::thread player([&] {
        play();
        played = true;
    });
    testing::internal::CaptureStderr();
    const int status = rig::run({"--windowed", "--scale", "1", "--renderer", "software"});
    testing::internal::GetCapturedStderr();
    player.join();
    EXPECT_TRUE(played);
    return status;
}

bool canRun(std::string& why) {
    if (!std::getenv("DISPLAY")) return why = "no DISPLAY", false;
    Player p;
    if (!p.ready()) return why = "no X display or no X test extension library", false;
    return true;
}

TEST(ScreensWindow, EscapeBacksOutAndKeepsTheChangesAndBoundKeysStillOpenTheScreens) {
    std::string why;
    if (!canRun(why)) GTEST_SKIP() << why;
    DisplayLock lock;
    Home home;
    Watchdog dog(120);
    bool found = false;
    const int status = runWhile([&] {
        Player p;
        found = p.findWindow();
        if (!found) return;
        // The settings, though S gives up in play.
        p.press(XK_s);
        p.press(XK_Down);     // walk left's first place
        p.press(XK_Return);   // waits for a key...
        p.press(XK_Escape);   // ...gives up, and the game goes on
        p.press(XK_Up);       // the page's name
        p.press(XK_Left);     // the sound and window page
        p.press(XK_Down);     // the music
        p.press(XK_Left);     // 9
        p.press(XK_Escape);   // saved, back on the title
        // The record, though R jumps in play: a new record.
        p.press(XK_r);
        p.press(XK_Up);       // the last row
        p.press(XK_Return);
        p.press(XK_Return);   // yes
        p.press(XK_Escape);   // back on the title
        p.press(XK_Escape);   // and Escape on the title ends the game
    });
    ASSERT_TRUE(found) << "the game's window never showed";
    EXPECT_EQ(status, 0);
    const std::string settings = rig::readAll(home.settings());
    EXPECT_NE(settings.find("music = 9\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("walk_left = left kp_4\n"), std::string::npos) << settings;
    EXPECT_EQ(home.oldRecords(), 1);
}

TEST(ScreensWindow, ClosingTheWindowOnTheSettingsScreenSavesTheChanges) {
    std::string why;
    if (!canRun(why)) GTEST_SKIP() << why;
    DisplayLock lock;
    Home home;
    Watchdog dog(120);
    bool found = false;
    const int status = runWhile([&] {
        Player p;
        found = p.findWindow();
        if (!found) return;
        p.press(XK_s);
        p.press(XK_Left);     // the sound and window page
        p.press(XK_Down);
        p.press(XK_Down);     // the effects
        p.press(XK_Left);
        p.press(XK_Left);     // 8
        p.closeWindow();
    });
    ASSERT_TRUE(found) << "the game's window never showed";
    EXPECT_EQ(status, 0);
    const std::string settings = rig::readAll(home.settings());
    EXPECT_NE(settings.find("effects = 8\n"), std::string::npos) << settings;
}

#endif

}  // namespace
