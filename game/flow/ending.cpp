// The ending: the credits rise over the last stage's background, then the
// game returns to the title.
#include "game/game.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/flow/credits.h"
#include "game/flow/flow.h"
#include "game/player/player.h"

void updateEnding(Game& g) {
    g.modeTimer += 1;
    if (g.frameInput.keys.down[kKey1]) g.frameOutput.quit = true;   // the program ends after this frame
    if (g.frameInput.keys.down[kKeySpace])
        for (int32_t& y : g.creditY) y -= 300;
    if (g.modeTimer <= 1) {
        // The first ending frame: the music starts and the lines take their
        // places (this overwrites the Space step above).
        g.modeTimer = 2;
        switchMusic(g, g.assets.sound.puyo);
        startMusic(g);
        for (int32_t& y : g.creditY) y = kUnusedCreditY;
        for (int i = 0; i < kShownCreditLines; ++i) g.creditY[i] = kCredits[i].startY;
        for (int32_t& y : g.creditY) y *= 100;
    }
    for (int32_t& y : g.creditY) y -= 100;
    const int32_t last = g.creditY[kShownCreditLines - 1];
    // Exactly -200 only: with Space held the lines step past it and the music plays on.
    if (last == -200) switchMusic(g, g.assets.sound.puyo);
    if (last <= -400) {
        g.gameMode = kModeTitle;
        g.lives = 2;
        g.endingRequest = 0;
        g.modeTimer = 0;
    }
}
