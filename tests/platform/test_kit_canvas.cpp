// The software picture through the headless canvas: images and transparency,
// cut images, mirrored and rotated draws, boxes, lines, ovals, text, the
// page flip, and the silent no-op of invalid and empty handles.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/canvas.h"
#include "platform/text_cp932.h"
#include "tests/support/files.h"

namespace {

constexpr uint32_t kKey = 0x99FFFF;   // the game's transparent colour (153, 255, 255)
// kBack is the fill that freshCanvas paints and differs from every legend colour and from the
// white used for text, so any pixel still equal to it was left untouched by the draw under test.
constexpr uint32_t kBack = 0x102030;

// Shown holds a reference to the picture and reads it as rows of 480 pixels, so (x, y) is index y
// * 480 + x. For example, (1, 1) is index 481. at() does no bounds check, so callers keep x in
// 0-479 and y in 0-419.
struct Shown {
    const std::vector<uint32_t>& p;
    uint32_t at(int x, int y) const { return p[static_cast<size_t>(y) * 480 + x]; }
};

// A headless canvas whose picture starts filled with kBack.
std::unique_ptr<Canvas> freshCanvas() {
    // The box from (0, 0) to (480, 420) covers the whole picture because the far corner is
    // exclusive. The fill goes into the back picture, so it shows only after a flip, which every
    // test makes before reading shown().
    auto canvas = std::make_unique<Canvas>();
    canvas->drawBox(0, 0, 480, 420, kBack, 1);
    return canvas;
}

// The 3 x 2 picture used by the draw tests:  A B C / D E F.
const std::map<char, uint32_t> kLegend = {{'A', 0xFF0000}, {'B', 0x00FF00}, {'C', 0x0000FF}, {'D', 0xFFFF00},
                                          {'E', 0xFF00FF}, {'F', 0x00FFFF}, {'.', kKey},     {'k', 0x000000}};
// map::at throws for a character missing from kLegend, so a mistyped row string fails at once. '_'
// never reaches here because expectArea turns it into kBack first.
uint32_t legend(char c) { return kLegend.at(c); }

// Compares a window of the shown picture with rows of legend characters
// ('_' is the background).
void expectArea(const Canvas& canvas, int x0, int y0, const std::vector<std::string>& rows) {
    Shown s{canvas.shown()};
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            const uint32_t want = rows[j][i] == '_' ? kBack : legend(rows[j][i]);
            EXPECT_EQ(s.at(x0 + static_cast<int>(i), y0 + static_cast<int>(j)), want)
                << "at (" << x0 + i << ", " << y0 + j << ") expected '" << rows[j][i] << "'";
        }
}

}  // namespace

// The key is bound to an image when it is loaded. An image loaded before setTransparentColour
// stays fully opaque even when drawn with the transparent flag, and the second load of the same
// file gets a new handle.
TEST(KitPicture, TransparentColourIsSkippedOnlyByTransparentDraws) {
    TempDir dir;
    ASSERT_TRUE(writePngRows(dir.file("a.png"), {"A.B", ".k."}, legend));
    auto canvas = freshCanvas();
    const int32_t before = canvas->loadImage(dir.file("a.png"));   // loaded before the colour is set
    canvas->setTransparentColour(153, 255, 255);
    const int32_t after = canvas->loadImage(dir.file("a.png"));
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    EXPECT_NE(before, after);

    canvas->drawImage(10, 10, after, 1);
    canvas->drawImage(20, 10, after, 0);    // not transparent: the key colour is painted
    canvas->drawImage(30, 10, before, 1);   // loaded before: nothing of it is see-through
    canvas->flip();
    // Where the transparent draw skipped key pixels, the kBack fill beneath shows through as '_'.
    expectArea(*canvas, 10, 10, {"A_B", "_k_"});
    expectArea(*canvas, 20, 10, {"A.B", ".k."});
    expectArea(*canvas, 30, 10, {"A.B", ".k."});
}

