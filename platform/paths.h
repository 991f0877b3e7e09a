// Where the game's files are: the folder with the pictures, sounds and music
// (found once at start-up), the player's pictures and data folders, the
// screenshot names, and the game pad mapping files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A folder that may hold the game's res/, SE/ and BGM/, and why it is tried.
struct AssetPlace {
    std::string why;
    std::string folder;
};

// The folders tried for the game's files, in order: the working directory
// (as the game has always done), the program's own folder (a build tree
// links the files there, an unpacked copy keeps them there), the data folder
// of an installed copy beside the program (<prefix>/bin -> <prefix>/share/
// pelkin2, wherever the prefix has moved), the data folder compiled in, and
// the source tree's assets. Empty folders are left out, and each folder is
// tried once.
std::vector<AssetPlace> assetPlaces(const std::string& workingDir, const std::string& programDir,
                                    const std::string& installedDataDir, const std::string& sourceAssetsDir);
// The index of the first place that holds a res/ folder; -1 when none does.
int findAssetPlace(const std::vector<AssetPlace>& places);
// Looks in the places of this program, makes the first that holds res/ the
// working directory, and returns it ("" when none does: the game then runs
// on from where it is, and the loaders name each missing file). With
// `verbose`, every place and what was found there goes to standard error.
std::string enterAssetFolder(bool verbose);

// The folder the program runs from ("" when unknown).
std::string programFolder();

// The player's data folder for this game: $XDG_DATA_HOME/pelkin2, or
// ~/.local/share/pelkin2; "" when neither variable helps. Not created here.
std::string userDataFolder(const char* xdgDataHome, const char* home);
std::string userDataFolder();

// XDG_PICTURES_DIR as the user-dirs.dirs file (of xdg-user-dirs) sets it,
// with $HOME expanded; "" when the file does not set it, or sets it to the
// home folder itself (which means "none").
std::string picturesDirFromUserDirs(const std::string& userDirsText, const std::string& home);
// The folders a screenshot may go to, best first: $XDG_PICTURES_DIR, the
// pictures folder of user-dirs.dirs, ~/Pictures. The caller takes the first
// that exists, or else the data folder.
std::vector<std::string> pictureFolderCandidates(const char* xdgPicturesDir, const std::string& userDirsText,
                                                 const char* home);

// The next screenshot's file name among the names already in the folder:
// pelkin-0001.png, pelkin-0002.png, ... one past the highest number there,
// so no earlier picture is overwritten and the numbers follow the order in
// which they were taken.
std::string nextScreenshotName(const std::vector<std::string>& existingNames);
// The folder screenshots (and crash replays) go to: the first pictures
// folder that exists, else the data folder, made when missing (unless
// `make` is false). "" with `error` set when there is none.
std::string screenshotFolder(std::string& error, bool make = true);
// Saves the picture (0xRRGGBB, 480 x 420) as the next numbered screenshot in
// the player's pictures folder (or else the data folder, which is made when
// missing). Returns the path written; "" with `error` set when it cannot.
std::string saveScreenshot(const std::vector<uint32_t>& picture, std::string& error);

// The game pad mapping files to load, in order (a later mapping of the same
// pad wins): gamecontrollerdb.txt beside the program, then in the data folder.
std::vector<std::string> padMappingFiles(const std::string& programDir, const std::string& dataDir);
