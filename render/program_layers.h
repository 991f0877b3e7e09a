// What the program draws besides the game's own picture: the record overlay
// and the practice ghost over the play field, and the program's screens (the
// record, the death maps, the settings). Each is drawn from a plain view the
// program fills in; drawing reads it and the game's pictures and changes
// nothing, and puts the canvas's text settings back as it found them (the
// game's next picture draws in whatever font the last one left).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/catalogue.h"

class Canvas;
struct Game;

// ---- over the play field ----

struct OverlayView {
    std::string stage;          // "1-2"
    int64_t stageDeaths = 0;
    int64_t runDeaths = 0;
    std::string runTime;        // "1:23.45"
    bool practice = false;      // shows PRACTICE in place of the run
    bool run = true;            // the play can count as a run: the RUN line
    // The last split against the personal best ("SPLIT 1-2-1  -1.23"), ""
    // for none, and how it reads: one of the SplitLook colours.
    std::string split;
    int32_t splitLook = 0;
    int32_t x = 6, y = 4;       // its top left corner in the picture
};
// How a split reads, as speedrun timers colour it: level with the best (or
// nothing to compare), ahead of it, behind it, or a segment's best ever.
enum SplitLook : int32_t { kSplitEven, kSplitAhead, kSplitBehind, kSplitGold };
// The lines (the first; the run's or PRACTICE; the last split), at (x, y).
void drawRecordOverlay(Canvas& canvas, const OverlayView& v);
// The size of what drawRecordOverlay draws, in picture pixels, in the
// catalogue's language.
void recordOverlaySize(const OverlayView& v, int32_t& w, int32_t& h, const Catalogue& c = englishTexts());

// ---- over the title, in a live window only ----

// The line that tells a player of the record and settings screens.
void drawScreensHint(Canvas& canvas, const std::string& line);

// Over the death and the intro: the assist's offer to skip the area.
void drawAssistOffer(Canvas& canvas, const std::string& line);

// Problems with the player's files, shown for a few seconds at the bottom.
void drawNotices(Canvas& canvas, const std::vector<std::string>& lines);

struct GhostView {
    int32_t x = 0, y = 0;       // world position, hundredths of a pixel
    int32_t facing = 1;         // 0 left, 1 right
    int32_t cell = 0;           // the player's sprite cell
};
// The faint outline of the hero where the ghost is, offset by the scroll.
void drawGhost(const Game& g, Canvas& canvas, const GhostView& v);

// ---- the program's screens ----

struct MenuCell {
    int32_t x = 0;
    std::string text;
    bool right = false;         // aligned to end at x
};

struct MenuLine {
    std::vector<MenuCell> cells;
    bool selected = false;
    int32_t selectedCell = -1;  // a cell framed inside the selected line
    bool heading = false;       // column names: smaller, no frame
    bool small = false;         // a smaller font for long names
    bool dim = false;
};

struct MenuView {
    std::string title;
    std::vector<MenuLine> lines;      // the visible ones, top first
    bool moreAbove = false, moreBelow = false;
    std::vector<std::string> details; // under the list
    std::string prompt;               // a question in a box over the list
    std::string keys;                 // the keys of this screen, at the bottom
};
void drawMenuScreen(const Game& g, Canvas& canvas, const MenuView& v);

// An area's overview, shrunk for a death map, made once into an image.
struct AreaPicture {
    int32_t image = -1;
    int32_t width = 0, height = 0;    // in shrunk pixels
};
constexpr int32_t kDeathMapShrink = 2;
// The shrunk picture of the area built in `built` (buildAreaAlone, in a game
// with the pictures loaded), made an image of the canvas.
AreaPicture makeAreaPicture(const Game& built, Canvas& canvas);

// The see-through mark images of a death map, made once.
struct MarkImages {
    int32_t byAge[4] = {-1, -1, -1, -1};   // newest first
};
MarkImages makeMarkImages(Canvas& canvas);

struct DeathMark {
    int32_t x = 0, y = 0;       // world pixels
    int32_t age = 0;            // 0 newest .. 3 oldest
};

struct DeathMapView {
    std::string title;
    AreaPicture picture;
    int32_t scroll = 0;               // the shrunk picture's left column at the screen's left
    std::vector<DeathMark> marks;
    std::vector<std::string> details;
    std::string keys;
};
void drawDeathMapScreen(const Game& g, Canvas& canvas, const DeathMapView& v, const MarkImages& marks);
// The picture's top on the screen, and how many columns of it show.
constexpr int32_t kDeathMapTop = 48;
constexpr int32_t kDeathMapWidth = 480;