TEST(KitPicture, CutImagesShareTheSheetsPixels) {
    TempDir dir;
    ASSERT_TRUE(writePngRows(dir.file("sheet.png"), {"ABCD", "DEFA", "BCkE"}, legend));
    Canvas canvas;
    const int32_t sheet = canvas.loadImage(dir.file("sheet.png"));
    // The arguments are x, y, width, height and source. On the sheet ABCD / DEFA / BCkE, the 2 x 2
    // cell at (1, 1) starts on E, giving E F / C k.
    const int32_t cut = canvas.cutImage(1, 1, 2, 2, sheet);     // E F / C k
    // The coordinates are relative to the cut. Column 1, rows 0-1 of E F / C k gives F / k.
    const int32_t inner = canvas.cutImage(1, 0, 1, 2, cut);     // a cut of a cut: F / k
    ASSERT_GT(cut, 0);
    ASSERT_GT(inner, 0);
    // No copy: every handle is a rectangle over the same pixels.
    EXPECT_EQ(canvas.view(cut)->sheet, canvas.view(sheet)->sheet);
    EXPECT_EQ(canvas.view(inner)->sheet, canvas.view(sheet)->sheet);
    int32_t w = 0, h = 0;
    EXPECT_EQ(canvas.imageSize(inner, &w, &h), 0);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);

    // This canvas was not made by freshCanvas, so its background is unknown. The checks read
    // back() directly, with no flip, and look only at drawn pixels.
    canvas.clear();
    canvas.drawImage(0, 0, cut, 1);
    canvas.drawImage(5, 0, inner, 1);
    const auto& p = canvas.back();
    EXPECT_EQ(p[0], legend('E'));
    EXPECT_EQ(p[1], legend('F'));
    // Index 480 is (0, 1), the first pixel of the second row.
    EXPECT_EQ(p[480], legend('C'));
    EXPECT_EQ(p[481], legend('k'));
    EXPECT_EQ(p[5], legend('F'));
    EXPECT_EQ(p[485], legend('k'));

    // A cell outside the sheet is refused, with one line naming the file.
    testing::internal::CaptureStderr();
    // Columns 3-4 run past the 4-wide sheet, the next call asks for zero width and the last starts
    // at x = -1. All three are refused, yet together they must write exactly one line, which
    // contains the sheet's file name.
    EXPECT_EQ(canvas.cutImage(3, 0, 2, 1, sheet), -1);
    EXPECT_EQ(canvas.cutImage(0, 0, 0, 1, sheet), -1);
    EXPECT_EQ(canvas.cutImage(-1, 0, 1, 1, sheet), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("sheet.png"), std::string::npos) << err;
}

TEST(KitPicture, MirroredAndRotatedDraws) {
    TempDir dir;
    ASSERT_TRUE(writePngRows(dir.file("t.png"), {"ABC", "DEF"}, legend));
    auto canvas = freshCanvas();
    const int32_t img = canvas->loadImage(dir.file("t.png"));
    ASSERT_GT(img, 0);

    canvas->drawImageMirrored(10, 10, img, 1);                 // same top left, left and right swapped
    // The image is placed by its centre. At scale 1 and no turn, the 3 x 2 image centred on (31,
    // 11) lands with its top left at (30, 10), as the check at row 123 shows.
    canvas->drawImageRotated(31, 11, 1.0, 0.0, img, 1, 0, 0);  // unturned: top left at the centre minus half
    canvas->drawImageRotated(50, 20, 1.0, M_PI / 2, img, 1, 0, 0);   // a quarter turn clockwise
    canvas->drawImageRotated(71, 11, 1.0, M_PI, img, 1, 0, 0);       // upside down, same place
    // At scale 2 the image is 6 x 4, so centring on (92, 12) puts its top left at (92 - 3, 12 - 2)
    // = (89, 10). Each source pixel becomes a 2 x 2 block.
    canvas->drawImageRotated(92, 12, 2.0, 0.0, img, 1, 0, 0);        // twice the size
    // The seventh argument mirrors the image. At no turn, this matches drawImageMirrored, as row
    // 127 shows.
    canvas->drawImageRotated(111, 11, 1.0, 0.0, img, 1, 1, 0);       // mirrored while drawn rotated
    canvas->flip();
    // The border of '_' around each area checks that nothing spills past the image, as well as
    // checking the pixels inside it.
    expectArea(*canvas, 9, 9, {"_____", "_CBA_", "_FED_", "_____"});
    expectArea(*canvas, 29, 9, {"_____", "_ABC_", "_DEF_", "_____"});
    expectArea(*canvas, 49, 17, {"____", "_DA_", "_EB_", "_FC_", "____"});
    expectArea(*canvas, 69, 9, {"_____", "_FED_", "_CBA_", "_____"});
    expectArea(*canvas, 88, 9, {"________", "_AABBCC_", "_AABBCC_", "_DDEEFF_", "_DDEEFF_", "________"});
    expectArea(*canvas, 109, 9, {"_____", "_CBA_", "_FED_", "_____"});
}

