// The speedrun timer: the run's commands in their order with game times
// counted in frames (from committed replays and from made-up runs), and the
// link to a timer's server component against a small server on 127.0.0.1:
// the lines as it receives them, a server that is not there, one that
// closes the connection mid-run, one that never reads. The game's frames
// are the same with the timer on or off.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <regex>
#include <thread>

#include "game/game.h"
#include "game/kinds.h"
#include "game/step.h"
#include "program/frame.h"
#include "program/replay.h"
#include "program/replay_cursor.h"
#include "program/session.h"
#include "program/speedrun_timer.h"
#include "program/timer_link.h"
#include "tests/program/player_rig.h"

namespace {

using Lines = std::vector<std::string>;

// The commands a replay's frames send, stepped here as the program steps
// them; `keeper` counts the same frames for the record.
Lines timerLinesOf(const std::string& name, RecordKeeper* keeper = nullptr) {
    Replay replay;
    std::string error;
    EXPECT_TRUE(parseReplay(rig::readAll(rig::replay(name)), name, replay, error)) << error;
    auto media = std::make_unique<Media>();
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    auto game = std::make_unique<Game>(newGame(replay.hasSeed ? replay.seed : 1));
    Game& g = *game;
    EXPECT_TRUE(startGame(g, *kit, *media));
    Lines lines;
    SpeedrunTimer timer([&](const std::string& l) { lines.push_back(l); });
    timer.begin(g);
    if (keeper) keeper->begin(g);
    ReplayCursor cursor(replay.runs);
    while (!cursor.done()) {
        const FrameOutput out = stepGame(g, frameInputOf(cursor.next()));
        timer.afterStep(g, out, true);
        if (keeper) keeper->observe(g, out);
    }
    timer.end();
    return lines;
}

// The lines other than the game times.
Lines commandsOf(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines)
        if (l.rfind("setgametime ", 0) != 0) out.push_back(l);
    return out;
}

int64_t hundredthsOf(const std::string& time) {
    int h = 0, m = 0, s = 0, f = 0;
    EXPECT_EQ(std::sscanf(time.c_str(), "%d:%d:%d.%d", &h, &m, &s, &f), 4) << time;
    return ((h * 60LL + m) * 60 + s) * 100 + f;
}

// Every game time well formed, and never going back within a run.
void expectGameTimes(const Lines& lines) {
    const std::regex form("setgametime [0-9]+:[0-5][0-9]:[0-5][0-9]\\.[0-9][0-9]");
    int64_t last = -1;
    for (const std::string& l : lines) {
        if (l == "initgametime") last = -1;
        if (l.rfind("setgametime", 0) != 0) continue;
        EXPECT_TRUE(std::regex_match(l, form)) << l;
        const int64_t t = hundredthsOf(l.substr(12));
        EXPECT_GE(t, last) << l;
        last = t;
    }
}

// The game time sent just before each split.
Lines splitTimes(const Lines& lines) {
    Lines out;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i] == "split") out.push_back(lines[i - 1]);
    return out;
}

}  // namespace

TEST(SpeedrunTimer, GameTimeIsTheFramesAtThirtyASecond) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0:00:00.00"},       {1, "0:00:00.03"},        {2, "0:00:00.06"},   {29, "0:00:00.96"},
        {30, "0:00:01.00"},      {1799, "0:00:59.96"},     {1800, "0:01:00.00"}, {107999, "0:59:59.96"},
        {108000, "1:00:00.00"},  {1080000 + 45, "10:00:01.50"}, {-5, "0:00:00.00"},
    };
    for (const auto& [frames, text] : cases) EXPECT_EQ(gameTimeText(frames), text) << frames;
}

TEST(SpeedrunTimer, AStageFromTheTitleStartsTheRunAndSplitsAtTheStagesRecordTime) {
    RecordKeeper keeper;
    const Lines lines = timerLinesOf("1-1", &keeper);
    // Started on the title, split as 1-2's intro begins; the replay ends
    // mid-run, which is a run given up.
    EXPECT_EQ(commandsOf(lines), (Lines{"initgametime", "starttimer", "split", "reset"}));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "initgametime");
    EXPECT_EQ(lines[1], "starttimer");
    expectGameTimes(lines);
    // The split's game time is the stage's time as the record counts it.
    const StageRecord& stage = stageRecord(keeper.record, "1-1");
    ASSERT_GT(stage.bestFrames, 0);
    EXPECT_EQ(splitTimes(lines), (Lines{"setgametime " + gameTimeText(stage.bestFrames)}));
    // A game time every ten frames between the moments.
    size_t times = 0;
    for (const std::string& l : lines) times += l.rfind("setgametime", 0) == 0;
    EXPECT_GE(times, static_cast<size_t>(stage.bestFrames / SpeedrunTimer::kTimeEveryFrames));
}

