// Loading the pictures and sounds at start-up.
#pragma once

#include <cstdint>
#include <string>

struct Assets;
struct Game;
struct Media;

// Loads every sheet into the canvas, cuts the sprite table, fills the enemy
// type sizes and loads the music and the sound effects into the sound bank;
// the handles go into g.assets. A file that cannot be loaded gets one line
// on standard error and an invalid handle (-1).
void loadAssets(Game& g, Media& media);
// The file a loaded sound came from ("BGM/field.ogg"); "" for no sound.
std::string soundFileName(const Assets& a, int32_t handle);