TEST(KitPicture, ImagesAreClippedAtEveryEdge) {
    TempDir dir;
    ASSERT_TRUE(writePngRows(dir.file("t.png"), {"ABC", "DEF"}, legend));
    auto canvas = freshCanvas();
    const int32_t img = canvas->loadImage(dir.file("t.png"));
    // Of the 3 x 2 image at (-2, -1), only its bottom-right pixel F lands on the picture, at (0,
    // 0). Row 142 checks that nothing lands beside it.
    canvas->drawImage(-2, -1, img, 1);
    // At (478, 419), only the first two pixels of the top row fit: A at 478 and B at 479.
    canvas->drawImage(478, 419, img, 1);
    // Mirrored, the rows read CBA / FED. At x = -2, only the third column (A above D) lands, in
    // column 0, rows 418 and 419.
    canvas->drawImageMirrored(-2, 418, img, 1);
    canvas->drawImage(2000000000, -2000000000, img, 1);   // far away: nothing, no fault
    canvas->flip();
    Shown t{canvas->shown()};
    EXPECT_EQ(t.at(0, 0), legend('F'));
    EXPECT_EQ(t.at(1, 0), kBack);
    EXPECT_EQ(t.at(478, 419), legend('A'));
    EXPECT_EQ(t.at(479, 419), legend('B'));
    EXPECT_EQ(t.at(0, 418), legend('A'));
    EXPECT_EQ(t.at(0, 419), legend('D'));
    EXPECT_EQ(t.at(1, 419), kBack);

    // Scaled 1e9 times around (0, 0), the image still covers the middle of the picture. No legend
    // colour equals kBack, so the centre pixel must change.
    canvas->drawImageRotated(0, 0, 1e9, 0.3, img, 1, 0, 0);   // huge: covers the picture, no fault
    canvas->flip();
    EXPECT_NE(Shown{canvas->shown()}.at(240, 210), kBack);
}

TEST(KitPicture, BoxesHaveAnExclusiveFarCorner) {
    auto canvas = freshCanvas();
    // The far corner is exclusive: (2, 2)-(6, 5) fills columns 2-5 and rows 2-4. The last argument
    // chooses fill (1) or outline (0).
    canvas->drawBox(2, 2, 6, 5, 0x000000, 1);      // columns 2-5, rows 2-4
    canvas->drawBox(10, 2, 14, 6, 0xFF0000, 0);    // outline of columns 10-13, rows 2-5
    // The corners are swapped, but the box is the same as (20, 2)-(24, 5): columns 20-23 and rows
    // 2-4, which rows 172-174 check at both ends.
    canvas->drawBox(24, 5, 20, 2, 0x00FF00, 1);    // corners given the other way round
    canvas->drawBox(30, 2, 30, 8, 0x0000FF, 1);    // no width: nothing
    canvas->flip();
    Shown s{canvas->shown()};
    auto filledAt = [&](int x, int y, uint32_t c) { return s.at(x, y) == c; };
    // The whole 8 x 8 window is checked both ways, so a pixel drawn outside the box fails as
    // surely as one missing inside it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(filledAt(x, y, 0x000000), x >= 2 && x <= 5 && y >= 2 && y <= 4) << x << "," << y;
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) {
            const bool inBox = x >= 10 && x <= 13 && y >= 2 && y <= 5;
            // An outline is one pixel thick, on the first and last column and row of the same
            // exclusive box. Its inside keeps the background.
            const bool onEdge = inBox && (x == 10 || x == 13 || y == 2 || y == 5);
            EXPECT_EQ(filledAt(x, y, 0xFF0000), onEdge) << x << "," << y;
        }
    EXPECT_TRUE(filledAt(20, 2, 0x00FF00));
    EXPECT_TRUE(filledAt(23, 4, 0x00FF00));
    EXPECT_FALSE(filledAt(24, 4, 0x00FF00));
    EXPECT_EQ(s.at(30, 4), kBack);

    // The game clears the screen with a box far larger than it.
    canvas->drawBox(0, 0, 48000, 42000, 0x445566, 1);
    canvas->drawBox(-2000000000, -5, 2000000000, 2000000000, 0x778899, 0);   // only its top edge shows
    canvas->flip();
    Shown c{canvas->shown()};
    EXPECT_EQ(c.at(0, 0), 0x445566u);
    EXPECT_EQ(c.at(479, 419), 0x445566u);
    EXPECT_EQ(c.at(5, 0), 0x445566u);
    // The top edge now lies at y = 3, and its ends reach past both sides of the picture. Row 3
    // takes the outline colour while row 4 keeps the fill, which shows the outline is not filled.
    canvas->drawBox(-2000000000, 3, 2000000000, 2000000000, 0x778899, 0);
    canvas->flip();
    EXPECT_EQ(Shown{canvas->shown()}.at(100, 3), 0x778899u);
    EXPECT_EQ(Shown{canvas->shown()}.at(100, 4), 0x445566u);
}

