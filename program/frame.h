// The program's side of a frame: it reads the input once, steps the game,
// serves what the step asks for (sounds, the hint window's key wait, the
// end of the program), draws the picture and waits out the frame.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/step.h"

class Canvas;
class Kit;
struct Game;
struct Media;

// The input of a frame that holds these keys.
FrameInput frameInputOf(const KeySet& keys);
// Plays and stops the frame's sounds on the kit, in the order asked; the
// handles asked to start (each a loaded sound) are added to `started`.
void serveSounds(Kit& kit, const FrameOutput& out, std::vector<int32_t>& started);
// The canvas's picture is finished: it becomes the shown one and goes to
// the screen.
void showPicture(Kit& kit, Canvas& canvas);
// Waits the rest of the frame's budget since frameStart; nothing when the
// budget is already spent, and never more than one budget (a wrapped clock
// gives a negative elapsed time).
void frameWait(Kit& kit, int32_t frameStart, int32_t now, int32_t budget);
// The frame's budget at a game speed of `speedPercent` (50 to 100; anything
// else is 100): the same frame, further apart. 33 ms at 50 % is 66 ms.
int32_t pacedBudget(int32_t budgetMs, int32_t speedPercent);
// One whole frame: an area skip the input asks for (program/area_skip.h),
// step, sounds, key wait, picture, pacing. A window is told the frame's
// budget before the picture is shown (a display that refreshes in step with
// it paces the frames).
FrameOutput runFrame(Game& g, Kit& kit, Media& media, const FrameInput& in);
// What the program adds to a frame: a look at the state right after the
// step (the player's record, practice), its own layers drawn over the
// game's picture before it is shown, and a look once the picture has been
// handed to the screen, before the wait (--frame-times).
// `paused` is the frame loop's: the window's pause began (true) or ended
// (false), with no frame run between.
struct FrameHooks {
    // The input skipped the area, just before the step (the record marks the
    // play as assisted).
    std::function<void(const Game&)> skipped;
    std::function<void(Game&, const FrameOutput&)> afterStep;
    std::function<void(const Game&, Canvas&)> overPicture;
    std::function<void()> shown;
    // The game's speed in percent (the assist's slower game); none: 100.
    std::function<int32_t()> speedPercent;
    std::function<void(bool)> paused;
};
FrameOutput runFrame(Game& g, Kit& kit, Media& media, const FrameInput& in, const FrameHooks& hooks);
