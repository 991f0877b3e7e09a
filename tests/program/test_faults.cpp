// Faults from outside the game: the window closed while the hint window
// waits for a key, no sound device, the millisecond clock wrapping, and
// asset folders that cannot be read. In each the game says what is wrong in
// one line per file (or none) and plays on, or ends as the player asked.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/frame.h"
#include "game/game.h"
#include "platform/kit.h"
#include "test_faults_folder.h"

namespace {

namespace fs = std::filesystem;
using faults::AssetFolder;

// Sets an environment variable for the length of a test.
struct EnvVar {
    std::string name, old;
    bool had;
    EnvVar(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr) {
        if (had) old = std::getenv(n);
        setenv(n, value, 1);
    }
    ~EnvVar() {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Ends the test program when a wait never returns, instead of hanging.
struct Watchdog {
    explicit Watchdog(unsigned seconds) {
        signal(SIGALRM, [](int) {
            const char msg[] = "test_faults: a wait did not return; the watchdog ended the test\n";
            [[maybe_unused]] ssize_t n = write(2, msg, sizeof msg - 1);
            _exit(3);
        });
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
};

// A window kit on SDL's dummy video driver, with the game's assets loaded;
// nullptr when no window can be opened here. `errors` gets standard error.
std::unique_ptr<Kit> startWindowGame(std::unique_ptr<Game>& g, std::string& errors) {
    auto kit = makeSdlKit(WindowOptions{});
    g = std::make_unique<Game>(newGame(kit.get(), 1));
    WorkingDirectory wd(faults::realAssets());
    testing::internal::CaptureStderr();
    const bool started = startGame(*g);
    errors = testing::internal::GetCapturedStderr();
    if (!started) return nullptr;
    return kit;
}

}  // namespace

TEST(Faults, ClosingTheWindowWhileTheHintWindowWaitsForAKey) {
    EnvVar video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<Game> gp;
    std::string errors;
    auto kit = startWindowGame(gp, errors);
    if (!kit) GTEST_SKIP() << "no window can be opened here: " << errors;
    Game& g = *gp;
    KeySet none;
    kit->setReplayKeys(&none);

    // Stage 1-1 built, then its hint window with the text shown: the next
    // frame starts closing it, the one after waits for a key first.
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0, g.gameMode = 1, g.stageReady = 0;
    updateFrame(g);
    ASSERT_EQ(g.stageReady, 1);
    g.hintState = 2, g.hintTimer = 80000000, g.hintId = 1, g.hintWindowHeight = 18300;
    updateFrame(g);
    ASSERT_EQ(g.hintState, 3);
    ASSERT_EQ(g.hintTimer, 15);
    EXPECT_EQ(kit->pumpMessages(), 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    {
        Watchdog dog(20);
        updateFrame(g);   // the key wait sees the close and returns
    }
    EXPECT_EQ(g.hintState, 3);
    EXPECT_EQ(g.hintTimer, 14);
    EXPECT_NE(kit->pumpMessages(), 0);   // and the frame loop ends
    kit->kitEnd();
}

TEST(Faults, NoSoundDeviceGivesOneLineAndASilentGame) {
    EnvVar video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "no-such-sound-driver");
    std::unique_ptr<Game> gp;
    std::string errors;
    auto kit = startWindowGame(gp, errors);
    if (!kit) GTEST_SKIP() << "no window can be opened here: " << errors;
    Game& g = *gp;
    const std::vector<std::string> lines = faults::lines(errors);
    ASSERT_EQ(lines.size(), 1u) << errors;
    EXPECT_NE(lines[0].find("sound"), std::string::npos) << lines[0];

    // Every sound still has a handle; the game starts a stage and plays on
    // (Space held: 16 ms frames), its music "playing" on the kit's clock.
    EXPECT_GT(g.assets.sound.jump, 0);
    EXPECT_GT(g.assets.sound.field, 0);
    KeySet keys;
    keys.down[kKeySpace] = 1;
    keys.down[kKeyEnter] = 1;
    kit->setReplayKeys(&keys);
    testing::internal::CaptureStderr();
    for (int f = 0; f < 40 && kit->pumpMessages() == 0; ++f) updateFrame(g);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g.gameMode, 1);
    EXPECT_EQ(g.stageReady, 1);
    EXPECT_EQ(kit->isSoundPlaying(g.currentBgm), 1);
    EXPECT_EQ(kit->playSound(g.assets.sound.jump, 1, 1), 0);
    kit->kitEnd();
}

namespace {

// The headless kit, with every wait the game asks for written down, and
// drawing that takes `drawMs` milliseconds of its clock.
class TimedKit final : public Kit {
public:
    std::unique_ptr<Kit> in = makeHeadlessKit();
    int32_t drawMs = 0;
    std::vector<int32_t> waits;