TEST(KitPicture, LinesIncludeBothEndsAndSurviveHugeCoordinates) {
    auto canvas = freshCanvas();
    // The line from (10, 10) to (20, 15) covers 11 columns with a rise of 5. A shallow line puts
    // one pixel in each column, so the window scan below expects exactly 11.
    canvas->drawLine(10, 10, 20, 15, 0xFFFFFF, 1);
    canvas->drawLine(5, 30, 5, 30, 0xFFFFFF, 1);   // a single point
    // Ends near the int32 limits still draw the part on the picture: all of row 100 from column 0
    // to 479.
    canvas->drawLine(-2000000000, 100, 2000000000, 100, 0x00FF00, 1);
    canvas->flip();
    Shown s{canvas->shown()};
    EXPECT_EQ(s.at(10, 10), 0xFFFFFFu);
    EXPECT_EQ(s.at(20, 15), 0xFFFFFFu);
    EXPECT_EQ(s.at(5, 30), 0xFFFFFFu);
    int onLine = 0;
    for (int x = 10; x <= 20; ++x)
        for (int y = 9; y <= 16; ++y) onLine += s.at(x, y) == 0xFFFFFF;
    EXPECT_EQ(onLine, 11);   // one pixel per column of a shallow line
    for (int x : {0, 240, 479}) EXPECT_EQ(s.at(x, 100), 0x00FF00u) << x;
}

