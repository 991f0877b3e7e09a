// The picture files: every sheet holds every cell the game cuts from it, each cell has
// something to see, nothing spills into the see-through space between cells, and the
// title picture fits its place above the "PUSH ENTER KEY!!" line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// One rectangle cut from a sheet: x and y are its top-left pixel, w and h its size; group and
// index only name it in failure messages.
struct Cell {
    const char* group;
    int index;
    const char* sheet;
    int x, y, w, h;
};

// Every filled cell of the sprite table.
std::vector<Cell> spriteCells() {
    // Some rectangles appear twice under different names (enemy 80 and background 2, enemy 82 and
    // block2 1). That does no harm, since the tests only mark or read cells and never need them to
    // be distinct.
    std::vector<Cell> cells = {
        {"player", 0, "res/player.png", 124, 0, 30, 36},
        {"player", 1, "res/player.png", 31, 0, 30, 36},
        {"player", 2, "res/player.png", 62, 0, 30, 36},
        {"player", 3, "res/player.png", 93, 0, 30, 36},
        {"player", 41, "res/omake.png", 50, 0, 51, 73},
        {"block", 8, "res/brock.png", 231, 0, 30, 30},
        {"block", 16, "res/item.png", 198, 0, 24, 27},
        {"item", 0, "res/item.png", 0, 0, 30, 30},
        {"enemy", 0, "res/teki.png", 0, 0, 30, 30},
        {"enemy", 1, "res/teki.png", 33, 0, 30, 43},
        {"enemy", 2, "res/teki.png", 66, 0, 30, 30},
        {"enemy", 3, "res/teki.png", 99, 0, 30, 44},
        {"enemy", 4, "res/teki.png", 132, 0, 33, 35},
        {"enemy", 5, "res/omake2.png", 0, 0, 37, 55},
        {"enemy", 6, "res/omake2.png", 76, 0, 36, 50},
        {"enemy", 7, "res/teki.png", 199, 0, 32, 32},
        {"enemy", 8, "res/omake2.png", 187, 0, 37, 47},
        {"enemy", 9, "res/teki.png", 232, 0, 26, 30},
        {"enemy", 10, "res/omake.png", 214, 0, 46, 16},
        {"enemy", 30, "res/omake2.png", 0, 56, 30, 36},
        {"enemy", 31, "res/omake.png", 50, 74, 49, 79},
        {"enemy", 80, "res/haikei.png", 151, 31, 70, 40},
        {"enemy", 81, "res/haikei.png", 151, 72, 70, 40},
        {"enemy", 82, "res/brock2.png", 33, 0, 30, 30},
        {"enemy", 83, "res/omake.png", 0, 0, 49, 48},
        {"enemy", 84, "res/teki.png", 166, 0, 30, 30},
        {"enemy", 86, "res/omake.png", 102, 66, 49, 59},
        {"enemy", 90, "res/omake.png", 102, 0, 64, 63},
        {"enemy", 100, "res/item.png", 33, 0, 30, 30},
        {"enemy", 101, "res/item.png", 231, 0, 30, 30},
        {"enemy", 102, "res/item.png", 99, 0, 30, 30},
        {"enemy", 105, "res/item.png", 165, 0, 30, 30},
        {"enemy", 110, "res/item.png", 132, 0, 30, 30},
        {"enemy", 130, "res/haikei.png", 222, 72, 70, 40},
        {"enemy", 150, "res/omake2.png", 150, 0, 36, 50},
        {"enemy", 151, "res/omake2.png", 225, 0, 37, 47},
        {"enemy", 152, "res/omake.png", 152, 66, 49, 59},
        {"enemy", 155, "res/omake2.png", 93, 56, 30, 36},
        {"background", 0, "res/haikei.png", 0, 0, 150, 90},
        {"background", 1, "res/haikei.png", 151, 0, 65, 29},
        {"background", 2, "res/haikei.png", 151, 31, 70, 40},
        {"background", 3, "res/haikei.png", 0, 91, 100, 90},
        {"background", 4, "res/haikei.png", 151, 113, 51, 29},
        {"background", 5, "res/haikei.png", 222, 0, 28, 60},
        {"background", 6, "res/haikei.png", 151, 143, 90, 40},
        {"background", 20, "res/haikei.png", 40, 182, 40, 60},
        {"background", 31, "res/haikei.png", 293, 92, 64, 29},
        {"block2", 0, "res/omake.png", 167, 0, 45, 45},
        {"block2", 1, "res/brock2.png", 33, 0, 30, 30},
        {"block2", 2, "res/brock2.png", 66, 0, 30, 30},
        {"block2", 3, "res/brock2.png", 99, 0, 30, 30},
        {"block2", 4, "res/brock2.png", 132, 0, 30, 30},
        {"block2", 10, "res/brock2.png", 33, 33, 30, 30},
        {"block2", 11, "res/brock2.png", 66, 33, 30, 30},
        {"block2", 12, "res/brock2.png", 0, 66, 30, 30},
        {"block2", 13, "res/brock2.png", 33, 66, 30, 30},
        {"block2", 14, "res/brock2.png", 66, 66, 30, 30},
    };
    // The block sheet: four theme rows of 30 x 30 cells on a 33-pixel grid.
    for (int r = 0; r < 4; ++r) {
        // Indices 30r to 30r+6 step 33 pixels across and down. For example, r = 2, i = 3 gives
        // block 63 at (99, 66), 30 x 30.
        for (int i = 0; i <= 6; ++i) cells.push_back({"block", 30 * r + i, "res/brock.png", 33 * i, 33 * r, 30, 30});
        // The next cell in each row is index 30r+10, at x 297 (the grid's tenth column), skipping
        // indices 7 to 9. For example, r = 1 gives block 40 at (297, 33).
        cells.push_back({"block", 30 * r + 10, "res/brock.png", 297, 33 * r, 30, 30});
    }
    // The list is rebuilt on every call, so EverySheetLoadsAndHoldsItsCells builds it once per
    // sheet, while NothingIsDrawnOutsideTheCells builds it once up front.
    return cells;
}