TEST(SpeedrunTimer, F1BackToTheTitleResetsAndTheNextStartIsANewRun) {
    // F1 while walking in 1-1, then 2-1 chosen on the title and played.
    const Lines lines = timerLinesOf("1-1-title");
    EXPECT_EQ(commandsOf(lines), (Lines{"initgametime", "starttimer", "reset", "initgametime", "starttimer", "reset"}));
    expectGameTimes(lines);
}

namespace {

// A made-up run: the states the watch sees, frame by frame.
struct Frame {
    int32_t mode, world, level;
    bool waitForKey = false;
    int32_t randomStage = 0;
    bool counts = true;
};

Lines linesOfFrames(const std::vector<Frame>& frames, int32_t startMode = kModeTitle,
                    const std::function<void(SpeedrunTimer&, size_t)>& between = nullptr) {
    Lines lines;
    SpeedrunTimer timer([&](const std::string& l) { lines.push_back(l); });
    Game g = newGame(1);
    g.gameMode = startMode;
    timer.begin(g);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (between) between(timer, i);
        const Frame& f = frames[i];
        g.gameMode = f.mode, g.stageWorld = f.world, g.stageLevel = f.level, g.randomStageMode = f.randomStage;
        FrameOutput out;
        out.waitForKey = f.waitForKey;
        timer.afterStep(g, out, f.counts);
    }
    timer.end();
    return lines;
}

std::vector<Frame> repeated(Frame f, int n) { return std::vector<Frame>(static_cast<size_t>(n), f); }

std::vector<Frame> joined(std::initializer_list<std::vector<Frame>> parts) {
    std::vector<Frame> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(SpeedrunTimer, AFinishedRunSplitsAtEachStageAndAtTheEndingAndStaysUntilTheNextRun) {
    const Frame title{kModeTitle, 1, 1}, intro11{kModeIntro, 1, 1}, play11{kModePlay, 1, 1},
        intro12{kModeIntro, 1, 2}, play12{kModePlay, 1, 2}, ending{kModeEnding, 1, 2};
    const Lines lines = linesOfFrames(joined({repeated(title, 3), repeated(intro11, 30), repeated(play11, 15),
                                              repeated(intro12, 30), repeated(play12, 7), repeated(ending, 50),
                                              repeated(title, 5), repeated(intro11, 2)}));
    EXPECT_EQ(commandsOf(lines), (Lines{"initgametime", "starttimer", "split", "split", "reset", "initgametime",
                                        "starttimer", "reset"}));
    // 45 frames of 1-1, then 37 of 1-2.
    EXPECT_EQ(splitTimes(lines), (Lines{"setgametime " + gameTimeText(45), "setgametime " + gameTimeText(82)}));
    expectGameTimes(lines);
    // The credits' end back on the title is no reset: the finished run stays.
    size_t secondSplit = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "split") secondSplit = i;
    EXPECT_EQ(lines[secondSplit + 1], "reset");
    EXPECT_EQ(lines[secondSplit + 2], "initgametime");
}

TEST(SpeedrunTimer, PausesAndTheWaitForAKeyPauseTheGameTime) {
    Frame play{kModePlay, 1, 1};
    std::vector<Frame> frames = joined({repeated({kModeTitle, 1, 1}, 1), repeated({kModeIntro, 1, 1}, 2),
                                        repeated(play, 3)});
    frames[4].waitForKey = true;   // the hint window waits after the run's fourth frame
    const Lines lines = linesOfFrames(frames, kModeTitle, [](SpeedrunTimer& t, size_t i) {
        if (i == 2) t.pauseChanged(true);    // the window paused after the run's first frame
        if (i == 2) t.pauseChanged(true);    // told twice: once is enough
        if (i == 2) t.pauseChanged(false);
    });
    EXPECT_EQ(lines, (Lines{"initgametime", "starttimer", "setgametime 0:00:00.03", "pausegametime",
                            "unpausegametime", "setgametime 0:00:00.13", "pausegametime", "unpausegametime",
                            "reset"}));
}

