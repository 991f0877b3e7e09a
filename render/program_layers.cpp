/*
 * Draws the program's own layers onto the 480 x 420 picture: the record overlay, notices, hints
 * and ghost over the play field, and the menu and death-map screens over a sky-and-ground
 * background. Each public function that changes the font holds a KeepFont, so the canvas's size,
 * thickness and edge setting come back on return. Widths come from textColumns times half the font
 * size, which centres titles, keys and hints and right-aligns menu cells. The death map needs
 * makeAreaPicture and makeMarkImages to have made its images first; it then draws the shrunk area,
 * the marks from oldest to newest, and a scroll bar.
 */
#include "render/program_layers.h"

#include <algorithm>
#include <cstdio>

#include "game/assets.h"
#include "game/game.h"
#include "platform/canvas.h"
#include "platform/shown_text.h"
#include "render/draw.h"
#include "render/overview.h"
#include "render/paint.h"

namespace {

constexpr int32_t kScreenW = 480, kScreenH = 420;

// Puts the canvas's text settings back as they were when it was made.
class KeepFont {
public:
    explicit KeepFont(Canvas& canvas) : canvas_(canvas), saved_(canvas.fontState()) {}
    // Runs when the drawing function's scope ends, early returns included, so makeAreaPicture
    // restores the font even after drawAreaPixels fails.
    ~KeepFont() {
        canvas_.setFontSize(saved_.size);
        canvas_.setFontThickness(saved_.thickness);
        canvas_.setFontType(saved_.edged);
    }

private:
    Canvas& canvas_;
    Canvas::FontState saved_;
};

// Sets all three settings each time, so no layer inherits a size, thickness or edge left by the
// one before.
void font(Canvas& canvas, int32_t size, int32_t thickness, int32_t edged) {
    canvas.setFontSize(size);
    canvas.setFontThickness(thickness);
    canvas.setFontType(edged);
}

// The game's font is fixed-pitch: a letter is half the size wide, a
// full-width character (kana, kanji) the whole size.
int32_t textWidth(const std::string& s, int32_t size) { return textColumns(s) * size / 2; }

// The views hold UTF-8 text: the program's English, or its translation.
void text(Canvas& canvas, int32_t x, int32_t y, const std::string& s, int32_t colour) {
    canvas.drawUtf8Text(x, y, s, colour, 0);
}

// The sky, and two rows of the title's ground at the bottom.
void drawBackground(const Game& g, Canvas& canvas) {
    canvas.clear();
    canvas.drawBox(0, 0, kScreenW, kScreenH, canvas.colour(160, 180, 250), 1);
    Paint d{canvas, g};
    // Seventeen blocks 29 pixels apart end at 464 + 29 = 493, past the 480-pixel edge; a sprite
    // handle of 0 draws nothing.
    for (int32_t k = 0; k <= 16; ++k) drawPicture(d, 29 * k, 394, sprite(g, 5, kGroupBlock));
}

// A line under a list cut at spaces (or anywhere, in a text without them)
// into lines of at most `width` columns.
std::vector<std::string> wrappedToColumns(const std::string& text, int32_t width) {
    std::vector<std::string> out;
    std::string rest = text;
    while (textColumns(rest) > width) {
        size_t i = 0, fits = 0, space = std::string::npos;
        int32_t columns = 0;
        while (i < rest.size()) {
            const uint8_t b = static_cast<uint8_t>(rest[i]);
            const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            columns += textColumns(rest.substr(i, n));
            if (columns > width) break;
            if (rest[i] == ' ') space = i;
            i += n, fits = i;
        }
        // With width 3, "ab cd" breaks at the space at index 2 (the 'c' would make 4 columns),
        // giving "ab" and then "cd"; a space at index 0 is ignored, and at least one byte is
        // always cut so the loop ends.
        const size_t cut = space != std::string::npos && space > 0 ? space : std::max<size_t>(fits, 1);
        out.push_back(rest.substr(0, cut));
        rest = rest.substr(cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(rest);
    return out;
}

// The lines under a list, 14-pixel letters from x 14, each 17 pixels lower,
// or closer (down to 14) when more lines than that leaves room for stand
// above the keys' line.
void drawDetails(Canvas& canvas, const std::vector<std::string>& details, int32_t y, int32_t colour) {
    font(canvas, 14, 4, 0);
    std::vector<std::string> lines;
    for (const std::string& d : details)
        for (const std::string& line : wrappedToColumns(d, (kScreenW - 14 - 4) * 2 / 14)) lines.push_back(line);
    constexpr int32_t kKeysTop = 368;
    const int32_t n = static_cast<int32_t>(lines.size());
    // From y 300 with 5 lines, 300 + 85 passes 368, so the step is (368 - 300) / 5 = 13, raised to
    // 14; with 4 lines, 300 + 68 reaches exactly 368 and the step stays 17.
    const int32_t step = n > 0 && y + 17 * n > kKeysTop ? std::clamp((kKeysTop - y) / n, 14, 17) : 17;
    for (const std::string& line : lines) {
        text(canvas, 14, y, line, colour);
        y += step;
    }
}

void drawKeys(const Game&, Canvas& canvas, const std::string& keys) {
    font(canvas, 14, 4, 1);
    // Centred, but never left of x 4: keys of 80 columns are 560 pixels wide and would start at
    // -40.
    const int32_t x = std::max(4, (kScreenW - textWidth(keys, 14)) / 2);
    canvas.drawUtf8Text(x, 372, keys, canvas.colour(255, 255, 255), canvas.colour(0, 0, 0));
}

void drawTitleText(Canvas& canvas, const std::string& title) {
    font(canvas, 20, 5, 0);
    text(canvas, (kScreenW - textWidth(title, 20)) / 2, 10, title, canvas.colour(0, 0, 0));
}

}  // namespace

namespace {

std::string overlayFirstLine(const Catalogue& c, const OverlayView& v) {
    return fillIn(c.text(N_("{1}  DEATHS {2}")), {v.stage, std::to_string(v.stageDeaths)});
}

std::string overlaySecondLine(const Catalogue& c, const OverlayView& v) {
    // PRACTICE wins over the run line; neither gives "", which both the size and the drawing read
    // as no second line.
    if (v.practice) return c.text(N_("PRACTICE"));
    if (v.run) return fillIn(c.text(N_("RUN  DEATHS {1}  TIME {2}")), {std::to_string(v.runDeaths), v.runTime});
    return "";
}

// 12-pixel letters: small enough to fit between the pillars that hang from a
// castle's ceiling.
constexpr int32_t kOverlayFont = 12, kOverlayLine = 15;

}  // namespace

// The box matches what drawRecordOverlay draws only when c is the catalogue of the canvas it is
// drawn on, since both build the same lines from it.
void recordOverlaySize(const OverlayView& v, int32_t& w, int32_t& h, const Catalogue& c) {
    const std::string second = overlaySecondLine(c, v);
    // The widest line sets the width: 20 columns make 20 * 12 / 2 + 2 = 122 pixels.
    const int32_t n = std::max({textColumns(overlayFirstLine(c, v)), textColumns(second), textColumns(v.split)});
    // Edged letters half as wide as high, one more pixel of edge on each side.
    w = n * kOverlayFont / 2 + 2;
    const int32_t lines = 1 + (second.empty() ? 0 : 1) + (v.split.empty() ? 0 : 1);
    // Three lines make 2 * 15 + 12 + 2 = 44 pixels; one line makes 14.
    h = (lines - 1) * kOverlayLine + kOverlayFont + 2;
}

namespace {

// Bright, with the black edge every overlay letter has: they read on the
// sky, on the black of the underground and on a castle's grey alike.
int32_t splitColour(Canvas& canvas, int32_t look) {
    switch (look) {
    case kSplitAhead: return canvas.colour(90, 235, 110);
    case kSplitBehind: return canvas.colour(255, 100, 90);
    case kSplitGold: return canvas.colour(255, 210, 40);
    default: return canvas.colour(255, 255, 255);
    }
}

}  // namespace

void drawRecordOverlay(Canvas& canvas, const OverlayView& v) {
    KeepFont keep(canvas);
    font(canvas, kOverlayFont, 4, 1);
    const int32_t white = canvas.colour(255, 255, 255), black = canvas.colour(0, 0, 0);
    const Catalogue& c = canvas.catalogue();
    canvas.drawUtf8Text(v.x, v.y, overlayFirstLine(c, v), white, black);
    int32_t y = v.y + kOverlayLine;
    const std::string second = overlaySecondLine(c, v);
    // Without a second line, the split moves up into its place, just as recordOverlaySize counts
    // it.
    if (!second.empty()) canvas.drawUtf8Text(v.x, y, second, white, black), y += kOverlayLine;
    if (!v.split.empty()) canvas.drawUtf8Text(v.x, y, v.split, splitColour(canvas, v.splitLook), black);
}

void drawScreensHint(Canvas& canvas, const std::string& line) {
    KeepFont keep(canvas);
    font(canvas, 14, 4, 1);
    const int32_t x = std::max(4, (kScreenW - textWidth(line, 14)) / 2);
    canvas.drawUtf8Text(x, 296, line, canvas.colour(255, 255, 255), canvas.colour(0, 0, 0));
}

void drawAssistOffer(Canvas& canvas, const std::string& line) {
    KeepFont keep(canvas);
    font(canvas, 14, 4, 1);
    const int32_t x = std::max(4, (kScreenW - textWidth(line, 14)) / 2);
    canvas.drawUtf8Text(x, 392, line, canvas.colour(255, 210, 40), canvas.colour(0, 0, 0));
}

namespace {

// Lines cut at spaces to at most `width` letters (a longer word is cut too).
std::vector<std::string> wrapped(const std::vector<std::string>& in, size_t width) {
    std::vector<std::string> out;
    for (std::string rest : in) {
        while (rest.size() > width) {
            // Counts bytes, not columns: rfind finds the last space at or before index width, and
            // when there is none, or only one at the start, the word is cut at width.
            size_t cut = rest.rfind(' ', width);
            if (cut == std::string::npos || cut == 0) cut = width;
            out.push_back(rest.substr(0, cut));
            // A cut at a space drops the space; a hard cut keeps every byte. With width 5, "abc
            // defgh" gives "abc" and "defgh".
            rest = rest.substr(cut == width ? cut : cut + 1);
        }
        out.push_back(rest);
    }
    return out;
}

}  // namespace

void drawNotices(Canvas& canvas, const std::vector<std::string>& given) {
    if (given.empty()) return;
    // 12-pixel letters are 6 pixels wide, so the 460 pixels inside a 10-pixel margin hold 76
    // letters.
    const std::vector<std::string> lines = wrapped(given, (kScreenW - 20) / 6);
    KeepFont keep(canvas);
    font(canvas, 12, 4, 0);
    const int32_t n = static_cast<int32_t>(lines.size());
    // The box grows upward from the bottom: two lines start at 420 - 8 - 30 = 382, with the box
    // top at 378.
    const int32_t top = kScreenH - 8 - n * 15;
    canvas.drawBox(4, top - 4, kScreenW - 4, kScreenH - 4, canvas.colour(40, 10, 10), 1);
    canvas.drawBox(4, top - 4, kScreenW - 4, kScreenH - 4, canvas.colour(255, 200, 80), 0);
    for (int32_t i = 0; i < n; ++i) canvas.drawText(10, top + i * 15, lines[i], canvas.colour(255, 255, 255), 0);
}

void drawGhost(const Game& g, Canvas& canvas, const GhostView& v) {
    const int32_t picture = sprite(g, v.cell, kGroupPlayer);
    if (picture <= 0) return;
    // The screen position is the world position minus the game's scroll, converted from hundredths
    // to pixels.
    const int32_t x = (v.x - g.scrollX) / 100, y = (v.y - g.scrollY) / 100;
    canvas.drawImageOutline(x, y, picture, canvas.colour(255, 255, 255), 150, v.facing == 0 ? 1 : 0);
}

void drawMenuScreen(const Game& g, Canvas& canvas, const MenuView& v) {
    KeepFont keep(canvas);
    drawBackground(g, canvas);
    drawTitleText(canvas, v.title);
    const int32_t black = canvas.colour(0, 0, 0), white = canvas.colour(255, 255, 255);
    const int32_t grey = canvas.colour(70, 80, 120), frame = canvas.colour(250, 220, 80);
    int32_t y = 44;
    if (v.moreAbove) {
        font(canvas, 14, 4, 0);
        text(canvas, 232, y - 12, "^", grey);
    }
    for (const MenuLine& line : v.lines) {
        // Small lines a little closer: the keys of every action fit over the notes.
        const int32_t h = line.heading ? 18 : line.small ? 20 : 22;
        if (line.selected) {
            canvas.drawBox(8, y - 1, kScreenW - 8, y + h - 2, white, 1);
            canvas.drawBox(8, y - 1, kScreenW - 8, y + h - 2, black, 0);
        }
        const int32_t size = line.heading ? 12 : line.small ? 14 : 16;
        font(canvas, size, 4, 0);
        for (size_t c = 0; c < line.cells.size(); ++c) {
            const MenuCell& cell = line.cells[c];
            const int32_t x = cell.right ? cell.x - textWidth(cell.text, size) : cell.x;
            if (line.selected && line.selectedCell == static_cast<int32_t>(c)) {
                // At least 24 pixels wide, so a short or empty cell still shows its frame.
                const int32_t w = std::max(textWidth(cell.text, size), 24);
                canvas.drawBox(x - 3, y, x + w + 3, y + h - 3, frame, 1);
                canvas.drawBox(x - 3, y, x + w + 3, y + h - 3, black, 0);
            }
            text(canvas, x, y + (line.heading ? 2 : 2), cell.text, line.heading || line.dim ? grey : black);
        }
        y += h;
    }
    if (v.moreBelow) {
        font(canvas, 14, 4, 0);
        text(canvas, 232, y - 4, "v", grey);
    }
    // Details start 8 pixels under the list but never above y 300: ten 22-pixel lines end at 264,
    // so they start at 300; twelve end at 308, so they start at 316.
    drawDetails(canvas, v.details, std::max(y + 8, 300), black);
    if (!v.prompt.empty()) {
        font(canvas, 16, 4, 0);
        // The prompt box is the text plus 16 pixels on each side, at most 460 wide, centred over
        // the list between y 170 and 230.
        const int32_t w = std::min(kScreenW - 20, textWidth(v.prompt, 16) + 32);
        const int32_t x = (kScreenW - w) / 2;
        canvas.drawBox(x, 170, x + w, 230, black, 1);
        canvas.drawBox(x + 2, 172, x + w - 2, 228, white, 0);
        text(canvas, x + 16, 192, v.prompt, white);
    }
    drawKeys(g, canvas, v.keys);
}

AreaPicture makeAreaPicture(const Game& built, Canvas& canvas) {
    AreaPicture out;
    KeepFont keep(canvas);
    std::vector<uint32_t> full;
    int32_t width = 0;
    std::string error;
    // On failure the result keeps image -1 and a zero size.
    if (!drawAreaPixels(built, canvas, false, full, width, error) || width <= 0) return out;
    const int32_t k = kDeathMapShrink;
    // Halving drops an odd last column or row: the 493-pixel height gives 246.
    out.width = width / k, out.height = kOverviewHeight / k;
    std::vector<uint32_t> small(static_cast<size_t>(out.width) * out.height);
    // Each pixel the average of the k x k it stands for: small things stay visible.
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            uint32_t r = 0, gr = 0, b = 0;
            for (int32_t j = 0; j < k; ++j)
                for (int32_t i = 0; i < k; ++i) {
                    const uint32_t p = full[static_cast<size_t>(y * k + j) * width + x * k + i];
                    // The colour channels are summed, and alpha is rebuilt below as fully opaque;
                    // four pixels with red 255, 255, 0 and 0 average to 510 / 4 = 127.
                    r += (p >> 16) & 255, gr += (p >> 8) & 255, b += p & 255;
                }
            const uint32_t n = static_cast<uint32_t>(k * k);
            small[static_cast<size_t>(y) * out.width + x] = 0xff000000u | (r / n) << 16 | (gr / n) << 8 | (b / n);
        }
    out.image = canvas.makeImage(out.width, out.height, small);
    return out;
}

MarkImages makeMarkImages(Canvas& canvas) {
    // A red cross with a dark edge, 9 x 9, fainter with age.
    constexpr const char* kRows[9] = {
        "##.....##", "#o#...#o#", ".#o#.#o#.", "..#o#o#..", "...#o#...",
        "..#o#o#..", ".#o#.#o#.", "#o#...#o#", "##.....##",
    };
    constexpr uint32_t kAlpha[4] = {255, 200, 140, 90};
    MarkImages out;
    for (int32_t age = 0; age < 4; ++age) {
        std::vector<uint32_t> px(81, 0);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 9; ++x) {
                // '.' pixels stay 0 and fully see-through; '#' gets the dark edge colour and 'o'
                // the red.
                const char c = kRows[y][x];
                if (c == '.') continue;
                const uint32_t rgb = c == '#' ? 0x200808u : 0xff3020u;
                px[static_cast<size_t>(y) * 9 + x] = kAlpha[age] << 24 | rgb;
            }
        out.byAge[age] = canvas.makeImage(9, 9, px);
    }
    return out;
}

