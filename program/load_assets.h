// Loading the pictures and sounds at start-up.
#pragma once

#include <cstdint>
#include <string>

class Kit;
struct Assets;
struct Game;

// Loads every sheet, cuts the sprite table, fills the enemy type sizes and
// loads the music and the sound effects through the kit, into g.assets.
void loadAssets(Game& g, Kit& kit);
// The file a loaded sound came from ("BGM/field.ogg"); "" for no sound.
std::string soundFileName(const Assets& a, int32_t handle);
