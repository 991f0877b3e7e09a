// The end of a run from the ending screen: the 1 key there shuts the kit down
// inside the frame, the frame loop sees it at the next frame start and stops,
// and the loop's own closing kitEnd finds nothing left to do. Driven like the
// program's loop: the headless kit, the real start-up and assets, updateFrame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/frame.h"
#include "game/game.h"
#include "platform/kit.h"
#include "game/player/player.h"

namespace {

// The headless kit, passed through, counting the shutdowns it is asked for and
// those that found it still running.
class EndCountingKit : public Kit {
public:
    explicit EndCountingKit(std::unique_ptr<Kit> inner) : k(std::move(inner)) {}
    std::unique_ptr<Kit> k;
    int endCalls = 0;
    int endsWhileRunning = 0;

    void kitEnd() override {
        ++endCalls;
        if (k->pumpMessages() == 0) ++endsWhileRunning;
        k->kitEnd();
    }
    void setScreenMode(int32_t a, int32_t b, int32_t c, int32_t d) override { k->setScreenMode(a, b, c, d); }
    void setWindowIcon(int32_t r) override { k->setWindowIcon(r); }
    void setWindowed(int32_t w) override { k->setWindowed(w); }
    void setWindowTitle(const char* t) override { k->setWindowTitle(t); }
    void setLogFileEnabled(int32_t e) override { k->setLogFileEnabled(e); }
    int32_t kitInit() override { return k->kitInit(); }
    int32_t pumpMessages() override { return k->pumpMessages(); }
    void setFontSize(int32_t s) override { k->setFontSize(s); }
    void setFontThickness(int32_t t) override { k->setFontThickness(t); }
    void setFontType(int32_t e) override { k->setFontType(e); }
    int32_t isKeyDown(int32_t c) override { return k->isKeyDown(c); }
    int32_t readPad(int32_t w) override { return k->readPad(w); }
    void setReplayKeys(const KeySet* keys) override { k->setReplayKeys(keys); }
    KeySet sampleDeviceKeys() override { return k->sampleDeviceKeys(); }
    int32_t nowMilliseconds() override { return k->nowMilliseconds(); }
    void waitMilliseconds(int32_t ms) override { k->waitMilliseconds(ms); }
    void waitForKey() override { k->waitForKey(); }
    int32_t loadImage(const char* p, int32_t f) override { return k->loadImage(p, f); }
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) override {
        return k->cutImage(x, y, w, h, i);
    }
    int32_t imageSize(int32_t i, int32_t* w, int32_t* h) override { return k->imageSize(i, w, h); }
    void setTransparentColour(int32_t r, int32_t g, int32_t b) override { k->setTransparentColour(r, g, b); }
    void setSoundLoadMode(int32_t m) override { k->setSoundLoadMode(m); }
    int32_t loadSound(const char* p, int32_t b, int32_t u) override { return k->loadSound(p, b, u); }
    int32_t playSound(int32_t s, int32_t t, int32_t r) override { return k->playSound(s, t, r); }
    int32_t stopSound(int32_t s, int32_t u) override { return k->stopSound(s, u); }
    int32_t isSoundPlaying(int32_t s) override { return k->isSoundPlaying(s); }
    void setDrawTarget(int32_t t) override { k->setDrawTarget(t); }
    void clearScreen() override { k->clearScreen(); }
    void flipScreen() override { k->flipScreen(); }
    int32_t colour(int32_t r, int32_t g, int32_t b) override { return k->colour(r, g, b); }
    void drawBox(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) override {
        k->drawBox(a, b, c, d, e, f);
    }
    void drawLine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) override {
        k->drawLine(a, b, c, d, e, f);
    }
    void drawOval(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t t) override {
        k->drawOval(a, b, c, d, e, f, t);
    }
    void drawImage(int32_t x, int32_t y, int32_t i, int32_t t) override { k->drawImage(x, y, i, t); }
    void drawImageMirrored(int32_t x, int32_t y, int32_t i, int32_t t) override { k->drawImageMirrored(x, y, i, t); }
    void drawImageRotated(int32_t cx, int32_t cy, double s, double a, int32_t i, int32_t t, int32_t mx,
                          int32_t my) override {
        k->drawImageRotated(cx, cy, s, a, i, t, mx, my);
    }
    void drawText(int32_t x, int32_t y, const std::string& t, int32_t c, int32_t e) override {
        k->drawText(x, y, t, c, e);
    }
    const std::vector<uint32_t>& shownPicture() const override { return k->shownPicture(); }
    bool savePicturePng(const std::string& p) const override { return k->savePicturePng(p); }
    std::string soundName(int32_t s) const override { return k->soundName(s); }
};