TEST(SpeedrunTimer, TheRandomStageAndPracticeAreNoRunsAndAStageStartIsOne) {
    const Frame title{kModeTitle, 1, 1};
    Frame randomIntro{kModeIntro, 1, 1};
    randomIntro.randomStage = 1;
    Frame practiceIntro{kModeIntro, 1, 1};
    practiceIntro.counts = false;
    EXPECT_TRUE(linesOfFrames(joined({repeated(title, 2), repeated(randomIntro, 40), repeated(title, 2),
                                      repeated(practiceIntro, 40), repeated(title, 2)}))
                    .empty());
    // --stage: the game stands at an intro before its first frame.
    const Lines lines = linesOfFrames(repeated({kModeIntro, 2, 1}, 12), kModeIntro);
    EXPECT_EQ(lines, (Lines{"initgametime", "starttimer", "setgametime 0:00:00.33", "reset"}));
}

TEST(SpeedrunTimer, ANewConnectionStartsTheRunSoFarThere) {
    Lines lines;
    SpeedrunTimer timer([&](const std::string& l) { lines.push_back(l); });
    Game g = newGame(1);
    timer.reconnected();   // no run: nothing to tell
    EXPECT_TRUE(lines.empty());
    timer.begin(g);
    g.gameMode = kModeIntro;
    for (int i = 0; i < 4; ++i) timer.afterStep(g, FrameOutput{}, true);
    timer.pauseChanged(true);
    lines.clear();
    timer.reconnected();
    EXPECT_EQ(lines, (Lines{"initgametime", "starttimer", "setgametime 0:00:00.13", "pausegametime"}));
}

TEST(SpeedrunTimer, AddressesAreCheckedBeforeAnyConnection) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int32_t port;
    };
    const Case cases[] = {
        {"127.0.0.1:16834", true, "127.0.0.1", 16834}, {"localhost:1", true, "localhost", 1},
        {"[::1]:65535", true, "::1", 65535},           {"timer.example:80", true, "timer.example", 80},
        {"127.0.0.1", false, "", 0},                   {":16834", false, "", 0},
        {"host:", false, "", 0},                       {"host:0", false, "", 0},
        {"host:65536", false, "", 0},                  {"host:-1", false, "", 0},
        {"host:12ab", false, "", 0},                   {"::1:80", false, "", 0},
        {"[::1]80", false, "", 0},                     {"a b:80", false, "", 0},
        {"[]:80", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host = "unchanged";
        int32_t port = -7;
        EXPECT_EQ(parseTimerAddress(c.text, host, port), c.ok) << c.text;
        EXPECT_EQ(host, c.ok ? c.host : "unchanged") << c.text;
        EXPECT_EQ(port, c.ok ? c.port : -7) << c.text;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(rig::run({"--headless", "--frames", "1", "--timer-server", "127.0.0.1:99999"}), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("--timer-server"), std::string::npos) << said;
}

namespace {

// A timer's server on 127.0.0.1 at a port of its own: it takes connections
// one after another and keeps the lines of each. `closeAfter` lines, it
// closes the first connection; `neverRead` leaves every byte unread.
class TestServer {
public:
    explicit TestServer(size_t closeAfter = 0, bool neverRead = false) : closeAfter_(closeAfter), neverRead_(neverRead) {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        socklen_t size = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        EXPECT_EQ(listen(listen_, 4), 0);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestServer() {
        stop_ = true;
        thread_.join();
        close(listen_);
    }
    int32_t port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::vector<Lines> connections() {
        std::lock_guard<std::mutex> lock(mutex_);
        return connections_;
    }
    // Waits (at most ten seconds) until `done` holds for the connections.
    bool waitFor(const std::function<bool(const std::vector<Lines>&)>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done(connections())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool sawBadLineEnd() const { return badLineEnd_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                connections_.emplace_back();
            }
            const bool first = connections().size() == 1;
            readLines(fd, first && closeAfter_ > 0 ? closeAfter_ : 0);
            close(fd);
        }
    }
    // Until the other side closes, `most` lines have come (0: no limit), or
    // the server stops.
    void readLines(int fd, size_t most) {
        std::string buffer;
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (neverRead_ || poll(&p, 1, 10) <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            char bytes[4096];
            const ssize_t n = recv(fd, bytes, sizeof bytes, 0);
            if (n <= 0) return;
            buffer.append(bytes, static_cast<size_t>(n));
            for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
                if (end == 0 || buffer[end - 1] != '\r') badLineEnd_ = true;
                std::lock_guard<std::mutex> lock(mutex_);
                connections_.back().push_back(buffer.substr(0, end > 0 ? end - 1 : 0));
                if (most > 0 && connections_.back().size() >= most) return;
            }
        }
    }

    int listen_ = -1;
    int32_t port_ = 0;
    size_t closeAfter_;
    bool neverRead_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> badLineEnd_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Lines> connections_;
};

// A port on 127.0.0.1 where nothing listens.
int32_t closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    close(fd);
    return ntohs(a.sin_port);
}

