// The crash report: a fatal signal leaves one line naming it and the last
// frame, and the run so far as a replay that plays to that frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "program/crash.h"
#include "program/replay.h"

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        char pattern[] = "/tmp/pelkin-crash-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Crash, DecimalsWithoutTheLibrary) {
    struct Case {
        int64_t value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{1112, "1112"}, Case{-45, "-45"},
                          Case{INT64_MIN, "-9223372036854775808"}, Case{INT64_MAX, "9223372036854775807"}}) {
        char out[24];
        const int32_t n = formatDecimal(c.value, out);
        EXPECT_EQ(std::string(out, n), c.text);
    }
}

TEST(Crash, TheRecorderKeepsTheRunAsAReplay) {
    CrashRecorder recorder;
    recorder.install(77, "");
    KeySet right, jump;
    right.down[kKeyRight] = 1;
    jump.down[kKeyRight] = jump.down[kKeyZ] = 1;
    for (int i = 0; i < 3; ++i) recorder.frameDone(KeySet{});
    for (int i = 0; i < 5; ++i) recorder.frameDone(right);
    recorder.frameDone(jump);
    recorder.frameDone(jump);
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(recorder.text(), "crash", replay, error)) << error;
    EXPECT_EQ(replay.seed, 77u);
    ASSERT_EQ(replay.runs.size(), 3u);
    EXPECT_EQ(replay.runs[0].frames, 3);
    EXPECT_EQ(replay.runs[1].frames, 5);
    EXPECT_TRUE(replay.runs[1].keys == right);
    EXPECT_EQ(replay.runs[2].frames, 2);
    EXPECT_TRUE(replay.runs[2].keys == jump);
}

// The program, killed by SIGSEGV while it plays: the line on standard error,
// a whole replay beside the screenshots, and the signal's own end.
TEST(Crash, AFatalSignalLeavesALineAndTheRunSoFar) {
    Folder home;
    const std::string pictures = home.file("Pictures");
    std::filesystem::create_directories(pictures);
    const std::string errPath = home.file("stderr.txt");
    const std::string program = std::string(PELKIN_BINARY_DIR) + "/pelkin";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("HOME", home.path.c_str(), 1);
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        setenv("ASAN_OPTIONS", "handle_segv=0", 1);
        if (!freopen(errPath.c_str(), "w", stderr)) _exit(99);
        execl(program.c_str(), program.c_str(), "--headless", "--seed", "3", "--frames", "100000000",
              static_cast<char*>(nullptr));
        _exit(98);
    }
    // Let it play for a while, then crash it from outside.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::string line = readAll(errPath);
    const std::string head = "pelkin: crashed with SIGSEGV after frame ";
    const size_t at = line.find(head);
    ASSERT_NE(at, std::string::npos) << line;
    const int64_t frames = std::atoll(line.c_str() + at + head.size());
    EXPECT_GT(frames, 0);

    std::string replayPath;
    for (const auto& e : std::filesystem::directory_iterator(pictures)) {
        const std::string name = e.path().filename();
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
        if (name.rfind("pelkin-crash-", 0) == 0) replayPath = e.path();
    }
    ASSERT_FALSE(replayPath.empty());
    EXPECT_NE(line.find(replayPath), std::string::npos) << line;
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readAll(replayPath), replayPath, replay, error)) << error;
    EXPECT_EQ(replay.seed, 3u);
    EXPECT_EQ(replay.totalFrames(), frames);
}
