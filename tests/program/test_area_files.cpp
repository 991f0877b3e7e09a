// Areas as files: the shipped set read from its folder (a missing or broken
// file played from the copy built into the program), --area with a copy of a
// shipped area giving the same play as the stage, replays recorded on an
// area file, areas that follow each other, and a new save of the area file
// building it again while it is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/kinds.h"
#include "game/step.h"
#include "program/area_files.h"
#include "program/area_play.h"
#include "program/driver.h"
#include "program/notices.h"
#include "tests/support/files.h"
#include "tests/support/frame_io.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const std::string& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string shipped(const std::string& name) {
    return readAll(std::string(PELKIN_SOURCE_DIR) + "/assets/areas/" + name + ".area");
}

// A shipped area with `lines` after its first line.
std::string shippedWith(const std::string& name, const std::string& lines) {
    std::string text = shipped(name);
    return text.insert(text.find('\n') + 1, lines);
}

// Runs the program; what it says on standard error comes back in `err`.
int run(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), "pelkin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream captured;
    std::streambuf* before = std::cerr.rdbuf(captured.rdbuf());
    const int status = runProgram(static_cast<int>(argv.size()), argv.data());
    std::cerr.rdbuf(before);
    if (err) *err = captured.str();
    return status;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A trace line without its frame number.
std::string withoutFrame(const std::string& line) {
    const size_t comma = line.find(',');
    return comma == std::string::npos ? line : line.substr(comma);
}

// The replay without its first `titleRuns` runs of keys (the title's stage
// select and start), for a play that begins at the intro.
std::string fromTheIntro(const std::string& replay, int titleRuns) {
    std::string out;
    int runsSeen = 0;
    for (const std::string& l : lines(replay)) {
        const bool run = !l.empty() && l[0] >= '0' && l[0] <= '9';
        if (run && runsSeen++ < titleRuns) continue;
        if (l.rfind("#expect", 0) == 0) continue;   // their frames count from the title
        out += l + "\n";
    }
    return out;
}

}  // namespace

