// The game's thin wrappers over the kit.
#pragma once
#include <cstdint>
#include <string>

struct Game;

void frameWait(Game& g, int32_t now, int32_t budget);
int32_t randomInt(Game& g, int32_t n);          // 0..n inclusive
void setColourBlack(Game& g);
void setColourWhite(Game& g);
void strokeBox(Game& g, int32_t x, int32_t y, int32_t w, int32_t h);
void fillBox(Game& g, int32_t x, int32_t y, int32_t w, int32_t h);
void drawTextAt(Game& g, const std::string& text, int32_t x, int32_t y);
void drawHintLine(Game& g, const std::string& text, int32_t line);
void playSoundEffect(Game& g, int32_t sound);   // once, from the start
void switchMusic(Game& g, int32_t music);       // stops the current music, selects the new one
