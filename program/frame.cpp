#include "program/frame.h"

#include "game/game.h"
#include "platform/kit.h"
#include "platform/window_control.h"
#include "render/render.h"

FrameInput readFrameInput(Kit& kit) {
    FrameInput in;
    for (int32_t code = 0; code < 256; ++code) in.keys.down[code] = kit.isKeyDown(code) ? 1 : 0;
    in.pad = kit.readPad(0x1001);
    return in;
}

FrameInput frameInputOf(const KeySet& keys) { return FrameInput{keys, padBitsFromKeys(keys)}; }

void serveSounds(Kit& kit, const FrameOutput& out) {
    for (int32_t i = 0; i < out.soundCount && i < kMaxSoundRequests; ++i) {
        const SoundRequest& r = out.sounds[i];
        switch (r.op) {
        case SoundOp::Play: kit.playSound(r.sound, r.playType, r.restart); break;
        case SoundOp::PlayUnlessPlaying:
            if (kit.isSoundPlaying(r.sound) != 1) kit.playSound(r.sound, r.playType, r.restart);
            break;
        case SoundOp::Stop: kit.stopSound(r.sound, 0); break;
        }
    }
}

void frameWait(Kit& kit, int32_t frameStart, int32_t now, int32_t budget) {
    const int32_t elapsed = now - frameStart;
    if (elapsed >= 0 && elapsed < budget) kit.waitMilliseconds(budget - elapsed);
}

FrameOutput runFrame(Game& g, Kit& kit, const FrameInput& in) { return runFrame(g, kit, in, FrameHooks{}); }

FrameOutput runFrame(Game& g, Kit& kit, const FrameInput& in, const FrameHooks& hooks) {
    const int32_t frameStart = kit.nowMilliseconds();
    const FrameOutput out = stepGame(g, in);
    if (hooks.afterStep) hooks.afterStep(g, out);
    serveSounds(kit, out);
    if (out.quit) {
        // The ending's 1 key: the program ends with this frame.
        kit.kitEnd();
        return out;
    }
    if (out.waitForKey) kit.waitForKey();
    drawFrame(g, kit);
    if (hooks.overPicture) hooks.overPicture(g, kit);
    if (WindowControl* window = windowControlOf(&kit)) window->setFrameBudget(out.budgetMs);
    kit.flipScreen();
    if (hooks.shown) hooks.shown();
    frameWait(kit, frameStart, kit.nowMilliseconds(), out.budgetMs);
    return out;
}
