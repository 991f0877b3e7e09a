// The headless driver end to end: a replay in, a trace, a dump and a
// screenshot out, read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program/driver.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Puts the program name in front as argv[0] and points each argv entry into the strings of `args`,
// which live until runProgram returns; the result is the program's exit status.
int run(std::vector<std::string> args) {
    args.insert(args.begin(), "pelkin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return runProgram(static_cast<int>(argv.size()), argv.data());
}

// The process id in the name keeps test processes that run at the same time from sharing a folder;
// each test removes its folder when it is done.
fs::path tempDir(const char* name) {
    fs::path d = fs::temp_directory_path() / (std::string("pelkin_") + name + "_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// The value of "key": in a flat JSON object line, as text.
std::string jsonValue(const std::string& line, const std::string& key) {
    // The value runs from just after `"key":` to the first comma or closing bracket at depth zero,
    // so nested arrays and objects stay whole: in {"a":[1,2],"b":3} the key a gives [1,2] and b
    // gives 3. Only the first match is read, and the leading quote keeps "x" from matching
    // "player.x".
    std::string pat = "\"" + key + "\":";
    size_t p = line.find(pat);
    if (p == std::string::npos) return "(missing)";
    p += pat.size();
    size_t e = p;
    int depth = 0;
    while (e < line.size()) {
        char c = line[e];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) break;
        ++e;
    }
    return line.substr(p, e - p);
}

}  // namespace

TEST(HeadlessRun, ReplayTraceDumpAndScreenshot) {
    fs::path dir = tempDir("run");
    // Runs of frames: 2 with no keys, 1 with Enter and 40 with right, 43 frames in all, which is
    // why the dump and the last screenshot are taken at frame 43.
    std::ofstream(dir / "a.replay") << "pelkin-replay 1\nseed 42\n2 -\n1 enter\n40 right\n";
    ASSERT_EQ(run({"--headless", "--replay", (dir / "a.replay").string(), "--trace", (dir / "t.jsonl").string(),
                   "--dump", "43:" + (dir / "d.json").string(), "--screenshot", "1:" + (dir / "s1.png").string(),
                   "--screenshot", "43:" + (dir / "s43.png").string()}),
              0);

    std::vector<std::string> lines;
    std::istringstream trace(readAll(dir / "t.jsonl"));
    for (std::string l; std::getline(trace, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 43u);   // without --frames the replay's length
    const char* keys[] = {"frame", "gameMode", "modeTimer", "stageWorld", "stageLevel", "stageArea", "stageReady",
                          "stageTheme", "lives", "scrollX", "scrollTravel", "scrollLimit", "checkpointsPassed",
                          "switchState", "hintState", "blackoutFrames", "endingRequest", "player.x", "player.y",
                          "player.vx", "player.vy", "player.width", "player.height", "player.state",
                          "player.stateTimer", "player.life", "player.onGround", "player.facing",
                          "player.hurtTimer", "player.speechId", "player.speechTimer", "nextBlock", "nextEnemy",
                          "nextEffect", "music", "sounds"};
    for (const char* k : keys) EXPECT_NE(jsonValue(lines[0], k), "(missing)") << k;
    EXPECT_EQ(jsonValue(lines[0], "frame"), "1");
    EXPECT_EQ(jsonValue(lines[42], "frame"), "43");
    EXPECT_EQ(jsonValue(lines[0], "gameMode"), "100");
    EXPECT_EQ(jsonValue(lines[2], "gameMode"), "10");   // Enter on the title in frame 3

    std::string dump = readAll(dir / "d.json");
    EXPECT_EQ(jsonValue(dump, "frame"), "43");
    for (const char* table : {"blocks", "lifts", "fixtures", "enemies", "enemySpawns", "effects", "backdrops"})
        EXPECT_NE(dump.find(std::string("\"") + table + "\":{"), std::string::npos) << table;
    // One value per slot: 641 block x values.
    std::string bx = jsonValue(dump.substr(dump.find("\"blocks\":{") + 10), "x");
    EXPECT_EQ(std::count(bx.begin(), bx.end(), ','), 640);

    for (const char* shot : {"s1.png", "s43.png"}) {
        std::string png = readAll(dir / shot);
        ASSERT_GT(png.size(), 24u) << shot;
        // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell PNG, followed by the IHDR
        // chunk's length and type, so the big-endian width sits at byte 16 and the height at byte
        // 20: 480 by 420 for both frames.
        EXPECT_EQ(png.substr(1, 3), "PNG");
        auto be32 = [&](size_t at) {
            return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) |
                   uint8_t(png[at + 3]);
        };
        EXPECT_EQ(be32(16), 480u);
        EXPECT_EQ(be32(20), 420u);
    }
    fs::remove_all(dir);
}

TEST(HeadlessRun, FramesOptionStopsTheRun) {
    fs::path dir = tempDir("frames");
    ASSERT_EQ(run({"--headless", "--seed", "3", "--frames", "5", "--trace", (dir / "t.jsonl").string()}), 0);
    std::string t = readAll(dir / "t.jsonl");
    // One trace line per frame: --frames 5 ends the run after five frames, with no replay to set
    // the length.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 5);
    fs::remove_all(dir);
}

TEST(HeadlessRun, EscapeInTheReplayEndsTheGame) {
    fs::path dir = tempDir("escape");
    // Three empty frames, then Escape: the trace holds only the three, so the frame that reads
    // Escape writes no line.
    std::ofstream(dir / "e.replay") << "pelkin-replay 1\n3 -\n1 escape\n10 -\n";
    ASSERT_EQ(run({"--headless", "--replay", (dir / "e.replay").string(), "--trace", (dir / "t.jsonl").string()}), 0);
    std::string t = readAll(dir / "t.jsonl");
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 3);
    fs::remove_all(dir);
}

