// The ending's credit lines: text, x in pixels, start y in pixels (it rises
// from there one pixel a frame). The ending update moves them; the ending
// screen draws them.
#pragma once
#include <cstdint>

struct CreditLine {
    const char* text;
    int32_t x;
    int32_t startY;
};

constexpr int kShownCreditLines = 19;   // creditY entries after these stay far below the screen
constexpr int32_t kUnusedCreditY = 980000;

constexpr CreditLine kCredits[kShownCreditLines] = {
    {"PRODUCTION/TESTPLAYERS", 110, 460},
    {"STAGE 1 TESTPLAYER", 150, 540},
    {"SENIOR R~T", 180, 590},
    {"STAGE 2 TESTPLAYER", 150, 650},
    {"FRIEND quillmarsh ", 160, 700},
    {"STAGE 3 TESTPLAYER", 150, 760},
    {"FRIEND quillmarsh ", 160, 810},
    {"STAGE 4 TESTPLAYER", 150, 870},
    {"FRIEND2 wemba ", 180, 920},
    {"IN ASSOCIATION WITH", 210, 1000},
    {"SENIOR M", 210, 1050},
    {"SENIOR V", 210, 1100},
    {"VIDEO TECHNOLOGY BY", 180, 1180},
    {"SENIOR B", 210, 1230},
    {"VIDEO CAPTURE/EDITING/ENCODING", 80, 1360},
    {"quillmarsh ", 190, 1410},
    {"PROGRAMMING/DRAWING/STORY/VIDEO ED.", 80, 1540},
    {"TOVRA", 220, 1590},
    {"THANK YOU SO MUCH FOR PLAYING THE GAME~", 20, 1800},
};