// A copy of a shipped area played with --area gives, frame for frame, the
// play of its committed replay once the title has started it; the play ends
// where the replay leaves the area's stage (the goal of 2-1 leads on to 2-2,
// which the copy does not have).
TEST(AreaFiles, ACopyOfAShippedAreaPlaysItsReplayAsTheStageDoes) {
    struct Case {
        const char* replay;
        const char* area;
        int titleFrames;
        bool endsAtTheGoal;
    } cases[] = {
        {"1-1-blocks", "1-1-0", 2, false},
        {"1-1-death", "1-1-0", 2, false},
        {"2-1", "2-1-0", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        TempDir dir;
        const std::string original = std::string(PELKIN_SOURCE_DIR) + "/tests/replays/" + c.replay + ".replay";
        writeAll(dir.file("copy.area"), shipped(c.area));
        writeAll(dir.file("area.replay"), fromTheIntro(readAll(original), c.titleFrames));
        ASSERT_EQ(run({"--headless", "--replay", original, "--trace", dir.file("stage.trace")}), 0);
        ASSERT_EQ(run({"--headless", "--area", dir.file("copy.area"), "--replay", dir.file("area.replay"), "--trace",
                       dir.file("area.trace")}),
                  0);
        const std::vector<std::string> stage = lines(readAll(dir.file("stage.trace")));
        const std::vector<std::string> area = lines(readAll(dir.file("area.trace")));
        ASSERT_GT(area.size(), 100u);
        if (c.endsAtTheGoal) {
            ASSERT_LT(area.size() + c.titleFrames, stage.size());
            EXPECT_NE(area.back().find("\"gameMode\":10,"), std::string::npos) << area.back();
            EXPECT_NE(area.back().find("\"stageLevel\":2,"), std::string::npos) << area.back();
        } else {
            ASSERT_EQ(area.size() + c.titleFrames, stage.size());
        }
        for (size_t i = 0; i < area.size(); ++i)
            ASSERT_EQ(withoutFrame(area[i]), withoutFrame(stage[i + c.titleFrames])) << "frame " << i + 1;
    }
}

// A broken area file stops the program with its one line and status 2.
TEST(AreaFiles, ABrokenAreaFileIsNamedWithItsPlaceAndStopsTheProgram) {
    TempDir dir;
    std::string text = shipped("1-2-0");
    text.replace(text.find("theme 1"), 7, "theme 8");
    writeAll(dir.file("bad.area"), text);
    std::string err;
    EXPECT_EQ(run({"--headless", "--frames", "5", "--area", dir.file("bad.area")}, &err), 2);
    EXPECT_EQ(err, "pelkin: " + dir.file("bad.area") + ":8:7: theme 8 is out of range (0 to 5)\n");
    EXPECT_EQ(run({"--headless", "--frames", "5", "--area", dir.file("none.area")}, &err), 2);
    EXPECT_EQ(err, "pelkin: " + dir.file("none.area") + ":1:1: cannot be read (no such file, or not allowed)\n");
    EXPECT_EQ(run({"--headless", "--area", dir.file("x.area"), "--stage", "1-1-0"}, &err), 2);
}

// A recording made on an area file names it with the digest of its text;
// played back it needs that area, and the same text.
TEST(AreaFiles, AReplayRecordedOnAnAreaFilePlaysOnlyOnThatArea) {
    TempDir dir;
    writeAll(dir.file("mine.area"), shipped("1-2-0"));
    ASSERT_EQ(run({"--headless", "--frames", "60", "--area", dir.file("mine.area"), "--record", dir.file("r.replay")}),
              0);
    AreaChain chain;
    std::string error;
    ASSERT_TRUE(loadAreaChain(dir.file("mine.area"), chain, error)) << error;
    const std::string replay = readAll(dir.file("r.replay"));
    EXPECT_NE(replay.find("\n#area mine.area " + areaHashText(chain.hash) + "\n"), std::string::npos) << replay;

    std::string err;
    EXPECT_EQ(run({"--headless", "--area", dir.file("mine.area"), "--replay", dir.file("r.replay")}, &err), 0) << err;
    EXPECT_EQ(run({"--headless", "--replay", dir.file("r.replay")}, &err), 2);
    EXPECT_EQ(err, "pelkin: " + dir.file("r.replay") + ":3: recorded on the area file mine.area: play it with --area\n");
    writeAll(dir.file("other.area"), shipped("1-2-2"));
    EXPECT_EQ(run({"--headless", "--area", dir.file("other.area"), "--replay", dir.file("r.replay"), "--check"}, &err),
              2);
    EXPECT_NE(err.find(":3: recorded on the area mine.area (" + areaHashText(chain.hash) + "), but "), std::string::npos)
        << err;
}

// An area may name the one played after its goal: the next level of the
// same world. Never one of another folder, never a circle.
TEST(AreaFiles, AreasFollowEachOtherByName) {
    TempDir dir;
    writeAll(dir.file("first.area"), shippedWith("2-1-0", "#! next second.area\n"));
    writeAll(dir.file("second.area"), shippedWith("1-2-0", "#! name The second\n"));
    AreaChain chain;
    std::string error;
    ASSERT_TRUE(loadAreaChain(dir.file("first.area"), chain, error)) << error;
    ASSERT_EQ(chain.set.areas.size(), 2u);
    EXPECT_EQ(chain.set.areas[0].name, "2-1-0");
    EXPECT_EQ(chain.set.areas[1].name, "2-2-0");
    EXPECT_EQ(chain.set.definitions[1].name, "The second");
    EXPECT_EQ(chain.paths[1], dir.file("second.area"));

    // The 2-1 replay reaches its goal and plays on into the second file.
    const std::string original = std::string(PELKIN_SOURCE_DIR) + "/tests/replays/2-1.replay";
    writeAll(dir.file("r.replay"), fromTheIntro(readAll(original), 1) + "120 -\n");
    ASSERT_EQ(run({"--headless", "--area", dir.file("first.area"), "--replay", dir.file("r.replay"), "--trace",
                   dir.file("t")}),
              0);
    const std::string last = lines(readAll(dir.file("t"))).back();
    EXPECT_NE(last.find("\"gameMode\":1,"), std::string::npos) << last;
    EXPECT_NE(last.find("\"stageLevel\":2,"), std::string::npos) << last;
    EXPECT_NE(last.find("\"scrollLimit\":0,"), std::string::npos) << last;   // 1-2-0 is one screen

    writeAll(dir.file("second.area"), shippedWith("1-2-0", "#! next first.area\n"));
    EXPECT_FALSE(loadAreaChain(dir.file("first.area"), chain, error));
    EXPECT_EQ(error, dir.file("second.area") + ":1:1: '#! next first.area' comes back to an area already played");
    writeAll(dir.file("second.area"), shipped("1-2-1"));
    EXPECT_FALSE(loadAreaChain(dir.file("first.area"), chain, error));
    EXPECT_EQ(error, dir.file("second.area") +
                         ":1:1: an area played after another must be area 0 of its key (it follows first.area)");
}

// The shipped areas come from their files; a missing file from the copy
// built into the program, a broken one too, named with its place.
TEST(AreaFiles, TheShippedAreasAreReadFromTheirFolder) {
    TempDir dir;
    for (size_t i = 0; i < stageAreaTexts().size(); ++i)
        writeAll(dir.file(stageAreaFileName(i)), std::string(stageAreaTexts()[i]));
    std::vector<std::string> problems;
    int32_t fromFiles = 0;
    AreaSet all = loadShippedAreas(dir.path.string(), problems, &fromFiles);
    EXPECT_EQ(fromFiles, 17);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(all.areas.size(), 17u);
    EXPECT_EQ(all.files[3], dir.file("1-2-2.area"));

    // 1-2-0 changed on disk is what is played.
    std::string text = shipped("1-2-0");
    text.replace(text.find("theme 1"), 7, "theme 3");
    writeAll(dir.file("1-2-0.area"), text);
    fs::remove(dir.file("1-3-0.area"));
    writeAll(dir.file("2-1-0.area"), "key 2 1 0\nmap 1\n");
    AreaSet mixed = loadShippedAreas(dir.path.string(), problems, &fromFiles);
    EXPECT_EQ(fromFiles, 15);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], dir.file("2-1-0.area") + ":3:1: the map ends at grid row 0 (playing the copy built into the program)");
    ASSERT_EQ(mixed.areas.size(), 17u);
    EXPECT_EQ(mixed.files[4], "1-3-0.area (built in)");
    EXPECT_EQ(mixed.files[8], "2-1-0.area (built in)");
    std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    useFakeSounds(*g);
    g->areas = &mixed;
    buildAreaAlone(*g, {1, 2, 0});
    EXPECT_EQ(g->stageTheme, 3);
    EXPECT_EQ(g->scrollLimit, 0);
}

