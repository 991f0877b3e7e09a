// Fuzz target: a damaged picture or sound file loaded into the canvas or the
// sound bank and then used as the game uses it (sounds through the headless
// kit). Built once per format
// (PELKIN_FUZZ_PNG, PELKIN_FUZZ_WAV or PELKIN_FUZZ_OGG): the input is the
// file's bytes. A file that does not load must give an invalid handle, and
// every use of that handle must do nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/canvas.h"
#include "platform/kit.h"
#include "platform/sound_bank.h"

namespace fs = std::filesystem;

namespace {

#if defined(PELKIN_FUZZ_PNG)
constexpr const char* kName = "damaged.png";
#elif defined(PELKIN_FUZZ_WAV)
constexpr const char* kName = "damaged.wav";
#elif defined(PELKIN_FUZZ_OGG)
constexpr const char* kName = "damaged.ogg";
#else
#error "build with one of PELKIN_FUZZ_PNG, PELKIN_FUZZ_WAV, PELKIN_FUZZ_OGG"
#endif

fs::path gFolder;

void removeFolder() {
    std::error_code ec;
    if (!gFolder.empty()) fs::remove_all(gFolder, ec);
}

#if defined(PELKIN_FUZZ_PNG)
void usePicture(Canvas& kit, int32_t image) {
    int32_t w = -1, h = -1;
    if (kit.imageSize(image, &w, &h) != 0 || w <= 0 || h <= 0) std::abort();
    // Cells inside, across the edge and outside the picture, as a damaged
    // sheet would give the sprite table.
    const int32_t cells[][4] = {{0, 0, 30, 30}, {w - 10, h - 10, 30, 30}, {w + 5, 0, 30, 30}, {0, 0, w, h}};
    for (const auto& c : cells) {
        const int32_t cut = kit.cutImage(c[0], c[1], c[2], c[3], image);
        kit.drawImage(10, 10, cut, 1);
        kit.drawImageMirrored(-5, 400, cut, 1);
        kit.drawImageRotated(240, 210, 1.5, 0.7, cut, 1, 0, 0);
    }
    kit.drawImage(0, 0, image, 1);
    kit.flip();
}
#else
void useSound(Kit& kit, int32_t sound) {
    for (int i = 0; i < 4; ++i) kit.playSound(sound, i == 0, true);
    kit.soundPlaying(sound);
    kit.waitMilliseconds(40);
    kit.soundPlaying(sound);
    kit.stopSound(sound);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/pelkin_fuzz_asset_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    gFolder = tmpl;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (gFolder / kName).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    // A canvas or bank lives for 64 inputs: making one costs more than a
    // load, and what it has loaded is let go with it.
    static int32_t uses = 0;
#if defined(PELKIN_FUZZ_PNG)
    static std::unique_ptr<Canvas> canvas;
    if (!canvas || ++uses % 64 == 0) canvas = std::make_unique<Canvas>();
    canvas->setTransparentColour(153, 255, 255);
    const int32_t image = canvas->loadImage(path);
    int32_t w = 0, h = 0;
    if (image > 0) usePicture(*canvas, image);
    else if (image != -1 || canvas->imageSize(image, &w, &h) != -1 || canvas->cutImage(0, 0, 1, 1, image) != -1)
        std::abort();
#else
    static std::unique_ptr<SoundBank> bank;
    static std::unique_ptr<Kit> kit;
    if (!kit || ++uses % 64 == 0) {
        kit.reset();
        bank = std::make_unique<SoundBank>();
        kit = makeHeadlessKit();
        if (!kit->start("fuzz")) std::abort();
        kit->useSounds(*bank);
    }
    for (int32_t mode : {0, 2}) {
        std::string error;
        const int32_t sound = bank->load(path, mode, 3, error);
        if (sound > 0) useSound(*kit, sound);
        else if (sound != -1 || error.empty()) std::abort();
        else if (kit->playSound(sound, false, true) || kit->soundPlaying(sound)) std::abort();
    }
#endif
    return 0;
}
