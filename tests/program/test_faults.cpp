// Faults from outside the game: the millisecond clock wrapping, and asset
// folders that cannot be read (those met in the window back end are in
// test_faults_window.cpp). In each the game says what is wrong in one line
// per file (or none) and plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/driver.h"
#include "program/frame.h"
#include "tests/support/asset_folder.h"
#include "tests/support/test_kit.h"

namespace {

namespace fs = std::filesystem;
using faults::AssetFolder;

// The headless kit, with every wait the frame asks for written down, and
// drawing that takes `drawMs` milliseconds of its clock.
struct TimedKit {
    TestKit kit{makeHeadlessKit()};
    int32_t drawMs = 0;
    TimedKit() {
        kit.onCall = [this](const KitCall& c) {
            if (c.op == "flip") kit.inner()->waitMilliseconds(drawMs);   // the frame's drawing took this long
        };
    }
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
        TimedKit timed;
        timed.drawMs = c.drawMs;
        TestKit& kit = timed.kit;
        auto g = std::make_unique<Game>(newGame(1));
        {
            TempDir empty;   // no assets: only the clock matters here
            WorkingDirectory wd(empty.path);
            testing::internal::CaptureStderr();
            ASSERT_TRUE(startGame(*g, kit, kit.media));
            testing::internal::GetCapturedStderr();
        }
        kit.inner()->waitMilliseconds(INT32_MAX - 100);   // 2^31 - 101
        ASSERT_EQ(kit.nowMilliseconds(), INT32_MAX - 100);
        KeySet keys;
        keys.down[kKeyEnter] = 1;   // title, then the intro counting its frames
        for (size_t f = 0; f < c.waits.size(); ++f) {
            kit.calls.clear();
            runFrame(*g, kit, kit.media, frameInputOf(keys));
            EXPECT_EQ(kit.waits(), c.waits[f]) << "frame " << f;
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
