// The stage catalogue: the one list of the game's stages and areas, made
// from a set of area files (an AreaSet): the shipped areas, read from
// assets/areas/ when the program starts (or the copy built into the
// program), or the player's own areas played with --area.
//
// An area is named by its key, "W-L-A" (world, level, area): "1-2-1". Its
// text may answer to more keys than its own: 1-3-6 is the map of 1-3-0
// entered from elsewhere, and counts as it. A stage ("1-2") is every area of
// a world and level; the stages come in the order of the areas' list, which
// is the order of play.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/stage/area_text.h"

struct Game;

struct AreaKey {
    int32_t world = 1, level = 1, area = 0;
    bool operator==(const AreaKey&) const = default;
};

// "1-2-1"; and back ("1-2-1" or "1-2", the area then 0). False for anything
// else (three whole numbers 0-999 joined by '-').
std::string areaKeyName(AreaKey key);
bool parseAreaKey(std::string_view text, AreaKey& out);

struct CatalogueStage {
    std::string name;            // "1-2"
    int32_t world = 0, level = 0;
};

struct CatalogueArea {
    std::string name;            // "1-2-1", from the area's own key
    AreaKey key;
    int32_t stage = -1;          // its index in catalogueStages()
    const AreaDefinition* definition = nullptr;
};

// A set of areas the game plays, in their order of play, with its stages
// and areas named. Made once (the program owns it; the game reads it
// through Game::areas); its entries point into it, so it is moved, never
// copied.
struct AreaSet {
    std::vector<AreaDefinition> definitions;
    std::vector<std::string> files;   // the file each definition was read from, for messages
    std::vector<CatalogueStage> stages;
    std::vector<CatalogueArea> areas;

    AreaSet() = default;
    AreaSet(const AreaSet&) = delete;
    AreaSet& operator=(const AreaSet&) = delete;
    AreaSet(AreaSet&&) = default;
    AreaSet& operator=(AreaSet&&) = default;
};
// The set of these definitions (read from `files`), named and grouped.
AreaSet makeAreaSet(std::vector<AreaDefinition> definitions, std::vector<std::string> files);
// The shipped areas as built into the program (parsed once, at first use).
const AreaSet& builtInAreaSet();
// The set a game plays: its own (Game::areas), else the built-in one.
const AreaSet& areaSetOf(const Game& g);

// The catalogue of a set; without one, of the built-in set.
const std::vector<CatalogueStage>& catalogueStages();
const std::vector<CatalogueArea>& catalogueAreas();
int32_t catalogueAreaIndex(const AreaSet& set, AreaKey key);
const AreaDefinition* findAreaDefinition(const AreaSet& set, AreaKey key);

// The index of the area a key enters (an alias gives the area it is part
// of); -1 for a key no area answers to.
int32_t catalogueAreaIndex(AreaKey key);
// The index of a stage; -1 for none.
int32_t catalogueStageIndex(int32_t world, int32_t level);
// The name of the area a key enters ("1-3-0" for 1-3-6), "" for none.
std::string catalogueAreaName(AreaKey key);
// The definition the stage start builds for a key, or nullptr.
const AreaDefinition* findAreaDefinition(AreaKey key);

// Starts a stage at an area's intro, as the title starts one: two lives, no
// checkpoint passed, the random stage off; the next frame shows the intro.
void enterStage(Game& g, AreaKey key);
// Builds one area alone, standing still, for a picture of it: the stage
// start's build steps (the clear, the area, the map) without music, the
// intro or the random stage, with the player at the area's start and the
// camera at its left end. Everything the catalogue and the map place is in
// the tables afterwards; the game is left in play, never stepped.
void buildAreaAlone(Game& g, AreaKey key);