TEST(KitPicture, OvalsFillTheirEllipseAndOutlineItsRim) {
    struct Case {
        int rx, ry;
    } cases[] = {{12, 7}, {5, 5}, {0, 4}, {6, 0}, {1, 1}, {30, 2}};
    for (const Case& c : cases) {
        auto filled = freshCanvas();
        auto outline = freshCanvas();
        filled->drawOval(100, 100, c.rx, c.ry, 0xFFFFFF, 1, 1);
        outline->drawOval(100, 100, c.rx, c.ry, 0xFFFFFF, 0, 1);
        filled->flip();
        outline->flip();
        Shown f{filled->shown()}, o{outline->shown()};
        // The window reaches 2 pixels past each radius, so stray pixels just outside the ellipse
        // are caught.
        for (int y = 100 - c.ry - 2; y <= 100 + c.ry + 2; ++y)
            for (int x = 100 - c.rx - 2; x <= 100 + c.rx + 2; ++x) {
                const int64_t dx = x - 100, dy = y - 100;
                // The test is dx²·ry² + dy²·rx² ≤ rx²·ry², in int64. The range checks matter when
                // a radius is 0. For rx = 0, ry = 4, the sum reduces to dx = 0 for every dy, so
                // without |dy| ≤ 4 the whole column would count as inside.
                const bool inside = dx * dx * c.ry * c.ry + dy * dy * c.rx * c.rx <= int64_t{c.rx} * c.rx * c.ry * c.ry &&
                                    std::abs(dx) <= c.rx && std::abs(dy) <= c.ry;
                // The filled oval must match the inside set exactly. The outline may only draw
                // inside pixels, and the extreme points below pin down where its rim lies.
                EXPECT_EQ(f.at(x, y) == 0xFFFFFF, inside) << c.rx << "x" << c.ry << " at " << dx << "," << dy;
                if (o.at(x, y) == 0xFFFFFF) {
                    EXPECT_TRUE(inside) << c.rx << "x" << c.ry << " at " << dx << "," << dy;
                }
            }
        // The rim reaches the four extreme points; a large enough oval is hollow.
        for (auto [x, y] : {std::pair{100 + c.rx, 100}, {100 - c.rx, 100}, {100, 100 + c.ry}, {100, 100 - c.ry}})
            EXPECT_EQ(o.at(x, y), 0xFFFFFFu) << c.rx << "x" << c.ry;
        // Small ovals may fill their centre with the rim, so hollowness is checked only when both
        // radii are at least 5.
        if (c.rx >= 5 && c.ry >= 5) {
            EXPECT_EQ(o.at(100, 100), kBack);
        }
    }
    // Negative radii draw nothing; an oval far off the picture is harmless.
    auto canvas = freshCanvas();
    // A negative radius leaves the picture unchanged even with fill on.
    canvas->drawOval(100, 100, -3, 5, 0xFFFFFF, 1, 1);
    // This oval's centre and radii are near the int32 limits. Only (100, 100) is checked, and
    // neither oval may reach it.
    canvas->drawOval(-2000000000, 50, 2000000000, 2000000000, 0xFFFFFF, 0, 1);
    canvas->flip();
    EXPECT_EQ(Shown{canvas->shown()}.at(100, 100), kBack);
}

TEST(KitPicture, InvalidAndEmptyHandlesAreSilentNoOps) {
    TempDir dir;
    ASSERT_TRUE(writePngRows(dir.file("t.png"), {"AB"}, legend));
    auto canvas = freshCanvas();
    const int32_t good = canvas->loadImage(dir.file("t.png"));
    ASSERT_GT(good, 0);
    canvas->flip();
    const std::vector<uint32_t> clean = canvas->shown();
    testing::internal::CaptureStderr();
    // 0, the negatives, good + 1 and 1000000 are never returned by this canvas, which has loaded
    // one image.
    for (int32_t h : {0, -1, -7, good + 1, 1000000}) {
        // The sentinel sizes prove that a refused imageSize leaves both outputs untouched.
        int32_t w = 123, hh = 456;
        EXPECT_EQ(canvas->imageSize(h, &w, &hh), -1) << h;
        EXPECT_EQ(w, 123);
        EXPECT_EQ(hh, 456);
        EXPECT_EQ(canvas->cutImage(0, 0, 1, 1, h), -1) << h;
        canvas->drawImage(5, 5, h, 1);
        canvas->drawImageMirrored(5, 5, h, 1);
        canvas->drawImageRotated(5, 5, 1.0, 0.5, h, 1, 0, 0);
    }
    // Unlike a refused cut on a valid sheet, which writes a line, a bad handle writes nothing to
    // stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");   // silent
    canvas->flip();
    // The draws with bad handles must leave every pixel as in the copy taken before them.
    EXPECT_EQ(canvas->shown(), clean);
}

TEST(KitPicture, AMissingOrBrokenPictureGivesOneLineAndAnInvalidHandle) {
    TempDir dir;
    // A picture cut short after its first bytes, a text file, an empty file.
    ASSERT_TRUE(writePngRows(dir.file("whole.png"), {"ABCD", "DCBA"}, legend));
    // The valid PNG is cut to its first 60 bytes, then renamed, so its name differs from every
    // other case.
    std::filesystem::resize_file(dir.file("whole.png"), 60);
    std::filesystem::rename(dir.file("whole.png"), dir.file("cut-short.png"));
    ASSERT_TRUE(writeBytes(dir.file("text.png"), "hello, not a picture"));
    ASSERT_TRUE(writeBytes(dir.file("empty.png"), ""));
    auto canvas = freshCanvas();
    for (const char* name : {"missing.png", "cut-short.png", "text.png", "empty.png"}) {
        // Capturing each load on its own means each broken or missing file must write exactly one
        // line, and that line must contain its name.
        testing::internal::CaptureStderr();
        EXPECT_EQ(canvas->loadImage(dir.file(name)), -1) << name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(err), 1) << err;
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
}

