// The crash report: a fatal signal leaves one line naming it and the last
// frame, and the run so far as a replay that plays to that frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/crash.h"
#include "program/frame.h"
#include "program/media.h"
#include "program/replay.h"
#include "program/startup.h"
#include "program/trace.h"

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
    auto frame = [&](const KeySet& keys) {
        recorder.frameStarts(keys);
        recorder.frameEnded();
    };
    for (int i = 0; i < 3; ++i) frame(KeySet{});
    for (int i = 0; i < 5; ++i) frame(right);
    frame(jump);
    frame(jump);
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

    // Killed from outside, the program was inside a frame or between two.
    const std::string line = readAll(errPath);
    const std::string head = "pelkin: crashed with SIGSEGV ";
    const size_t at = line.find(head);
    ASSERT_NE(at, std::string::npos) << line;
    const std::string rest = line.substr(at + head.size());
    ASSERT_TRUE(rest.rfind("in frame ", 0) == 0 || rest.rfind("after frame ", 0) == 0) << line;
    const int64_t frames = std::atoll(rest.c_str() + rest.find("frame ") + 6);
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

namespace {

// The state as the dump of --dump shows it after `frame`.
std::string dumpAfter(const Game& g, const Media& media, int64_t frame) {
    std::vector<std::string> sounds;
    for (int32_t h : media.started) sounds.push_back(media.sounds.name(h));
    return dumpJson(g, frame, sounds);
}

}  // namespace

// A crash inside a frame: the replay holds that frame's keys, and the
// program playing it reaches the very state the crashed frame left. The
// folder it is written into is made for the player alone.
TEST(Crash, TheReplayRunsTheCrashedFrameToo) {
    Folder home;
    const std::string folder = home.file("made/for/it");
    const std::string dumpPath = home.file("child.json");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ASAN_OPTIONS", "handle_segv=0", 1);
        if (!freopen(home.file("stderr.txt").c_str(), "w", stderr)) _exit(99);
        std::filesystem::current_path(std::string(PELKIN_SOURCE_DIR) + "/assets");
        auto media = std::make_unique<Media>();
        std::unique_ptr<Kit> kit = makeHeadlessKit();
        auto g = std::make_unique<Game>(newGame(5));
        if (!startGame(*g, *kit, *media)) _exit(97);
        CrashRecorder recorder;
        recorder.install(5, folder);
        // The title for 53 frames; Enter, first pressed in frame 54, starts
        // the intro: a replay without that frame's keys stays on the title.
        KeySet enter;
        enter.down[kKeyEnter] = 1;
        for (int64_t frame = 1;; ++frame) {
            const KeySet keys = frame == 54 ? enter : KeySet{};
            recorder.frameStarts(keys);
            runFrame(*g, *kit, *media, frameInputOf(keys));
            if (frame == 54) {
                std::ofstream(dumpPath) << dumpAfter(*g, *media, frame) << "\n";
                raise(SIGSEGV);
            }
            recorder.frameEnded();
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string line = readAll(home.file("stderr.txt"));
    EXPECT_NE(line.find("pelkin: crashed with SIGSEGV in frame 54; the run so far is in " + folder + "/pelkin-crash-"),
              std::string::npos)
        << line;
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::string replayPath;
    for (const auto& e : std::filesystem::directory_iterator(folder)) replayPath = e.path();
    ASSERT_EQ(stat(replayPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readAll(replayPath), replayPath, replay, error)) << error;
    EXPECT_EQ(replay.totalFrames(), 54);

    // The program plays it and dumps the state after its last frame.
    const std::string programDump = home.file("program.json");
    const std::string command = "cd '" + std::string(PELKIN_SOURCE_DIR) + "/assets' && HOME='" + home.path.string() +
                                "' '" + PELKIN_BINARY_DIR + "/pelkin' --headless --replay '" + replayPath +
                                "' --dump 54:'" + programDump + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readAll(programDump), readAll(dumpPath));
}

// A link planted where the crash file would go is never followed: its
// target stays as it was and the replay goes under a name of its own.
TEST(Crash, APlantedLinkIsNotFollowed) {
    Folder home;
    const std::string victim = home.file("victim.txt");
    std::ofstream(victim) << "precious\n";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ASAN_OPTIONS", "handle_segv=0", 1);
        if (!freopen(home.file("stderr.txt").c_str(), "w", stderr)) _exit(99);
        CrashRecorder recorder;
        recorder.install(8, home.path.string());
        for (int i = 0; i < 3; ++i) {
            recorder.frameStarts(KeySet{});
            recorder.frameEnded();
        }
        // Tell the parent where the file would go, then wait to be crashed.
        const std::string path = recorder.path() + "\n";
        if (write(ready[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) _exit(96);
        while (true) pause();
    }
    close(ready[1]);
    std::string path;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') path += c;
    close(ready[0]);
    ASSERT_FALSE(path.empty());
    // Links at the name and at the name it is first written under.
    std::filesystem::create_symlink(victim, path);
    std::filesystem::create_symlink(victim, path + ".part");
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(readAll(victim), "precious\n");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".part"));
    const std::string other = path.substr(0, path.size() - std::string(".replay").size()) + "-2.replay";
    const std::string line = readAll(home.file("stderr.txt"));
    EXPECT_NE(line.find("pelkin: crashed with SIGSEGV after frame 3; the run so far is in " + other), std::string::npos)
        << line;
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readAll(other), other, replay, error)) << error;
    EXPECT_EQ(replay.totalFrames(), 3);
}