struct GameRun {
    EndCountingKit kit{makeHeadlessKit()};
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(&kit, 1));
    Game& g = *gp;
};

// The program's frame loop: stop when the kit reports it is closed (checked
// at each frame start) or Escape is held, else one frame with these keys.
// Returns the number of frames run; stops after `limit` frames.
int runLoop(GameRun& r, const std::vector<std::pair<int, KeySet>>& script, int limit) {
    int frame = 0;
    size_t part = 0;
    int left = script.empty() ? 0 : script[0].first;
    KeySet keys;
    while (frame < limit) {
        if (r.kit.pumpMessages() != 0) break;
        while (part < script.size() && left == 0) {
            ++part;
            if (part < script.size()) left = script[part].first;
        }
        keys = part < script.size() ? script[part].second : KeySet{};
        if (left > 0) --left;
        r.kit.setReplayKeys(&keys);
        if (r.kit.isKeyDown(kKeyEscape)) break;
        updateFrame(r.g);
        ++frame;
    }
    return frame;
}

KeySet keysOf(std::initializer_list<int32_t> codes) {
    KeySet k;
    for (int32_t c : codes) k.down[c] = 1;
    return k;
}

TEST(RunEnd, TheOneKeyOnTheEndingStopsTheLoopAndShutsTheKitDownOnce) {
    GameRun r;
    ASSERT_TRUE(startGame(r.g)) << "run from assets/";
    // As the last castle walk leaves it: the request turns into the ending at the next frame start.
    r.g.gameMode = 1;
    r.g.stageReady = 1;
    r.g.endingRequest = 1;

    const int frames = runLoop(r, {{20, KeySet{}}, {30, keysOf({kKey1})}}, 200);
    // The ending ran 20 frames, then the frame with 1 held shut the kit down inside
    // updateEnding; the next frame start saw it and the loop stopped there.
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(r.g.gameMode, 2);
    EXPECT_EQ(r.g.modeTimer, 22);   // the rest of that frame still ran
    EXPECT_EQ(r.kit.endCalls, 1);
    EXPECT_EQ(r.kit.endsWhileRunning, 1);
    EXPECT_NE(r.kit.pumpMessages(), 0);

    // The program's own closing call after its loop finds the kit already down.
    const std::vector<uint32_t> picture = r.kit.shownPicture();
    const int32_t clock = r.kit.nowMilliseconds();
    r.kit.kitEnd();
    EXPECT_EQ(r.kit.endCalls, 2);
    EXPECT_EQ(r.kit.endsWhileRunning, 1);
    EXPECT_NE(r.kit.pumpMessages(), 0);
    // A frame run against the closed kit changes nothing the kit shows or counts.
    updateFrame(r.g);
    EXPECT_EQ(r.kit.shownPicture(), picture);
    EXPECT_EQ(r.kit.nowMilliseconds(), clock);
    EXPECT_EQ(r.kit.endsWhileRunning, 1);
}

TEST(RunEnd, TheOneKeyInTheFirstEndingFrameEndsAtOnce) {
    GameRun r;
    ASSERT_TRUE(startGame(r.g));
    r.g.gameMode = 1;
    r.g.stageReady = 1;
    r.g.endingRequest = 1;
    EXPECT_EQ(runLoop(r, {{5, keysOf({kKey1, kKeySpace})}}, 50), 1);
    EXPECT_EQ(r.kit.endCalls, 1);
    EXPECT_EQ(r.g.gameMode, 2);
}

TEST(RunEnd, TheOneKeyElsewhereEndsNothing) {
    // Held for 40 frames in each mode: the title only selects 1-1 with it, the
    // intro and play ignore it, and the kit stays up.
    struct Case {
        const char* name;
        int32_t mode;
    } cases[] = {{"title", 100}, {"intro", 10}, {"play", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun r;
        ASSERT_TRUE(startGame(r.g));
        r.g.gameMode = c.mode;
        r.g.stageWorld = 2, r.g.stageLevel = 3;
        EXPECT_EQ(runLoop(r, {{40, keysOf({kKey1})}}, 40), 40);
        EXPECT_EQ(r.kit.endCalls, 0);
        EXPECT_EQ(r.kit.pumpMessages(), 0);
        if (c.mode == 100) {
            EXPECT_EQ(r.g.stageWorld * 10 + r.g.stageLevel, 11);
        }
    }
}

}  // namespace
