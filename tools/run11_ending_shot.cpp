// Pictures of the ending screen while no stage leads there yet: builds an
// area as its intro would (the ending shows over that area's theme colour),
// plays a few frames, then asks for the ending as the last castle walk does
// and saves the picture after the given frames of the ending.
//
// Build it like the replay solver (against build-release/, see
// tools/solve_replay.sh) and run it from assets/:
//
//   g++ -std=c++20 -O2 -Wall -Wextra -fwrapv -I. tools/run11_ending_shot.cpp build-release/libpelkin_program.a
//       build-release/libpelkin_render.a build-release/libpelkin_game.a build-release/libpelkin_platform_sdl.a
//       build-release/libpelkin_platform.a $(pkg-config --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf vorbisfile)
//       -o build-release/run11_ending_shot            (one command line)
//   cd assets && ../build-release/run11_ending_shot 2-4-2 /tmp/shots/credits 300 700 1200
//
// writes /tmp/shots/credits_300.png and so on (frame numbers count from the
// first ending frame, which is 1).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/driver.h"
#include "program/frame.h"

int main(int argc, char** argv) {
    int w = 0, l = 0, a = 0;
    if (argc < 4 || std::sscanf(argv[1], "%d-%d-%d", &w, &l, &a) != 3) {
        std::cerr << "usage: run11_ending_shot W-L-A OUT_PREFIX FRAME...\n";
        return 2;
    }
    const std::string prefix = argv[2];
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    auto game = std::make_unique<Game>(newGame(1));
    Game& g = *game;
    if (!startGame(g, *kit)) {
        std::cerr << "run11_ending_shot: the kit did not start (run from assets/)\n";
        return 2;
    }
    // The intro of that area, as the title would start it, then a few playing frames.
    g.stageWorld = w, g.stageLevel = l, g.stageArea = a;
    g.gameMode = 10, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
    KeySet none;
    kit->setReplayKeys(&none);
    for (int f = 0; f < 40; ++f) runFrame(g, *kit, readFrameInput(*kit));
    g.endingRequest = 1;

    int last = 0;
    for (int i = 3; i < argc; ++i) last = std::max(last, std::atoi(argv[i]));
    for (int f = 1; f <= last; ++f) {
        runFrame(g, *kit, readFrameInput(*kit));
        for (int i = 3; i < argc; ++i) {
            if (std::atoi(argv[i]) != f) continue;
            const std::string path = prefix + "_" + std::to_string(f) + ".png";
            if (!kit->savePicturePng(path)) std::cerr << "run11_ending_shot: cannot write " << path << "\n";
            else std::cerr << "wrote " << path << " (mode " << g.gameMode << ", theme " << g.stageTheme << ")\n";
        }
    }
    kit->kitEnd();
    return 0;
}
