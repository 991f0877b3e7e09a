/*
 * Loads the sheets, then cuts every sprite cell into a.sprites, indexed by index then group. It
 * derives each enemy type's size from its picture and loads the sounds through tables of member
 * pointers. soundFileName walks the same sound tables backwards to name a handle's file, so a
 * sound added to a table is both loaded and nameable.
 */
#include "program/load_assets.h"

#include <cstdio>

#include "game/game.h"
#include "program/media.h"

namespace {

// The sheets, in the order of the sheet handles.
enum Sheet : int32_t {
    // The values index both kSheetFiles and a.sheetHandles; kSheetCount sizes them.
    kSheetPlayer, kSheetBrock, kSheetItem, kSheetTeki, kSheetHaikei, kSheetBrock2, kSheetOmake, kSheetOmake2,
    kSheetCount
};

// Must follow the enum's order, since loadAssets pairs files and handles by index.
constexpr const char* kSheetFiles[kSheetCount] = {
    "res/player.png", "res/brock.png",  "res/item.png",  "res/teki.png",
    "res/haikei.png", "res/brock2.png", "res/omake.png", "res/omake2.png",
};
constexpr const char* kTitleFile = "res/pelkin3.png";

// Every filled cell of the sprite table: where on which sheet its picture is.
struct SpriteCell {
    // `group` and `index` pick the slot in a.sprites, `sheet` is a Sheet value, and x, y, w, h are
    // the pixel rectangle cut from that sheet.
    int32_t group, index, sheet, x, y, w, h;
};

// In block rows, index 30r + c sits at (33c, 33r): index 62 is row 2, column 2, at (66, 66). Some
// rectangles appear twice under different groups (enemy 80 and background 2), and each is cut
// separately.
constexpr SpriteCell kSpriteCells[] = {
    // The block group holds four theme rows of 30 x 30 cells on a 33-pixel
    // grid: indices 30r + 0..6 and 30r + 10 (and 8 in row 0 only).
    {kGroupPlayer, 0, kSheetPlayer, 124, 0, 30, 36},
    {kGroupPlayer, 1, kSheetPlayer, 31, 0, 30, 36},
    {kGroupPlayer, 2, kSheetPlayer, 62, 0, 30, 36},
    {kGroupPlayer, 3, kSheetPlayer, 93, 0, 30, 36},
    {kGroupPlayer, 41, kSheetOmake, 50, 0, 51, 73},
    {kGroupBlock, 0, kSheetBrock, 0, 0, 30, 30},
    {kGroupBlock, 1, kSheetBrock, 33, 0, 30, 30},
    {kGroupBlock, 2, kSheetBrock, 66, 0, 30, 30},
    {kGroupBlock, 3, kSheetBrock, 99, 0, 30, 30},
    {kGroupBlock, 4, kSheetBrock, 132, 0, 30, 30},
    {kGroupBlock, 5, kSheetBrock, 165, 0, 30, 30},
    {kGroupBlock, 6, kSheetBrock, 198, 0, 30, 30},
    {kGroupBlock, 8, kSheetBrock, 231, 0, 30, 30},
    {kGroupBlock, 10, kSheetBrock, 297, 0, 30, 30},
    {kGroupBlock, 16, kSheetItem, 198, 0, 24, 27},
    {kGroupBlock, 30, kSheetBrock, 0, 33, 30, 30},
    {kGroupBlock, 31, kSheetBrock, 33, 33, 30, 30},
    {kGroupBlock, 32, kSheetBrock, 66, 33, 30, 30},
    {kGroupBlock, 33, kSheetBrock, 99, 33, 30, 30},
    {kGroupBlock, 34, kSheetBrock, 132, 33, 30, 30},
    {kGroupBlock, 35, kSheetBrock, 165, 33, 30, 30},
    {kGroupBlock, 36, kSheetBrock, 198, 33, 30, 30},
    {kGroupBlock, 40, kSheetBrock, 297, 33, 30, 30},
    {kGroupBlock, 60, kSheetBrock, 0, 66, 30, 30},
    {kGroupBlock, 61, kSheetBrock, 33, 66, 30, 30},
    {kGroupBlock, 62, kSheetBrock, 66, 66, 30, 30},
    {kGroupBlock, 63, kSheetBrock, 99, 66, 30, 30},
    {kGroupBlock, 64, kSheetBrock, 132, 66, 30, 30},
    {kGroupBlock, 65, kSheetBrock, 165, 66, 30, 30},
    {kGroupBlock, 66, kSheetBrock, 198, 66, 30, 30},
    {kGroupBlock, 70, kSheetBrock, 297, 66, 30, 30},
    {kGroupBlock, 90, kSheetBrock, 0, 99, 30, 30},
    {kGroupBlock, 91, kSheetBrock, 33, 99, 30, 30},
    {kGroupBlock, 92, kSheetBrock, 66, 99, 30, 30},
    {kGroupBlock, 93, kSheetBrock, 99, 99, 30, 30},
    {kGroupBlock, 94, kSheetBrock, 132, 99, 30, 30},
    {kGroupBlock, 95, kSheetBrock, 165, 99, 30, 30},
    {kGroupBlock, 96, kSheetBrock, 198, 99, 30, 30},
    {kGroupBlock, 100, kSheetBrock, 297, 99, 30, 30},
    {kGroupItem, 0, kSheetItem, 0, 0, 30, 30},
    {kGroupEnemy, 0, kSheetTeki, 0, 0, 30, 30},
    {kGroupEnemy, 1, kSheetTeki, 33, 0, 30, 43},
    {kGroupEnemy, 2, kSheetTeki, 66, 0, 30, 30},
    {kGroupEnemy, 3, kSheetTeki, 99, 0, 30, 44},
    {kGroupEnemy, 4, kSheetTeki, 132, 0, 33, 35},
    {kGroupEnemy, 5, kSheetOmake2, 0, 0, 37, 55},
    {kGroupEnemy, 6, kSheetOmake2, 76, 0, 36, 50},
    {kGroupEnemy, 7, kSheetTeki, 199, 0, 32, 32},
    {kGroupEnemy, 8, kSheetOmake2, 187, 0, 37, 47},
    {kGroupEnemy, 9, kSheetTeki, 232, 0, 26, 30},
    {kGroupEnemy, 10, kSheetOmake, 214, 0, 46, 16},
    {kGroupEnemy, 30, kSheetOmake2, 0, 56, 30, 36},
    {kGroupEnemy, 31, kSheetOmake, 50, 74, 49, 79},
    {kGroupEnemy, 80, kSheetHaikei, 151, 31, 70, 40},
    {kGroupEnemy, 81, kSheetHaikei, 151, 72, 70, 40},
    {kGroupEnemy, 82, kSheetBrock2, 33, 0, 30, 30},
    {kGroupEnemy, 83, kSheetOmake, 0, 0, 49, 48},
    {kGroupEnemy, 84, kSheetTeki, 166, 0, 30, 30},
    {kGroupEnemy, 86, kSheetOmake, 102, 66, 49, 59},
    {kGroupEnemy, 90, kSheetOmake, 102, 0, 64, 63},
    {kGroupEnemy, 100, kSheetItem, 33, 0, 30, 30},
    {kGroupEnemy, 101, kSheetItem, 231, 0, 30, 30},
    {kGroupEnemy, 102, kSheetItem, 99, 0, 30, 30},
    {kGroupEnemy, 105, kSheetItem, 165, 0, 30, 30},
    {kGroupEnemy, 110, kSheetItem, 132, 0, 30, 30},
    {kGroupEnemy, 130, kSheetHaikei, 222, 72, 70, 40},
    {kGroupEnemy, 150, kSheetOmake2, 150, 0, 36, 50},
    {kGroupEnemy, 151, kSheetOmake2, 225, 0, 37, 47},
    {kGroupEnemy, 152, kSheetOmake, 152, 66, 49, 59},
    {kGroupEnemy, 155, kSheetOmake2, 93, 56, 30, 36},
    {kGroupBackground, 0, kSheetHaikei, 0, 0, 150, 90},
    {kGroupBackground, 1, kSheetHaikei, 151, 0, 65, 29},
    {kGroupBackground, 2, kSheetHaikei, 151, 31, 70, 40},
    {kGroupBackground, 3, kSheetHaikei, 0, 91, 100, 90},
    {kGroupBackground, 4, kSheetHaikei, 151, 113, 51, 29},
    {kGroupBackground, 5, kSheetHaikei, 222, 0, 28, 60},
    {kGroupBackground, 6, kSheetHaikei, 151, 143, 90, 40},
    {kGroupBackground, 20, kSheetHaikei, 40, 182, 40, 60},
    {kGroupBackground, 31, kSheetHaikei, 293, 92, 64, 29},
    {kGroupBlock2, 0, kSheetOmake, 167, 0, 45, 45},
    {kGroupBlock2, 1, kSheetBrock2, 33, 0, 30, 30},
    {kGroupBlock2, 2, kSheetBrock2, 66, 0, 30, 30},
    {kGroupBlock2, 3, kSheetBrock2, 99, 0, 30, 30},
    {kGroupBlock2, 4, kSheetBrock2, 132, 0, 30, 30},
    {kGroupBlock2, 10, kSheetBrock2, 33, 33, 30, 30},
    {kGroupBlock2, 11, kSheetBrock2, 66, 33, 30, 30},
    {kGroupBlock2, 12, kSheetBrock2, 0, 66, 30, 30},
    {kGroupBlock2, 13, kSheetBrock2, 33, 66, 30, 30},
    {kGroupBlock2, 14, kSheetBrock2, 66, 66, 30, 30},
};

struct SoundFile {
    const char* path;
    // A member pointer lets one table both store a loaded handle and find it again.
    int32_t SoundHandles::*handle;
};

// Music is loaded with mode 2.
constexpr SoundFile kMusicFiles[] = {
    {"BGM/field.ogg", &SoundHandles::field},   {"BGM/dungeon.ogg", &SoundHandles::dungeon},
    {"BGM/star4.ogg", &SoundHandles::star4},   {"BGM/castle.ogg", &SoundHandles::castle},
    {"BGM/puyo.ogg", &SoundHandles::puyo},
};

// Effects are loaded with mode 0.
constexpr SoundFile kEffectFiles[] = {
    {"SE/jump.wav", &SoundHandles::jump},         {"SE/brockbreak.wav", &SoundHandles::brockbreak},
    {"SE/coin.wav", &SoundHandles::coin},         {"SE/humi.wav", &SoundHandles::humi},
    {"SE/koura.wav", &SoundHandles::koura},       {"SE/dokan.wav", &SoundHandles::dokan},
    {"SE/brockkinoko.wav", &SoundHandles::brockkinoko}, {"SE/powerup.wav", &SoundHandles::powerup},
    {"SE/kirra.wav", &SoundHandles::kirra},       {"SE/goal.wav", &SoundHandles::goal},
    {"SE/death.wav", &SoundHandles::death},       {"SE/Pswitch.wav", &SoundHandles::pswitch},
    {"SE/jumpBlock.wav", &SoundHandles::jumpBlock}, {"SE/hintBlock.wav", &SoundHandles::hintBlock},
    {"SE/4-clear.wav", &SoundHandles::clear4},    {"SE/allclear.wav", &SoundHandles::allclear},
    {"SE/tekifire.wav", &SoundHandles::tekifire},
};

// Each sound can sound up to three times at once.
constexpr int32_t kSoundBuffers = 3;

// Load mode 2: music stays compressed and is decoded while playing; 0:
// effects are decoded at load.
int32_t loadSound(SoundBank& bank, const char* path, int32_t mode) {
    std::string error;
    const int32_t handle = bank.load(path, mode, kSoundBuffers, error);
    // The failing handle is still returned and stored, so the caller sees the load failed.
    if (handle < 0) std::fprintf(stderr, "pelkin: cannot load sound '%s': %s\n", path, error.c_str());
    return handle;
}

}  // namespace