TEST(KitPicture, FlipShowsTheDrawingAndSavesIt) {
    auto canvas = freshCanvas();
    canvas->flip();
    canvas->drawBox(0, 0, 10, 10, 0xABCDEF, 1);
    // shown() is the front picture. Drawing goes to the back one and appears only after flip.
    EXPECT_EQ(Shown{canvas->shown()}.at(0, 0), kBack);   // not shown before the flip
    canvas->flip();
    EXPECT_EQ(Shown{canvas->shown()}.at(0, 0), 0xABCDEFu);
    canvas->clear();
    EXPECT_EQ(Shown{canvas->shown()}.at(0, 0), 0xABCDEFu);   // clearing draws into the back picture

    TempDir dir;
    // saveShownPng writes the front picture. Reloading it gives a 480 x 420 image, and drawing it
    // opaque (flag 0) reproduces the shown picture pixel for pixel, key colour included.
    ASSERT_TRUE(canvas->saveShownPng(dir.file("shot.png")));
    auto again = freshCanvas();
    const int32_t img = again->loadImage(dir.file("shot.png"));
    int32_t w = 0, h = 0;
    again->imageSize(img, &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 420);
    again->drawImage(0, 0, img, 0);
    again->flip();
    EXPECT_EQ(again->shown(), canvas->shown());
    // A folder that does not exist makes the save return false.
    EXPECT_FALSE(canvas->saveShownPng(dir.file("no/such/folder/shot.png")));
}

TEST(KitPicture, ColourPacksRedGreenBlue) {
    auto canvas = std::make_unique<Canvas>();
    // Each channel is clamped to 0-255 and packed as red << 16 | green << 8 | blue. For example,
    // (160, 180, 250) gives 0xA0B4FA, and (300, -4, 16) clamps to (255, 0, 16), giving 0xFF0010.
    EXPECT_EQ(canvas->colour(0, 0, 0), 0);
    EXPECT_EQ(canvas->colour(255, 255, 255), 0xFFFFFF);
    EXPECT_EQ(canvas->colour(160, 180, 250), 0xA0B4FA);
    EXPECT_EQ(canvas->colour(300, -4, 16), 0xFF0010);
}

// ---- text ----

TEST(KitText, Cp932DecodesTheGamesCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"LIFE 3", "LIFE 3"},
        {"\x81\x7e", "\xC3\x97"},                       // multiplication sign
        {"m9(^\x84\x44^)", "m9(^\xD0\x94^)"},            // Cyrillic capital De
        {"(\x81\x45\x83\xd6\x81\x45 )\xc9\xbc", "(\xE3\x83\xBB\xCF\x89\xE3\x83\xBB )\xEF\xBE\x89\xEF\xBD\xBC"},
        {"\x83\xb6\x83\xa1\x84\x46\x84\x76\x84\x80\x84\x91", "\xCE\xA9\xCE\x93\xD0\x81\xD1\x91\xD0\xBE\xD1\x8F"},
        {"\x82\xa0\x83\x41\x82\x60\x82\x4f", "\xE3\x81\x82\xE3\x82\xA2\xEF\xBC\xA1\xEF\xBC\x90"},
        {"a\x81", "a\xEF\xBF\xBD"},                      // a lead byte cut off at the end
        {"\x80\xa0\xfd", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // Each input is a CP932 byte string, and its expected output is UTF-8. In the last case, each
    // of the three input bytes gives the same three-byte sequence that the cut-off lead byte
    // gives.
    for (const Case& c : cases) EXPECT_EQ(cp932ToUtf8(c.in), c.out) << c.in;
}