    void setScreenMode(int32_t w, int32_t h, int32_t d, int32_t hz) override { in->setScreenMode(w, h, d, hz); }
    void setWindowIcon(int32_t r) override { in->setWindowIcon(r); }
    void setWindowed(int32_t w) override { in->setWindowed(w); }
    void setWindowTitle(const char* t) override { in->setWindowTitle(t); }
    void setLogFileEnabled(int32_t e) override { in->setLogFileEnabled(e); }
    int32_t kitInit() override { return in->kitInit(); }
    void kitEnd() override { in->kitEnd(); }
    int32_t pumpMessages() override { return in->pumpMessages(); }
    void setFontSize(int32_t s) override { in->setFontSize(s); }
    void setFontThickness(int32_t t) override { in->setFontThickness(t); }
    void setFontType(int32_t e) override { in->setFontType(e); }
    int32_t isKeyDown(int32_t c) override { return in->isKeyDown(c); }
    int32_t readPad(int32_t w) override { return in->readPad(w); }
    void setReplayKeys(const KeySet* k) override { in->setReplayKeys(k); }
    KeySet sampleDeviceKeys() override { return in->sampleDeviceKeys(); }
    int32_t nowMilliseconds() override { return in->nowMilliseconds(); }
    void waitMilliseconds(int32_t ms) override {
        waits.push_back(ms);
        in->waitMilliseconds(ms);
    }
    void waitForKey() override { in->waitForKey(); }
    int32_t loadImage(const char* p, int32_t f) override { return in->loadImage(p, f); }
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) override {
        return in->cutImage(x, y, w, h, i);
    }
    int32_t imageSize(int32_t i, int32_t* w, int32_t* h) override { return in->imageSize(i, w, h); }
    void setTransparentColour(int32_t r, int32_t g, int32_t b) override { in->setTransparentColour(r, g, b); }
    void setSoundLoadMode(int32_t m) override { in->setSoundLoadMode(m); }
    int32_t loadSound(const char* p, int32_t b, int32_t u) override { return in->loadSound(p, b, u); }
    int32_t playSound(int32_t s, int32_t t, int32_t r) override { return in->playSound(s, t, r); }
    int32_t stopSound(int32_t s, int32_t u) override { return in->stopSound(s, u); }
    int32_t isSoundPlaying(int32_t s) override { return in->isSoundPlaying(s); }
    void setDrawTarget(int32_t t) override { in->setDrawTarget(t); }
    void clearScreen() override { in->clearScreen(); }
    void flipScreen() override {
        in->flipScreen();
        in->waitMilliseconds(drawMs);   // the frame's drawing took this long
    }
    int32_t colour(int32_t r, int32_t g, int32_t b) override { return in->colour(r, g, b); }
    void drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int32_t f) override {
        in->drawBox(x1, y1, x2, y2, c, f);
    }
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int32_t t) override {
        in->drawLine(x1, y1, x2, y2, c, t);
    }
    void drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t c, int32_t f, int32_t t) override {
        in->drawOval(cx, cy, rx, ry, c, f, t);
    }
    void drawImage(int32_t x, int32_t y, int32_t i, int32_t t) override { in->drawImage(x, y, i, t); }
    void drawImageMirrored(int32_t x, int32_t y, int32_t i, int32_t t) override {
        in->drawImageMirrored(x, y, i, t);
    }
    void drawImageRotated(int32_t cx, int32_t cy, double s, double a, int32_t i, int32_t t, int32_t mx,
                          int32_t my) override {
        in->drawImageRotated(cx, cy, s, a, i, t, mx, my);
    }
    void drawText(int32_t x, int32_t y, const std::string& t, int32_t c, int32_t e) override {
        in->drawText(x, y, t, c, e);
    }
    const std::vector<uint32_t>& shownPicture() const override { return in->shownPicture(); }
    bool savePicturePng(const std::string& p) const override { return in->savePicturePng(p); }
    std::string soundName(int32_t s) const override { return in->soundName(s); }
};

}  // namespace

