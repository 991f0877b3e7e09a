// What the program draws into and plays from: the software canvas every
// picture is drawn into, the sounds it has loaded (which the kit plays), and
// the sounds the last frame asked to start (for traces and dumps).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/sound_bank.h"

struct Media {
    Canvas canvas;
    SoundBank sounds;
    std::vector<int32_t> started;
};