// While an area file is played, a new save builds it again at its intro
// (with a line saying so); a save that does not read leaves the area as it
// was and names the mistake.
TEST(AreaFiles, ANewSaveOfTheAreaFileBuildsItAgain) {
    TempDir dir;
    const std::string path = dir.file("mine.area");
    writeAll(path, shipped("1-2-0"));
    AreaChain chain;
    std::string error;
    ASSERT_TRUE(loadAreaChain(path, chain, error)) << error;
    const AreaSet& none = builtInAreaSet();
    AreaPlay play(path, chain, none, false, 5);
    Notices notices;
    notices.showOnPicture(true);
    std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    useFakeSounds(*g);
    g->areas = &chain.set;
    enterStage(*g, chain.set.areas[0].key);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            stepGame(*g, FrameInput{});
            play.afterStep(*g, notices);
        }
    };
    frames(60);
    ASSERT_EQ(g->gameMode, kModePlay);
    EXPECT_EQ(g->stageTheme, 1);

    std::string text = shipped("1-2-0");
    text.replace(text.find("theme 1"), 7, "theme 4");
    writeAll(path, text);
    frames(5);
    EXPECT_EQ(g->gameMode, kModeIntro);
    EXPECT_EQ(notices.current(0), std::vector<std::string>{"mine.area was saved: the area is built again from its intro"});
    frames(60);
    ASSERT_EQ(g->gameMode, kModePlay);
    EXPECT_EQ(g->stageTheme, 4);

    text.replace(text.find("theme 4"), 7, "theme x");
    writeAll(path, text);
    frames(5);
    EXPECT_EQ(g->gameMode, kModePlay);
    EXPECT_EQ(notices.current(0).back(), path + ":8:7: bad number 'x' (the area played stays as it was)");
    frames(60);
    EXPECT_EQ(g->stageTheme, 4);
    EXPECT_EQ(g->areas, &chain.set);
}

// The list of a player's areas: every .area file of the folder by name, with
// what it says of itself, its size, or its first mistake.
TEST(AreaFiles, ThePlayersAreasAreListedWithNameAuthorAndSize) {
    TempDir dir;
    writeAll(dir.file("b.area"), shippedWith("1-3-1", "#! name Second\n#! author Ann\n"));
    writeAll(dir.file("a.area"), shipped("2-2-0"));
    writeAll(dir.file("c.area"), "key 1 1 0\nwobble\n");
    writeAll(dir.file("notes.txt"), "not an area");
    const std::vector<UserAreaEntry> list = listUserAreas(dir.path.string());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].file, "a.area");
    EXPECT_EQ(list[0].name, "a");
    EXPECT_EQ(list[0].columns, 17);
    EXPECT_EQ(list[1].name, "Second");
    EXPECT_EQ(list[1].author, "Ann");
    EXPECT_EQ(list[1].columns, 21);
    EXPECT_EQ(list[1].error, "");
    EXPECT_EQ(list[2].error, dir.file("c.area") + ":2:1: unknown row 'wobble'");
    EXPECT_EQ(list[2].proven, "");
    EXPECT_TRUE(listUserAreas(dir.file("none")).empty());
}