TEST(Faults, TheClockWrapsAndNoFrameWaitsMoreThanOneBudget) {
    // The clock is 31 bits wide. Starting 101 ms before it wraps, with 33 ms
    // frames, the wrap falls inside frame 3 (between its start and the
    // reading after drawing: no wait at all) when drawing takes 5 ms, and on
    // a frame's boundary when drawing takes no time.
    struct Case {
        int32_t drawMs;
        std::vector<std::vector<int32_t>> waits;   // per frame
    };
    const Case cases[] = {
        {5, {{28}, {28}, {28}, {}, {28}, {28}, {28}, {28}}},
        {0, {{33}, {33}, {33}, {33}, {33}, {33}, {33}, {33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drawing takes " + std::to_string(c.drawMs) + " ms");
        TimedKit kit;
        kit.drawMs = c.drawMs;
        auto g = std::make_unique<Game>(newGame(&kit, 1));
        {
            TempDir empty;   // no assets: only the clock matters here
            WorkingDirectory wd(empty.path);
            testing::internal::CaptureStderr();
            ASSERT_TRUE(startGame(*g));
            testing::internal::GetCapturedStderr();
        }
        kit.in->waitMilliseconds(INT32_MAX - 100);   // 2^31 - 101
        ASSERT_EQ(kit.nowMilliseconds(), INT32_MAX - 100);
        KeySet keys;
        keys.down[kKeyEnter] = 1;   // title, then the intro counting its frames
        kit.setReplayKeys(&keys);
        for (size_t f = 0; f < c.waits.size(); ++f) {
            kit.waits.clear();
            updateFrame(*g);
            EXPECT_EQ(kit.waits, c.waits[f]) << "frame " << f;
        }
        EXPECT_GE(kit.nowMilliseconds(), 0);
        EXPECT_LT(kit.nowMilliseconds(), 1000);   // wrapped
        EXPECT_EQ(g->gameMode, 10);
        EXPECT_EQ(g->modeTimer, static_cast<int32_t>(c.waits.size()) - 1);   // every frame ran
    }
}

// Asset folders that cannot be read: one line per file that names it, and
// the game starts a stage and plays.
TEST(Faults, UnreadableAssetFolders) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        int expectedLines;
        const char* onlyUnder;   // every line names a file under this folder
    };
    const Case cases[] = {
        // A folder with a res/ is the game's folder even when nothing in it
        // loads; without one the game looks further (the installed files).
        {"empty asset folders",
         [](const fs::path& d) {
             for (const char* sub : {"res", "SE", "BGM"}) fs::create_directories(d / sub);
         },
         31, ""},
        {"an empty res/",
         [](const fs::path& d) {
             AssetFolder::linkAll(d);
             fs::remove_all(d / "res");
             fs::create_directories(d / "res");
         },
         9, "res/"},
        {"every asset is a folder",
         [](const fs::path& d) {
             for (const std::string& f : faults::assetFiles()) fs::create_directories(d / f);
         },
         31, ""},
        {"links that lead nowhere",
         [](const fs::path& d) {
             for (const std::string& f : faults::assetFiles()) {
                 fs::create_directories((d / f).parent_path());
                 fs::create_symlink(d / "gone" / f, d / f);
             }
         },
         31, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.path);
        const faults::Run run = faults::runHeadlessIn(dir.path, 40);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(static_cast<int>(run.errors.size()), c.expectedLines);
        for (const std::string& f : faults::assetFiles()) {
            if (f.rfind(c.onlyUnder, 0) != 0) continue;
            EXPECT_EQ(faults::linesNaming(run.errors, f), 1) << f;
        }
        ASSERT_EQ(run.trace.size(), 40u);
        EXPECT_EQ(run.lastValue("gameMode"), "1");
        EXPECT_EQ(run.lastValue("stageReady"), "1");
    }
}

TEST(Faults, AResFolderWithoutReadPermission) {
    AssetFolder folder;
    const fs::path res = folder / "res";
    fs::remove_all(res);
    fs::create_directories(res);
    for (const std::string& f : faults::assetFiles())
        if (f.rfind("res/", 0) == 0) fs::copy_file(faults::realAssets() / f, folder / f);
    chmod(res.c_str(), 0);
    struct Restore {
        fs::path p;
        ~Restore() { chmod(p.c_str(), 0755); }
    } restore{res};
    if (access((folder / "res/player.png").c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads any file, whatever its permissions";
    const faults::Run run = faults::runHeadlessIn(folder.dir.path, 40);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors.size(), 9u);
    for (const std::string& f : faults::assetFiles())
        if (f.rfind("res/", 0) == 0) {
            EXPECT_EQ(faults::linesNaming(run.errors, f), 1) << f;
        }
    EXPECT_EQ(run.lastValue("gameMode"), "1");
}