// Each sheet named by a cell in spriteCells is listed here, so the size and stray-pixel tests
// cover every cell.
const char* const kSheets[] = {"res/player.png", "res/brock.png",  "res/item.png",  "res/teki.png",
                               "res/haikei.png", "res/brock2.png", "res/omake.png", "res/omake2.png"};

struct Rgb {
    uint8_t r, g, b;
};
// A pixel counts as drawn only when its colour differs from this exact RGB key in at least one
// channel.
bool isKey(Rgb c) { return c.r == 153 && c.g == 255 && c.b == 255; }

// A picture file decoded to plain RGB pixels.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    // Pixels are stored row by row, with no bounds check, so callers keep x below w and y below h.
    Rgb at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Converting to RGB24 gives three bytes per pixel whatever format the file was stored in. Any
// alpha is dropped, so see-through space is judged by the key colour alone. On failure, out is
// left as it was.
bool loadPicture(const std::string& path, Picture& out) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return false;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    if (!rgb) return false;
    out.w = rgb->w;
    out.h = rgb->h;
    out.px.resize(static_cast<size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y) {
        // Rows start pitch bytes apart, and pitch can exceed 3 * w because of padding, so each row
        // is addressed by pitch rather than by width.
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
        for (int x = 0; x < out.w; ++x) out.px[static_cast<size_t>(y) * out.w + x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    }
    return true;
}

// Gives names such as "enemy 31" for the failure messages.
std::string name(const Cell& c) { return std::string(c.group) + " " + std::to_string(c.index); }

TEST(Pictures, EverySheetLoadsAndHoldsItsCells) {
    for (const char* sheet : kSheets) {
        Picture pic;
        ASSERT_TRUE(loadPicture(sheet, pic)) << sheet << ": " << IMG_GetError();
        for (const Cell& c : spriteCells()) {
            // Compared as strings rather than as pointers, so the match holds even if the two
            // literals are not stored at one address.
            if (std::string(c.sheet) != sheet) continue;
            EXPECT_LE(c.x + c.w, pic.w) << name(c) << " runs past the right edge of " << sheet;
            EXPECT_LE(c.y + c.h, pic.h) << name(c) << " runs past the bottom of " << sheet;
        }
    }
}

TEST(Pictures, EveryCellHasSomethingToSee) {
    for (const Cell& c : spriteCells()) {
        Picture pic;
        ASSERT_TRUE(loadPicture(c.sheet, pic)) << c.sheet;
        // Skipping cells that overflow their sheet keeps pic.at within the picture.
        if (c.x + c.w > pic.w || c.y + c.h > pic.h) continue;  // reported by the size test
        int opaque = 0;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) opaque += isKey(pic.at(x, y)) ? 0 : 1;
        // A sprite is more than a stray pixel: at least a tenth of its cell is drawn.
        EXPECT_GE(opaque * 10, c.w * c.h) << name(c) << " in " << c.sheet << " is (nearly) empty";
    }
}

TEST(Pictures, NothingIsDrawnOutsideTheCells) {
    const auto cells = spriteCells();
    for (const char* sheet : kSheets) {
        Picture pic;
        ASSERT_TRUE(loadPicture(sheet, pic)) << sheet;
        // One flag per pixel, in the same row-major order as px, set for every pixel that lies in
        // some cell of this sheet.
        std::vector<bool> inside(pic.px.size(), false);
        for (const Cell& c : cells) {
            if (std::string(c.sheet) != sheet) continue;
            // Both bounds are clamped to the picture, because a cell running past the edge is left
            // for the size test to report.
            for (int y = c.y; y < c.y + c.h && y < pic.h; ++y)
                for (int x = c.x; x < c.x + c.w && x < pic.w; ++x) inside[static_cast<size_t>(y) * pic.w + x] = true;
        }
        // The post-increment test is true only for the first stray pixel, so firstX and firstY
        // hold that pixel's position while stray counts them all.
        int stray = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x)
                if (!inside[static_cast<size_t>(y) * pic.w + x] && !isKey(pic.at(x, y)) && stray++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(stray, 0) << sheet << ": pixels outside every cell, the first at (" << firstX << ", " << firstY << ")";
    }
}

TEST(Pictures, TitlePictureFitsAboveThePushEnterLine) {
    Picture pic;
    ASSERT_TRUE(loadPicture("res/pelkin3.png", pic)) << IMG_GetError();
    // Drawn at (50, 60) in a 480 x 420 window; the prompt line starts at y 250.
    EXPECT_LE(50 + pic.w, 480);
    // The bound of 248 leaves a two-pixel gap above the prompt at y 250. For example, a picture
    // 188 high ends at 248 and passes, while one 189 high fails.
    EXPECT_LE(60 + pic.h, 248);
    int opaque = 0;
    bool edgeClear = true;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            bool see = isKey(pic.at(x, y));
            opaque += see ? 0 : 1;
            // Only the outermost ring of pixels is checked: any drawn pixel on the first or last
            // row or column clears edgeClear.
            if ((x == 0 || y == 0 || x == pic.w - 1 || y == pic.h - 1) && !see) edgeClear = false;
        }
    // At least a fifth of the picture must be drawn. For example, a 300 x 150 picture needs 9000
    // drawn pixels.
    EXPECT_GE(opaque * 5, pic.w * pic.h) << "the logo covers too little of its picture";
    EXPECT_TRUE(edgeClear) << "the logo touches the edge of its picture: no see-through margin around it";
}

}  // namespace