struct ProgramRun {
    int status = -1;
    std::string errors;
    std::string trace;
};

ProgramRun runReplay(const std::string& name, const std::vector<std::string>& extra) {
    rig::Folder dir("timer_run");
    std::vector<std::string> args = {"--headless", "--replay", rig::replay(name), "--trace", dir.file("t.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramRun r;
    testing::internal::CaptureStderr();
    r.status = rig::run(args);
    r.errors = testing::internal::GetCapturedStderr();
    r.trace = rig::readAll(dir.file("t.jsonl"));
    return r;
}

}  // namespace

TEST(TimerLink, TheProgramSendsTheReplaysLinesToTheServerAndItsFramesStayTheSame) {
    TestServer server;
    const ProgramRun off = runReplay("1-1-title", {});
    const ProgramRun on = runReplay("1-1-title", {"--timer-server", server.address()});
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.errors, "");
    EXPECT_EQ(on.trace, off.trace);   // the game's frames do not change
    ASSERT_FALSE(on.trace.empty());
    const Lines want = timerLinesOf("1-1-title");
    ASSERT_TRUE(server.waitFor([&](const std::vector<Lines>& c) { return c.size() == 1 && c[0].size() >= want.size(); }));
    EXPECT_EQ(server.connections()[0], want);
    EXPECT_FALSE(server.sawBadLineEnd());
}

TEST(TimerLink, NoServerIsOneLineAndTheGamePlaysOnUnchanged) {
    const std::string address = "127.0.0.1:" + std::to_string(closedPort());
    const ProgramRun off = runReplay("1-1", {});
    const ProgramRun on = runReplay("1-1", {"--timer-server", address});
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.trace, off.trace);
    EXPECT_EQ(on.errors, "pelkin: no speedrun timer at " + address +
                             " (Connection refused); the game plays on and tries again quietly\n");

    // Retried quietly: one line however many tries fail.
    TimerLink link;
    link.start("127.0.0.1", closedPort());
    for (int i = 0; i < 300 && link.takeNotice().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));   // the tries after 0.5 s and 1.5 s
    for (int i = 0; i < 100; ++i) link.send("split");                // dropped: nobody to take them
    EXPECT_EQ(link.takeNotice(), "");
    EXPECT_FALSE(link.connected());
    link.stop(0);
}

TEST(TimerLink, AServerThatClosesMidRunIsConnectedAgainAndGetsTheRunsState) {
    TestServer server(3);   // the first connection closes after three lines
    TimerLink link;
    link.start("127.0.0.1", server.port());
    for (const char* l : {"initgametime", "starttimer", "setgametime 0:00:00.33"}) link.send(l);
    ASSERT_TRUE(server.waitFor([](const std::vector<Lines>& c) { return c.size() == 1 && c[0].size() == 3; }));
    // Lines sent while the connection is gone are dropped, never waited for.
    std::string notice;
    for (int i = 0; i < 500 && notice.empty(); ++i) {
        link.send("setgametime 0:00:01.00");
        notice = link.takeNotice();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(notice, "the speedrun timer at " + server.address() + " closed the connection; the game tries again quietly");
    bool again = false;
    for (int i = 0; i < 500 && !again; ++i) {
        again = link.takeConnected();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(again);
    link.send("initgametime");
    link.send("split");
    ASSERT_TRUE(server.waitFor([](const std::vector<Lines>& c) { return c.size() == 2 && c[1].size() >= 2; }));
    const Lines second = server.connections()[1];
    EXPECT_EQ(Lines(second.end() - 2, second.end()), (Lines{"initgametime", "split"}));
    EXPECT_EQ(server.connections()[0], (Lines{"initgametime", "starttimer", "setgametime 0:00:00.33"}));
    link.stop(0);
    EXPECT_FALSE(link.running());
}

TEST(TimerLink, AServerThatNeverReadsHoldsNothingUp) {
    TestServer server(0, true);
    TimerLink link;
    link.start("127.0.0.1", server.port());
    for (int i = 0; i < 500 && !link.connected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(link.connected());
    // Far more than the socket's buffers hold: each call only queues (a
    // bounded queue), so the loop ends, and so does the link.
    const std::string line = "setgametime 0:00:00.00" + std::string(200, ' ');
    for (int i = 0; i < 200000; ++i) link.send(line);
    link.stop(100);
    EXPECT_FALSE(link.running());
}
