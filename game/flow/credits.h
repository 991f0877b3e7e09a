// The ending's credit lines: text, x in pixels, start y in pixels (it rises
// from there one pixel a frame). The ending update moves them; the ending
// screen draws them. The headings are translated, the names are not.
#pragma once
#include <cstdint>

#include "platform/shown_text.h"

struct CreditLine {
    const char* text;
    int32_t x;
    int32_t startY;
};

constexpr int kShownCreditLines = 19;   // creditY entries after these stay far below the screen
constexpr int32_t kUnusedCreditY = 980000;

constexpr CreditLine kCredits[kShownCreditLines] = {
    {N_("PRODUCTION/TESTPLAYERS"), 110, 460},
    {N_("STAGE 1 TESTPLAYER"), 150, 540},
    {"SENIOR R~T", 180, 590},
    {N_("STAGE 2 TESTPLAYER"), 150, 650},
    {"FRIEND quillmarsh ", 160, 700},
    {N_("STAGE 3 TESTPLAYER"), 150, 760},
    {"FRIEND quillmarsh ", 160, 810},
    {N_("STAGE 4 TESTPLAYER"), 150, 870},
    {"FRIEND2 wemba ", 180, 920},
    {N_("IN ASSOCIATION WITH"), 210, 1000},
    {"SENIOR M", 210, 1050},
    {"SENIOR V", 210, 1100},
    {N_("VIDEO TECHNOLOGY BY"), 180, 1180},
    {"SENIOR B", 210, 1230},
    {N_("VIDEO CAPTURE/EDITING/ENCODING"), 80, 1360},
    {"quillmarsh ", 190, 1410},
    {N_("PROGRAMMING/DRAWING/STORY/VIDEO ED."), 80, 1540},
    {"TOVRA", 220, 1590},
    {N_("THANK YOU SO MUCH FOR PLAYING THE GAME~"), 20, 1800},
};
