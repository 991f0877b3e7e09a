// The program itself, started as a user or a hostile file would start it:
// inputs that are no files, endless or huge; outputs that cannot be
// written; areas that do not exist. Each ends at once with one line on
// standard error naming the option and the file, and an exit status that
// says so (2 for a bad option or input, 1 for a file that cannot be
// written); nothing of the run is lost in silence.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program/replay.h"
#include "tests/support/asset_folder.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::vector<std::string> errors;
};

std::string program() { return std::string(PELKIN_BINARY_DIR) + "/pelkin"; }

// Starts the program with `args` in a folder of its own (HOME and the XDG
// folders inside it, so nothing of the user's is read or written).
pid_t start(const TempDir& home, const std::vector<std::string>& args) {
    const std::string err = home.file("stderr.txt");
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("HOME", home.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    setenv("XDG_PICTURES_DIR", home.path.c_str(), 1);
    if (!freopen(err.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(99);
    std::vector<char*> argv;
    std::string name = program();
    argv.push_back(name.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(name.c_str(), argv.data());
    _exit(98);
}

Ran finish(const TempDir& home, pid_t pid) {
    Ran r;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.errors = faults::lines(faults::readFile(home.file("stderr.txt")));
    return r;
}

Ran run(const TempDir& home, const std::vector<std::string>& args) { return finish(home, start(home, args)); }

std::string areaList() {
    return "the areas are 1-1-0 1-2-0 1-2-1 1-2-2 1-3-0 1-3-1 1-3-5 1-4-0 2-1-0 2-2-0 2-2-1 2-2-2 2-3-0 2-4-0 "
           "2-4-1 2-4-2 3-1-0";
}

}  // namespace

TEST(BadInputs, EachEndsAtOnceWithOneLineAndItsStatus) {
    TempDir home;
    const std::string t = home.path.string();
    fs::create_directories(t + "/folder");
    // A FIFO nobody writes to: reading it would wait for ever.
    ASSERT_EQ(mkfifo((t + "/fifo.replay").c_str(), 0600), 0);
    // A replay larger than the limit, without the disk it would take.
    {
        const int fd = open((t + "/huge.replay").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, kReplayFileLimit + 1), 0);
        close(fd);
    }
    std::ofstream(t + "/long.replay") << "pelkin-replay 1\n" << std::string(5000, '#') << "\n";
    std::ofstream(t + "/ok.replay") << "pelkin-replay 1\nseed 3\n10 -\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {{"--replay", "/dev/zero"}, 2, "pelkin: cannot read replay '/dev/zero': not a regular file"},
        {{"--replay", t + "/fifo.replay"}, 2, "pelkin: cannot read replay '" + t + "/fifo.replay': not a regular file"},
        {{"--replay", t + "/folder"}, 2, "pelkin: cannot read replay '" + t + "/folder': a folder, not a file"},
        {{"--replay", t + "/huge.replay"}, 2, "pelkin: cannot read replay '" + t + "/huge.replay': larger than 64 MiB"},
        {{"--replay", t + "/long.replay"}, 2, "pelkin: " + t + "/long.replay:2: a line longer than 4 KiB"},
        {{"--frames", "300", "--trace", "/dev/full"}, 1, "pelkin: --trace '/dev/full': cannot write (No space left on device)"},
        {{"--frames", "300", "--frame-times", "/dev/full"}, 1,
         "pelkin: --frame-times '/dev/full': cannot write (No space left on device)"},
        {{"--frames", "10", "--record", "/dev/full"}, 1, "pelkin: --record '/dev/full': cannot write (No space left on device)"},
        {{"--frames", "10", "--dump", "5:/dev/full"}, 1, "pelkin: --dump '5:/dev/full': cannot write (No space left on device)"},
        {{"--frames", "10", "--screenshot", "1:/dev/full"}, 1,
         "pelkin: --screenshot '1:/dev/full': cannot write (No space left on device)"},
        {{"--frames", "10", "--dump", "5:" + t + "/none/x.json"}, 1,
         "pelkin: --dump '" + t + "/none/x.json': the folder '" + t + "/none' does not exist"},
        {{"--frames", "10", "--screenshot", "5:" + t + "/none/x.png"}, 1,
         "pelkin: --screenshot '" + t + "/none/x.png': the folder '" + t + "/none' does not exist"},
        {{"--frames", "10", "--record", t + "/none/r.replay"}, 1,
         "pelkin: --record '" + t + "/none/r.replay': the folder '" + t + "/none' does not exist"},
        {{"--frames", "10", "--record", t + "/folder"}, 1, "pelkin: --record '" + t + "/folder': a folder, not a file"},
        {{"--frames", "10", "--trace", t + "/folder"}, 1, "pelkin: --trace '" + t + "/folder': a folder, not a file"},
        {{"--frames", "10", "--dump", "50:" + t + "/late.json"}, 1,
         "pelkin: --dump '50:" + t + "/late.json': the run ended after 10 frames, before frame 50"},
        {{"--replay", t + "/ok.replay", "--screenshot", "11:" + t + "/late.png"}, 1,
         "pelkin: --screenshot '11:" + t + "/late.png': the run ended after 10 frames, before frame 11"},
        {{"--stage", "9-9-9"}, 2, "pelkin: --stage '9-9-9' is no area of the game; " + areaList()},
        {{"--practice", "9-9-9"}, 2, "pelkin: --practice '9-9-9' is no area of the game; " + areaList()},
        {{"--practice", "1-1-1"}, 2, "pelkin: --practice '1-1-1' is no area of the game; " + areaList()},
        {{"--overview", "9-9-9", t + "/o.png"}, 2, "pelkin: --overview '9-9-9' is no area of the game; " + areaList()},
        {{"--overview", "1-1-0", "/dev/full"}, 1, "pelkin: --overview '/dev/full': cannot write '/dev/full'"},
        {{"--overview", "1-1-0", t + "/none/o.png"}, 1,
         "pelkin: --overview '" + t + "/none/o.png': the folder '" + t + "/none' does not exist"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        const Ran r = run(home, args);
        EXPECT_EQ(r.status, c.status) << shown;
        ASSERT_EQ(r.errors.size(), 1u) << shown;
        EXPECT_EQ(r.errors[0], c.line) << shown;
    }
    // Nothing was made where a run was refused.
    EXPECT_FALSE(fs::exists(t + "/o.png"));
    EXPECT_FALSE(fs::exists(t + "/none"));
}

// A folder the program may not write in (only for a user who cannot write
// everywhere).
TEST(BadInputs, AFolderWithoutWritePermission) {
    if (geteuid() == 0) GTEST_SKIP() << "this user writes in any folder, whatever its permissions";
    TempDir home;
    const std::string closed = home.file("closed");
    fs::create_directories(closed);
    chmod(closed.c_str(), 0500);
    for (const char* option : {"--record", "--trace"}) {
        const Ran r = run(home, {"--headless", "--frames", "10", option, closed + "/f"});
        EXPECT_EQ(r.status, 1) << option;
        ASSERT_EQ(r.errors.size(), 1u) << option;
        EXPECT_NE(r.errors[0].find(std::string(option) + " '" + closed + "/f': cannot write in the folder"),
                  std::string::npos)
            << r.errors[0];
    }
    chmod(closed.c_str(), 0700);
}

// --record writes as the run goes: whole and valid at the end, and a run
// killed without warning leaves a replay of all but its last seconds.
TEST(BadInputs, TheRecordingIsWrittenAsTheRunGoes) {
    TempDir home;
    const std::string path = home.file("r.replay");
    Ran r = run(home, {"--headless", "--seed", "4", "--frames", "300", "--record", path});
    ASSERT_EQ(r.status, 0);
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(faults::readFile(path), path, replay, error)) << error;
    EXPECT_EQ(replay.seed, 4u);
    EXPECT_EQ(replay.totalFrames(), 300);

    const pid_t pid = start(home, {"--headless", "--seed", "4", "--frames", "100000000", "--record", path});
    // Until a few flushes have reached the file.
    for (int i = 0; i < 200; ++i) {
        if (parseReplay(faults::readFile(path), path, replay, error) && replay.totalFrames() >= 360) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    r = finish(home, pid);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    ASSERT_TRUE(parseReplay(faults::readFile(path), path, replay, error)) << error;
    EXPECT_GE(replay.totalFrames(), 360);
    EXPECT_EQ(replay.totalFrames() % 120, 0);
}
