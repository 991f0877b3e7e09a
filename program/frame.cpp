/*
 * Runs one frame for the program. An area skip is taken from the input, then the game is stepped,
 * then the step's output is served in order: sounds, an immediate end on quit, the key wait, and
 * then the picture is drawn, overlaid by the hooks, shown and paced. The sounds started this frame
 * stay in `media.started` for the caller to read after runFrame returns.
 */
#include "program/frame.h"

#include "game/game.h"
#include "platform/kit.h"
#include "platform/window_control.h"
#include "program/area_skip.h"
#include "program/media.h"
#include "render/render.h"

FrameInput frameInputOf(const KeySet& keys) { return FrameInput{keys, padBitsFromKeys(keys)}; }

void serveSounds(Kit& kit, const FrameOutput& out, std::vector<int32_t>& started) {
    // Only the first kMaxSoundRequests requests are read, even when soundCount is larger.
    for (int32_t i = 0; i < out.soundCount && i < kMaxSoundRequests; ++i) {
        const SoundRequest& r = out.sounds[i];
        // Play type 3 loops (the music); every other plays once.
        const bool loop = r.playType == 3, restart = r.restart != 0;
        switch (r.op) {
        case SoundOp::PlayUnlessPlaying:
            // A sound already playing is left alone; otherwise the case falls through into Play
            // and the sound starts like any other.
            if (kit.soundPlaying(r.sound)) break;
            [[fallthrough]];
        case SoundOp::Play:
            // Only a sound the kit reports as started is listed, so a play that fails is not among
            // the frame's sounds.
            if (kit.playSound(r.sound, loop, restart)) started.push_back(r.sound);
            break;
        case SoundOp::Stop: kit.stopSound(r.sound); break;
        }
    }
}

void showPicture(Kit& kit, Canvas& canvas) {
    canvas.flip();
    kit.present(canvas.shown());
}

void frameWait(Kit& kit, int32_t frameStart, int32_t now, int32_t budget) {
    const int32_t elapsed = now - frameStart;
    // Example: started at 1000, now 1020 and budget 33 gives a wait of 13 ms.
    if (elapsed >= 0 && elapsed < budget) kit.waitMilliseconds(budget - elapsed);
}

int32_t pacedBudget(int32_t budgetMs, int32_t speedPercent) {
    if (speedPercent < 50 || speedPercent >= 100) return budgetMs;
    // Example: at 75 percent, a 33 ms budget becomes 3300 / 75 = 44 ms.
    return budgetMs * 100 / speedPercent;
}

FrameOutput runFrame(Game& g, Kit& kit, Media& media, const FrameInput& in) {
    return runFrame(g, kit, media, in, FrameHooks{});
}

FrameOutput runFrame(Game& g, Kit& kit, Media& media, const FrameInput& in, const FrameHooks& hooks) {
    const int32_t frameStart = kit.nowMilliseconds();
    FrameInput input = in;
    if (takeAreaSkip(g, input) && hooks.skipped) hooks.skipped(g);
    const FrameOutput out = stepGame(g, input);
    if (hooks.afterStep) hooks.afterStep(g, out);
    // Cleared before serving, so `started` holds only this frame's sounds, which the frame loop
    // turns into the frame's sound names.
    media.started.clear();
    serveSounds(kit, out, media.started);
    if (out.quit) {
        // The ending's 1 key: the program ends with this frame.
        kit.end();
        return out;
    }
    if (out.waitForKey) kit.waitForKey();
    drawFrame(g, media.canvas);
    if (hooks.overPicture) hooks.overPicture(g, media.canvas);
    // With no speed hook, the budget stays as the step gave it.
    const int32_t budget = pacedBudget(out.budgetMs, hooks.speedPercent ? hooks.speedPercent() : 100);
    if (WindowControl* window = windowControlOf(&kit)) window->setFrameBudget(budget);
    showPicture(kit, media.canvas);
    if (hooks.shown) hooks.shown();
    frameWait(kit, frameStart, kit.nowMilliseconds(), budget);
    return out;
}
