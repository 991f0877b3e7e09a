// Area files on disk: the shipped areas read when the program starts, a
// player's area (and the areas that follow it) played with --area, and
// watching that area's files for a new save while it is played.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/stage/catalogue.h"

// Reads one area file (at most kAreaFileMaxBytes). False with `error` as
// "FILE:LINE:COLUMN: what is wrong" (FILE as `path` is written).
bool readAreaFile(const std::string& path, AreaDefinition& out, std::string& error, std::string* text = nullptr);

// The shipped areas, read from `folder` (areas/ of the game's files) in the
// order of the copy built into the program. A file that is missing is taken
// from that copy; one that does not read too, with its error line added to
// `problems`. `fromFiles` counts the areas read from their files.
AreaSet loadShippedAreas(const std::string& folder, std::vector<std::string>& problems, int32_t* fromFiles = nullptr);

// A player's area and those that follow it ("#! next OTHER.area", files of
// the same folder; at most kAreaChainMost, never one twice). The first keeps
// the world, level and areas of its key; each one after it becomes the next
// level of the same world (its key's first area must be 0), as the goal of
// the one before leads there. `hash` is a digest of all their texts, for a
// replay recorded on them.
constexpr int32_t kAreaChainMost = 64;
struct AreaChain {
    AreaSet set;
    std::vector<std::string> paths;   // the files read, in order
    std::string name;                 // the first file's name, without its folder
    uint64_t hash = 0;
};
bool loadAreaChain(const std::string& path, AreaChain& out, std::string& error);
// The digest as a replay's #area line writes it: 16 hex digits.
std::string areaHashText(uint64_t hash);

// The moments the files of an area chain were last written, to see a new save.
class AreaWatch {
public:
    void watch(const std::vector<std::string>& paths);
    // True once when a file watched has been written (or made, or removed)
    // since the last look.
    bool changed();

private:
    struct Stamp {
        std::string path;
        int64_t when = -1, size = -1;
    };
    static Stamp stampOf(const std::string& path);
    std::vector<Stamp> stamps_;
};

// A player's own areas: $XDG_DATA_HOME/pelkin2/areas ("" when there is no
// data folder).
std::string userAreaFolder();

// One line of the list of a player's areas: the .area files of a folder.
struct UserAreaEntry {
    std::string file;          // its name in the folder
    std::string name, author;  // as its "#! name" and "#! author" say (name: the file's, else)
    int32_t columns = 0;       // its size: the map's columns
    std::string error;         // its first mistake; "" when it reads
    std::string proven;        // whether it was shown to be playable to its goal ("": not known)
};
constexpr size_t kUserAreasMost = 500;
// The .area files of `folder` in the order of their names (at most
// kUserAreasMost), each read for its line.
std::vector<UserAreaEntry> listUserAreas(const std::string& folder);