TEST(HeadlessRun, BadInputIsOneLineAndExitStatusTwo) {
    fs::path dir = tempDir("bad");
    std::ofstream(dir / "b.replay") << "pelkin-replay 1\n3 jump\n";
    // One bad input each: an unknown key name in a replay, an unknown option, an option missing
    // its value, a malformed stage, a screenshot at frame 0 and a replay that does not exist; each
    // gives status 2.
    EXPECT_EQ(run({"--headless", "--replay", (dir / "b.replay").string()}), 2);
    EXPECT_EQ(run({"--headless", "--bogus"}), 2);
    EXPECT_EQ(run({"--headless", "--frames"}), 2);
    EXPECT_EQ(run({"--headless", "--stage", "1-x-0"}), 2);
    EXPECT_EQ(run({"--headless", "--screenshot", "0:x.png"}), 2);
    EXPECT_EQ(run({"--headless", "--replay", (dir / "missing.replay").string()}), 2);
    fs::remove_all(dir);
}

TEST(HeadlessRun, CheckReportsMismatchesOfTheReplaysExpectations) {
    fs::path dir = tempDir("check");
    // An #expect line names a frame or end and a field=value; --check gives 0 when every one
    // holds, and 1 when a value differs or the frame named, 9 here, is past the run's five frames.
    std::ofstream(dir / "ok.replay") << "pelkin-replay 1\n5 -\n#expect 5 gameMode=100\n#expect end frame=5\n";
    EXPECT_EQ(run({"--headless", "--replay", (dir / "ok.replay").string(), "--check"}), 0);
    std::ofstream(dir / "no.replay") << "pelkin-replay 1\n5 -\n#expect 5 gameMode=1\n";
    EXPECT_EQ(run({"--headless", "--replay", (dir / "no.replay").string(), "--check"}), 1);
    std::ofstream(dir / "late.replay") << "pelkin-replay 1\n5 -\n#expect 9 gameMode=100\n";
    EXPECT_EQ(run({"--headless", "--replay", (dir / "late.replay").string(), "--check"}), 1);
    fs::remove_all(dir);
}