namespace {

// The text tests skip unless one of these two font files opens for reading.
bool fontAvailable() {
    for (const char* p : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"})
        if (std::FILE* f = std::fopen(p, "rb")) {
            std::fclose(f);
            return true;
        }
    return false;
}

int countColour(const Canvas& canvas, uint32_t c) {
    int n = 0;
    // Counts pixels of one colour across the shown picture.
    for (uint32_t p : canvas.shown()) n += p == c;
    return n;
}

}  // namespace

TEST(KitText, EveryCharacterOfTheGamesTextsDraws) {
    if (!fontAvailable()) GTEST_SKIP() << "the IPA Gothic font is not installed";
    // Each string is drawn alone on a fresh canvas and must leave more than 3 white pixels. The
    // list mixes two-byte and single-byte CP932 codes with plain ASCII.
    for (const char* t : {"\x81\x7e", "\x84\x44", "\x81\x45", "\x83\xd6", "\xc9", "\xbc", "A", "!"}) {
        auto canvas = freshCanvas();
        canvas->setFontSize(16);
        canvas->setFontThickness(4);
        canvas->drawText(100, 100, t, 0xFFFFFF, 0);
        canvas->flip();
        EXPECT_GT(countColour(*canvas, 0xFFFFFF), 3) << "text '" << t << "'";
    }
}

TEST(KitText, SizeThicknessAndEdgeChangeTheText) {
    if (!fontAvailable()) GTEST_SKIP() << "the IPA Gothic font is not installed";
    // The lambda returns the count of white pixels and the count of black pixels. Black comes only
    // from an edge, because the background is kBack.
    auto draw = [](int size, int thickness, int edged) {
        auto canvas = freshCanvas();
        canvas->setFontSize(size);
        canvas->setFontThickness(thickness);
        canvas->setFontType(edged);
        canvas->drawText(50, 50, "WAIT, I WON?", 0xFFFFFF, 0);
        canvas->flip();
        return std::pair{countColour(*canvas, 0xFFFFFF), countColour(*canvas, 0x000000)};
    };
    const auto plain16 = draw(16, 4, 0);
    const auto plain20 = draw(20, 4, 0);
    const auto bold16 = draw(16, 5, 0);
    const auto edged16 = draw(16, 4, 1);
    EXPECT_GT(plain16.first, 20);
    EXPECT_EQ(plain16.second, 0);
    EXPECT_GT(plain20.first, plain16.first);
    EXPECT_GT(bold16.first, plain16.first);
    // Setting the font type to 1 keeps the letters' white pixels unchanged and adds a black ring
    // around them, with more black pixels than white ones.
    EXPECT_EQ(edged16.first, plain16.first);   // the same letters...
    EXPECT_GT(edged16.second, plain16.first);  // ...ringed in black
    // Text is crisp: only the text colour, no blended in-between shades.
    auto canvas = freshCanvas();
    canvas->setFontSize(16);
    canvas->drawText(50, 50, "PUSH ENTER KEY!!", 0xFFFFFF, 0);
    canvas->flip();
    // ASSERT stops at the first pixel that is neither background nor text colour.
    for (uint32_t p : canvas->shown()) ASSERT_TRUE(p == kBack || p == 0xFFFFFF);
}

TEST(KitText, TextIsPlacedByItsTopLeftAndClipped) {
    if (!fontAvailable()) GTEST_SKIP() << "the IPA Gothic font is not installed";
    auto canvas = freshCanvas();
    canvas->setFontSize(16);
    canvas->drawText(200, 300, "HELLO", 0xFFFFFF, 0);
    // "CLIPPED AT THE EDGE" at (470, 410) lies outside the scanned window of x < 460 and y < 400,
    // so the bounds below come from "HELLO" alone.
    canvas->drawText(470, 410, "CLIPPED AT THE EDGE", 0xFFFFFF, 0);
    canvas->drawText(-2000000000, 2000000000, "FAR AWAY", 0xFFFFFF, 0);
    canvas->drawText(10, 10, "", 0xFFFFFF, 0);
    canvas->flip();
    Shown s{canvas->shown()};
    int minX = 480, minY = 420, maxX = -1, maxY = -1;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 460; ++x)
            if (s.at(x, y) == 0xFFFFFF) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // At size 16, the text's top-left ink starts within a few pixels right of and below (200,
    // 300), and its bottom stays within 16 rows of its top.
    EXPECT_GE(minX, 200);
    EXPECT_LE(minX, 203);
    EXPECT_GE(minY, 300);
    EXPECT_LE(maxY, 316);
    EXPECT_GT(maxX, 230);
}