void loadAssets(Game& g, Media& media) {
    Assets& a = g.assets;
    Canvas& canvas = media.canvas;

    canvas.setTransparentColour(153, 255, 255);

    // The title image is not a sheet, so it is loaded apart and no sprite cell refers to it.
    for (int32_t s = 0; s < kSheetCount; ++s) a.sheetHandles[s] = canvas.loadImage(kSheetFiles[s]);
    a.titleImage = canvas.loadImage(kTitleFile);

    // A cell cut from a sheet that failed to load is invalid too (-1).
    for (const SpriteCell& c : kSpriteCells)
        a.sprites[c.index][c.group] = canvas.cutImage(c.x, c.y, c.w, c.h, a.sheetHandles[c.sheet]);

    // Sizes are in hundredths of a pixel: enemy 1's 30 x 43 cell gives 3000 x 4300.
    for (int32_t t = 0; t < kEnemySizeTypes; ++t) {
        int32_t w = 0, h = 0;
        // The bound check comes first, so a type beyond the sprite rows never indexes a.sprites;
        // those types, and those whose picture has no size, get 0 x 0.
        if (t < kSpriteRows && canvas.imageSize(a.sprites[t][kGroupEnemy], &w, &h) == 0) {
            a.enemyTypeWidth[t] = w * 100;
            a.enemyTypeHeight[t] = h * 100;
        } else {
            a.enemyTypeWidth[t] = 0;
            a.enemyTypeHeight[t] = 0;
        }
    }
    // Two box-shaped types have sizes of their own and no picture.
    a.enemyTypeWidth[79] = 12000;
    a.enemyTypeHeight[79] = 1500;
    a.enemyTypeWidth[85] = 2500;
    a.enemyTypeHeight[85] = 30000;

    // `.*` writes the handle into the member the table names.
    for (const SoundFile& f : kMusicFiles) a.sound.*f.handle = loadSound(media.sounds, f.path, 2);
    for (const SoundFile& f : kEffectFiles) a.sound.*f.handle = loadSound(media.sounds, f.path, 0);
}

std::string soundFileName(const Assets& a, int32_t handle) {
    // Handles at or below zero name no file, failed loads included.
    if (handle <= 0) return "";
    // The first match wins, and music is searched before effects.
    for (const SoundFile& f : kMusicFiles)
        if (a.sound.*f.handle == handle) return f.path;
    for (const SoundFile& f : kEffectFiles)
        if (a.sound.*f.handle == handle) return f.path;
    return "";
}
