#include "game/display.h"

#include "game/game.h"
#include "game/kinds.h"

namespace {

// At most one step of the walk per frame.
void advanceWalkPicture(Game& g) {
    Player& p = g.player;
    if (p.walkDistance >= 2000) {
        p.walkDistance -= 2000;
        p.walkFrame = p.walkFrame == 0 ? 1 : 0;
    }
}

void advanceSpeechTimers(Game& g) {
    Player& p = g.player;
    if (p.speechTimer > 0) {
        --p.speechTimer;
        g.shown.playerSpeech = 1;
    }
    Enemies& e = g.enemies;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (e.speechTimer[i] <= 0) continue;
        --e.speechTimer[i];
        g.shown.enemySpeech[i] = 1;
    }
}

// The hint window opens downward (1200 a frame) for its timer, shows its
// text for one frame, waits for a key as it begins to close, and closes
// from its top edge in 16 frames.
void advanceHintWindow(Game& g) {
    g.shown.hintState = g.hintState;
    g.shown.hintWindowHeight = g.hintWindowHeight;
    if (g.hintState == kHintOpening) {
        g.hintWindowHeight += 1200;
        if (g.hintTimer == 1) g.hintTimer = 80000000, g.hintState = kHintText;
    } else if (g.hintState == kHintText) {
        g.hintState = kHintClosing, g.hintTimer = 16, g.hintWindowHeight = 0;
    } else if (g.hintState == kHintClosing) {
        g.hintWindowHeight += 1200;
        // The text frame is still on screen: the wait comes before this
        // frame is shown.
        if (g.hintTimer == 15) g.frameOutput.waitForKey = true;
        if (g.hintTimer == 1) g.hintState = kHintClosed, g.hintTimer = 0, g.hintWindowHeight = 0;
    }
    --g.hintTimer;
}

// The cover over an area change; when it has run out the stage is rebuilt
// in the new area.
void advanceCover(Game& g) {
    if (g.blackoutFrames <= 0) return;
    --g.blackoutFrames;
    g.shown.cover = 1;
    if (g.blackoutFrames == 0 && g.areaChangePending == 1) g.stageReady = 0;
}

}  // namespace

void updateDisplay(Game& g) {
    // The winter theme's floor is slippery (the next frame's walking reads it).
    g.slipperyFloor = g.stageTheme == 5 ? 1 : 0;
    g.shown = Shown{};
    // The timed displays count only while the play field is drawn: in play,
    // once the stage is built.
    if (g.gameMode != kModePlay || g.stageReady < 1) return;
    advanceWalkPicture(g);
    advanceSpeechTimers(g);
    if (g.hintTimer > 0) advanceHintWindow(g);
    advanceCover(g);
}