void drawDeathMapScreen(const Game& g, Canvas& canvas, const DeathMapView& v, const MarkImages& marks) {
    KeepFont keep(canvas);
    drawBackground(g, canvas);
    drawTitleText(canvas, v.title);
    const int32_t black = canvas.colour(0, 0, 0);
    const int32_t h = v.picture.height;
    // The black band starts 2 pixels above the picture and ends 1 below, so columns past the
    // picture's end, or a missing image, show black.
    canvas.drawBox(0, kDeathMapTop - 2, kScreenW, kDeathMapTop + h + 1, black, 1);
    if (v.picture.image > 0) canvas.drawImage(-v.scroll, kDeathMapTop, v.picture.image, 0);
    // Oldest first, so the newest lie on top.
    for (int32_t age = 3; age >= 0; --age)
        for (const DeathMark& m : v.marks) {
            if (m.age != age) continue;
            // World pixels become screen pixels: x is halved and the scroll subtracted, and y is
            // measured from the overview's top (-12 in pixels), so y 100 lands at (100 + 12) / 2 +
            // 48 = 104.
            const int32_t x = m.x / kDeathMapShrink - v.scroll;
            const int32_t y = (m.y - kOverviewTopY / 100) / kDeathMapShrink + kDeathMapTop;
            // Marks more than 5 pixels off either side are skipped; the 4-pixel shift centres the
            // 9 x 9 mark, and y is held inside the picture.
            if (x < -5 || x > kScreenW + 5) continue;
            canvas.drawImage(x - 4, std::clamp(y, kDeathMapTop, kDeathMapTop + h) - 4, marks.byAge[age], 1);
        }
    // Where the view is in the whole area.
    if (v.picture.width > kDeathMapWidth) {
        const int32_t barY = kDeathMapTop + h + 5;
        canvas.drawBox(10, barY, kScreenW - 10, barY + 5, canvas.colour(70, 80, 120), 1);
        const int32_t span = kScreenW - 20;
        // The bar's white part maps the shown columns onto 460 pixels: a 960-column picture
        // scrolled to 240 gives x0 = 10 + 460 * 240 / 960 = 125 and x1 = 355.
        const int32_t x0 = 10 + span * v.scroll / v.picture.width;
        const int32_t x1 = 10 + span * std::min(v.scroll + kDeathMapWidth, v.picture.width) / v.picture.width;
        canvas.drawBox(x0, barY, x1, barY + 5, canvas.colour(255, 255, 255), 1);
    }
    drawDetails(canvas, v.details, kDeathMapTop + h + 16, black);
    drawKeys(g, canvas, v.keys);
}
