// Loading the assets: the order of the steps, the sprite table cut from
// fixture sheets, the enemy type sizes, and what a missing sheet leaves.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/assets.h"
#include "game/game.h"
#include "platform/backends.h"
#include "program/load_assets.h"
#include "program/media.h"
#include "tests/support/files.h"
#include "tests/support/test_kit.h"

namespace {

// The nine sheets in load order; a sheet's position here is the sheet number fixturePixel writes
// into blue, and the ninth, res/pelkin3.png, becomes the title image with handle 9.
constexpr const char* kSheets[] = {"res/player.png", "res/brock.png",  "res/item.png",  "res/teki.png",
                                   "res/haikei.png", "res/brock2.png", "res/omake.png", "res/omake2.png",
                                   "res/pelkin3.png"};
// Music files under BGM/, loaded first as sound handles 1 to 5.
constexpr const char* kMusic[] = {"field", "dungeon", "star4", "castle", "puyo"};
// Effect files under SE/, loaded after the music as handles 6 to 22.
constexpr const char* kEffects[] = {"jump", "brockbreak", "coin",    "humi",      "koura",     "dokan",
                                    "brockkinoko", "powerup", "kirra", "goal",  "death",     "Pswitch",
                                    "jumpBlock", "hintBlock", "4-clear", "allclear", "tekifire"};
constexpr int kSheetW = 360, kSheetH = 250;   // larger than every real sheet's cells

// Every fixture pixel tells where it is: red and green the low bytes of x
// and y, blue the sheet number and the high bit of x.
uint32_t fixturePixel(int sheet, int x, int y) {
    // For sheet 3 at x 300, y 40: red is 300 & 0xFF = 44, green is 40, blue is 3 * 16 + 1 = 49.
    // With sheets 360 wide x >> 8 is only 0 or 1, and y under 250 fits in green, so no two pixels
    // of the fixture sheets are alike.
    return (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
           static_cast<uint32_t>(sheet * 16 + (x >> 8));
}

// A folder holding fixture sheets (all, or all but one).
struct SheetFolder {
    TempDir dir;
    // Every sheet but `leaveOut` is written at 360 by 250; all five music files are copies of one
    // OGG fixture and every effect is a short WAV, so a test varies only the sheets.
    explicit SheetFolder(const std::string& leaveOut = "") {
        for (int s = 0; s < 9; ++s) {
            if (kSheets[s] == leaveOut) continue;
            EXPECT_TRUE(writePng(dir.file(kSheets[s]), kSheetW, kSheetH,
                                 [s](int x, int y) { return fixturePixel(s, x, y); }));
        }
        std::filesystem::create_directories(dir.path / "BGM");
        for (const char* m : kMusic)
            std::filesystem::copy_file(fixturePath("tone_1250ms.ogg"), dir.path / "BGM" / (std::string(m) + ".ogg"));
        for (const char* e : kEffects) EXPECT_TRUE(writeWav(dir.file(std::string("SE/") + e + ".wav"), 100));
    }
};

// Loads the fixture folder into a fresh game with that folder as the working directory, keeping
// what the load printed to stderr in `errors`; the media is held on the heap for the test to
// inspect.
struct LoadedGame {
    std::unique_ptr<Media> media = std::make_unique<Media>();
    std::unique_ptr<Game> game;
    std::string errors;
    explicit LoadedGame(const SheetFolder& folder) {
        game = std::make_unique<Game>(newGame(1));
        WorkingDirectory wd(folder.dir.path);
        testing::internal::CaptureStderr();
        loadAssets(*game, *media);
        errors = testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST(Assets, LoadsInTheRightOrder) {
    SheetFolder folder;
    TestKit kit;   // writes down what is asked of the canvas
    auto g = std::make_unique<Game>(newGame(1));
    {
        WorkingDirectory wd(folder.dir.path);
        loadAssets(*g, kit.media);
    }
    // The load first sets the transparent colour, then loads the nine sheets in kSheets order,
    // then makes 89 cuts and 141 size queries; cuts and sizes are compared by name only, since the
    // later tests check what they produce.
    std::vector<std::string> expected = {"transparent 153 255 255"};
    for (const char* s : kSheets) expected.push_back(std::string("loadImage ") + s);
    for (int i = 0; i < 89; ++i) expected.push_back("cut");
    for (int i = 0; i < 141; ++i) expected.push_back("size");
    std::vector<std::string> got;
    for (const KitCall& c : kit.calls) {
        if (c.op == "loadImage")
            got.push_back(c.op + " " + c.text);
        else if (c.op == "cut" || c.op == "size")
            got.push_back(c.op);
        else
            got.push_back(c.str());
    }
    EXPECT_EQ(got, expected);
    // The music first, kept compressed; then the effects, decoded; three
    // buffers each.
    const SoundBank& bank = kit.media.sounds;
    // Five music clips and seventeen effects; handle h up to 5 is kMusic[h - 1], and from 6 on it
    // is kEffects[h - 6], so handle 6 is SE/jump.wav.
    ASSERT_EQ(bank.count(), 5 + 17);
    for (int32_t h = 1; h <= bank.count(); ++h) {
        const std::string want = h <= 5 ? std::string("BGM/") + kMusic[h - 1] + ".ogg"
                                        : std::string("SE/") + kEffects[h - 6] + ".wav";
        EXPECT_EQ(bank.name(h), want);
        // Only the music is streamed; every clip gets three voices.
        EXPECT_EQ(bank.clip(h)->streamed, h <= 5) << want;
        EXPECT_EQ(bank.clip(h)->voices.size(), 3u) << want;
    }

    // Each handle lands in the field named after its file.
    const SoundHandles& s = g->assets.sound;
    struct Case {
        int32_t handle;
        const char* file;
    } cases[] = {
        {s.field, "BGM/field.ogg"},     {s.dungeon, "BGM/dungeon.ogg"},     {s.star4, "BGM/star4.ogg"},
        {s.castle, "BGM/castle.ogg"},   {s.puyo, "BGM/puyo.ogg"},           {s.jump, "SE/jump.wav"},
        {s.brockbreak, "SE/brockbreak.wav"}, {s.coin, "SE/coin.wav"},       {s.humi, "SE/humi.wav"},
        {s.koura, "SE/koura.wav"},      {s.dokan, "SE/dokan.wav"},          {s.brockkinoko, "SE/brockkinoko.wav"},
        {s.powerup, "SE/powerup.wav"},  {s.kirra, "SE/kirra.wav"},          {s.goal, "SE/goal.wav"},
        {s.death, "SE/death.wav"},      {s.pswitch, "SE/Pswitch.wav"},      {s.jumpBlock, "SE/jumpBlock.wav"},
        {s.hintBlock, "SE/hintBlock.wav"}, {s.clear4, "SE/4-clear.wav"},    {s.allclear, "SE/allclear.wav"},
        {s.tekifire, "SE/tekifire.wav"},
    };
    for (const Case& c : cases) EXPECT_EQ(bank.name(c.handle), c.file);
    // The title is the ninth image loaded; the eight sprite sheets keep handles 1 to 8 in kSheets
    // order.
    EXPECT_EQ(g->assets.titleImage, 9);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g->assets.sheetHandles[i], i + 1);
}

TEST(Assets, SpritesAreCutFromTheirCells) {
    SheetFolder folder;
    LoadedGame lg(folder);
    EXPECT_EQ(lg.errors, "");
    Game& g = *lg.game;
    Canvas& kit = lg.media->canvas;
    // Sheet numbers as positions in kSheets, the same numbers fixturePixel writes.
    enum { P, BR, IT, TE, HA, B2, OM, O2 };
    struct Case {
        int group, index, sheet, x, y, w, h;
    } cases[] = {
        {kGroupPlayer, 0, P, 124, 0, 30, 36},    {kGroupPlayer, 3, P, 93, 0, 30, 36},
        {kGroupPlayer, 41, OM, 50, 0, 51, 73},   {kGroupBlock, 0, BR, 0, 0, 30, 30},
        {kGroupBlock, 5, BR, 165, 0, 30, 30},    {kGroupBlock, 8, BR, 231, 0, 30, 30},
        {kGroupBlock, 10, BR, 297, 0, 30, 30},   {kGroupBlock, 16, IT, 198, 0, 24, 27},
        {kGroupBlock, 36, BR, 198, 33, 30, 30},  {kGroupBlock, 40, BR, 297, 33, 30, 30},
        {kGroupBlock, 62, BR, 66, 66, 30, 30},   {kGroupBlock, 93, BR, 99, 99, 30, 30},
        {kGroupBlock, 100, BR, 297, 99, 30, 30}, {kGroupItem, 0, IT, 0, 0, 30, 30},
        {kGroupEnemy, 1, TE, 33, 0, 30, 43},     {kGroupEnemy, 4, TE, 132, 0, 33, 35},
        {kGroupEnemy, 5, O2, 0, 0, 37, 55},      {kGroupEnemy, 10, OM, 214, 0, 46, 16},
        {kGroupEnemy, 31, OM, 50, 74, 49, 79},   {kGroupEnemy, 80, HA, 151, 31, 70, 40},
        {kGroupEnemy, 82, B2, 33, 0, 30, 30},    {kGroupEnemy, 90, OM, 102, 0, 64, 63},
        {kGroupEnemy, 101, IT, 231, 0, 30, 30},  {kGroupEnemy, 130, HA, 222, 72, 70, 40},
        {kGroupEnemy, 152, OM, 152, 66, 49, 59}, {kGroupEnemy, 155, O2, 93, 56, 30, 36},
        {kGroupBackground, 0, HA, 0, 0, 150, 90}, {kGroupBackground, 20, HA, 40, 182, 40, 60},
        {kGroupBackground, 31, HA, 293, 92, 64, 29}, {kGroupBlock2, 0, OM, 167, 0, 45, 45},
        {kGroupBlock2, 4, B2, 132, 0, 30, 30},   {kGroupBlock2, 12, B2, 0, 66, 30, 30},
        {kGroupBlock2, 14, B2, 66, 66, 30, 30},
    };
    // Each case checks a cut four ways: its width and height, and the top-left and bottom-right
    // pixels drawn at the origin of the 480-wide picture, which must be the fixture pixels at the
    // cell's source corners (x, y) and (x + w - 1, y + h - 1).
    for (const Case& c : cases) {
        const int32_t h = sprite(g, c.index, c.group);
        ASSERT_GT(h, 0) << "group " << c.group << " index " << c.index;
        int32_t w = 0, hh = 0;
        kit.imageSize(h, &w, &hh);
        EXPECT_EQ(w, c.w) << "group " << c.group << " index " << c.index;
        EXPECT_EQ(hh, c.h) << "group " << c.group << " index " << c.index;
        // Covers the picture before each draw so a pixel left by an earlier sprite cannot pass for
        // this one.
        kit.drawBox(0, 0, 480, 420, 0, 1);
        kit.drawImage(0, 0, h, 0);
        kit.flip();
        const auto& p = kit.shown();
        EXPECT_EQ(p[0], fixturePixel(c.sheet, c.x, c.y)) << "group " << c.group << " index " << c.index;
        // For a 30 by 36 sprite the bottom-right pixel is at 35 * 480 + 29 = 16829.
        EXPECT_EQ(p[static_cast<size_t>(c.h - 1) * 480 + c.w - 1],
                  fixturePixel(c.sheet, c.x + c.w - 1, c.y + c.h - 1))
            << "group " << c.group << " index " << c.index;
    }
    int32_t w = 0, h = 0;
    kit.imageSize(g.assets.titleImage, &w, &h);
    EXPECT_EQ(w, kSheetW);   // the title picture is loaded whole
    EXPECT_EQ(h, kSheetH);
}

TEST(Assets, OnlyTheListedCellsAreFilled) {
    SheetFolder folder;
    LoadedGame lg(folder);
    const Game& g = *lg.game;
    int filled = 0;
    for (int i = 0; i < kSpriteRows; ++i)
        for (int grp = 0; grp < kSpriteGroups; ++grp) filled += g.assets.sprites[i][grp] != 0;
    // 89 filled cells, one per cut in the load's call list.
    EXPECT_EQ(filled, 89);
    // The block group: row 0 has 0-6, 8, 10 and the spring at 16; rows 1-3
    // have only 30r + 0..6 and 30r + 10.
    for (int i = 0; i < kSpriteRows; ++i) {
        // For cell 40, r = 1 and k = 10, so it is filled; cell 37 has k = 7 and stays empty; cells
        // from 120 on have r of 4 or more and stay empty.
        const int r = i / 30, k = i % 30;
        bool want = r <= 3 && (k <= 6 || k == 10);
        if (i == 8 || i == 16) want = true;
        EXPECT_EQ(sprite(g, i, kGroupBlock) > 0, want) << "block cell " << i;
    }
    // Enemy types 11 to 29 get no sprite, and sprite groups 6 and 7 hold none at all.
    for (int t = 11; t <= 29; ++t) EXPECT_EQ(sprite(g, t, kGroupEnemy), 0) << t;
    for (int i = 0; i < kSpriteRows; ++i) {
        EXPECT_EQ(sprite(g, i, 6), 0);
        EXPECT_EQ(sprite(g, i, 7), 0);
    }
}

TEST(Assets, EnemyTypeSizesComeFromTheSprites) {
    SheetFolder folder;
    LoadedGame lg(folder);
    const Game& g = *lg.game;
    struct Case {
        // Most sizes are the sprite's pixels times 100: type 1's 30 by 43 cell gives 3000 by 4300
        // and type 130's 70 by 40 gives 7000 by 4000; types 11, 29 and 140 give 0.
        int type, w, h;
    } cases[] = {
        {0, 3000, 3000},  {1, 3000, 4300},  {3, 3000, 4400},   {4, 3300, 3500},   {6, 3600, 5000},
        {9, 2600, 3000},  {10, 4600, 1600}, {31, 4900, 7900},  {79, 12000, 1500}, {83, 4900, 4800},
        {84, 3000, 3000}, {85, 2500, 30000}, {90, 6400, 6300}, {110, 3000, 3000}, {130, 7000, 4000},
        {11, 0, 0},       {29, 0, 0},       {140, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enemyTypeWidth(g, c.type), c.w) << "type " << c.type;
        EXPECT_EQ(enemyTypeHeight(g, c.type), c.h) << "type " << c.type;
    }
}

TEST(Assets, AMissingSheetLeavesItsCellsInvalidAndTheGameRuns) {
    // Without res/teki.png the load prints one line naming it; enemy cells from that sheet hold -1
    // and their types measure 0, while types 79 and 85 keep their sizes and type 5, cut 37 pixels
    // wide from res/omake2.png, measures 3700.
    SheetFolder folder("res/teki.png");
    LoadedGame lg(folder);
    EXPECT_EQ(countLines(lg.errors), 1) << lg.errors;
    EXPECT_NE(lg.errors.find("res/teki.png"), std::string::npos);
    const Game& g = *lg.game;
    for (int t : {0, 1, 2, 3, 4, 7, 9, 84}) {
        EXPECT_EQ(enemyTypeWidth(g, t), 0) << t;
        EXPECT_EQ(enemyTypeHeight(g, t), 0) << t;
        EXPECT_EQ(sprite(g, t, kGroupEnemy), -1) << t;   // invalid: draws nothing
    }
    EXPECT_EQ(enemyTypeWidth(g, 79), 12000);
    EXPECT_EQ(enemyTypeHeight(g, 85), 30000);
    EXPECT_EQ(enemyTypeWidth(g, 5), 3700);   // from another sheet
    EXPECT_GT(sprite(g, 0, kGroupPlayer), 0);
}

TEST(Assets, SoundsAreLoadedUnderTheirFileNames) {
    SheetFolder folder;
    LoadedGame lg(folder);
    const SoundHandles& s = lg.game->assets.sound;
    EXPECT_EQ(lg.media->sounds.name(s.field), "BGM/field.ogg");
    EXPECT_EQ(lg.media->sounds.name(s.puyo), "BGM/puyo.ogg");
    EXPECT_EQ(lg.media->sounds.name(s.pswitch), "SE/Pswitch.wav");
    EXPECT_EQ(lg.media->sounds.name(s.tekifire), "SE/tekifire.wav");
    // Without the files every handle is invalid, and playing one is harmless.
    auto media = std::make_unique<Media>();
    auto kit = makeHeadlessKit();
    kit->start("Pelkin 2");
    auto g = std::make_unique<Game>(newGame(1));
    TempDir empty;
    WorkingDirectory wd(empty.path);
    testing::internal::CaptureStderr();
    loadAssets(*g, *media);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(errors), 9 + 22);   // one line per missing file
    EXPECT_NE(errors.find("pelkin: cannot load sound 'SE/jump.wav': "), std::string::npos) << errors;
    EXPECT_EQ(g->assets.sound.jump, -1);
    EXPECT_EQ(g->assets.sprites[0][kGroupPlayer], -1);
    // A headless kit given the bank refuses to play the invalid handle and returns false.
    kit->useSounds(media->sounds);
    EXPECT_FALSE(kit->playSound(g->assets.sound.jump, false, true));
}
