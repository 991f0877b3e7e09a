/*
 * Finds and enters the folder holding the game's files, names the player's data and pictures
 * folders from the XDG variables and user-dirs.dirs, and writes numbered screenshots. At start-up
 * assetPlaces builds a list of candidate folders with no repeats, findAssetPlace picks the first
 * that holds res/, and enterAssetFolder changes into it. A screenshot goes through
 * screenshotFolder, which tries pictureFolderCandidates in order and falls back to the data
 * folder; nextScreenshotName then picks a free name before the picture is written as PNG. Folders
 * pass through normalFolder before they are compared, so two spellings of one folder agree.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/canvas.h"
#include "platform/file_bytes.h"

#ifndef PELKIN_DATA_DIR
#define PELKIN_DATA_DIR ""
#endif
#ifndef PELKIN_SOURCE_ASSETS
#define PELKIN_SOURCE_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace {

// False for an empty path; a filesystem error counts as "not a folder" instead of throwing.
bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The same folder written two ways (a trailing slash, "a/../b") counts once.
std::string normalFolder(const std::string& path) {
    // An empty path stays empty, so callers can treat "" as absent. Example: "a/b/../c/"
    // normalises to "a/c/" and loses its trailing slash to give "a/c"; the root "/" keeps its one
    // slash.
    if (path.empty()) return path;
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// A small text file of the desktop's (its folders' names); "" for anything
// but a regular file of at most 1 MiB.
std::string readText(const std::string& path) {
    std::string error;
    // The file is opened with a 1 MiB limit; a negative descriptor gives an empty text.
    const int fd = openRegularFile(path, int64_t{1} << 20, error);
    if (fd < 0) return "";
    std::string out;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0 && out.size() < (size_t{1} << 20)) out.append(chunk, static_cast<size_t>(n));
    close(fd);
    return out;
}

}  // namespace

std::vector<AssetPlace> assetPlaces(const std::string& workingDir, const std::string& programDir,
                                    const std::string& installedDataDir, const std::string& sourceAssetsDir) {
    std::vector<AssetPlace> out;
    // Each candidate is normalised first, so empty ones are skipped and a folder reached twice
    // (the working directory being the program's folder, say) is listed once, under its first
    // reason.
    auto add = [&](const char* why, const std::string& folder) {
        const std::string f = normalFolder(folder);
        if (f.empty()) return;
        for (const AssetPlace& p : out)
            if (p.folder == f) return;
        out.push_back({why, f});
    };
    add("working directory", workingDir);
    add("program's folder", programDir);
    // Only when the program's folder is known; with an empty one this path would start at the
    // root.
    if (!programDir.empty()) add("installed beside the program", programDir + "/../share/pelkin2");
    add("installed data folder", installedDataDir);
    add("source tree", sourceAssetsDir);
    return out;
}

int findAssetPlace(const std::vector<AssetPlace>& places) {
    for (size_t i = 0; i < places.size(); ++i)
        if (isFolder(places[i].folder + "/res")) return static_cast<int>(i);
    return -1;
}

std::string programFolder() {
    std::error_code ec;
    // Reads the /proc link to the running executable; any error, such as no /proc, gives an empty
    // folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string enterAssetFolder(bool verbose) {
    std::error_code ec;
    const std::string cwd = fs::current_path(ec).string();
    // PELKIN_DATA_DIR and PELKIN_SOURCE_ASSETS are "" unless set at build time, and empty entries
    // drop out of the list.
    const std::vector<AssetPlace> places = assetPlaces(cwd, programFolder(), PELKIN_DATA_DIR, PELKIN_SOURCE_ASSETS);
    const int found = findAssetPlace(places);
    if (verbose) {
        for (size_t i = 0; i < places.size(); ++i) {
            // Places before the found one lacked res/, and those after it were never looked at;
            // with nothing found, every place reads "no res/".
            const char* what = static_cast<int>(i) == found ? "found res/, using it"
                               : found >= 0 && static_cast<int>(i) > found ? "not needed"
                                                                           : "no res/";
            std::fprintf(stderr, "pelkin: game files: %s %s: %s\n", places[i].why.c_str(), places[i].folder.c_str(),
                         what);
        }
    }
    if (found < 0) {
        std::string list;
        // Every folder tried is named, comma-separated, so the message shows where the files can
        // go.
        for (const AssetPlace& p : places) list += (list.empty() ? "" : ", ") + p.folder;
        std::fprintf(stderr, "pelkin: no folder with the game's files (res/, SE/, BGM/) was found; looked in %s\n",
                     list.c_str());
        return "";
    }
    const std::string& folder = places[static_cast<size_t>(found)].folder;
    // chdir runs only when the folder differs from the current one, with both normalised; a failed
    // chdir returns "" just as finding nothing does.
    if (folder != normalFolder(cwd) && chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "pelkin: cannot enter the game's folder '%s'\n", folder.c_str());
        return "";
    }
    return folder;
}

// XDG_DATA_HOME wins over HOME; e.g. with XDG_DATA_HOME unset and HOME=/home/u the result is
// /home/u/.local/share/pelkin2.
std::string userDataFolder(const char* xdgDataHome, const char* home) {
    // Relative values of the variable are to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return normalFolder(std::string(xdgDataHome) + "/pelkin2");
    if (home && home[0] == '/') return normalFolder(std::string(home) + "/.local/share/pelkin2");
    return "";
}

std::string userDataFolder() { return userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::string picturesDirFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::istringstream in(userDirsText);
    std::string line, found;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // 17 is the length of "XDG_PICTURES_DIR=", so only that key is read after leading blanks;
        // blank and comment lines were skipped just above.
        if (line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = line.substr(start + 17);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        // The value must be in double quotes; trailing blanks and a carriage return are trimmed
        // first, so a line that ends in CR LF still matches.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            // Example: "$HOME/Bilder" with home /home/u becomes /home/u/Bilder; with no home the
            // line is skipped.
            value = home + value.substr(5);
        } else if (value.empty() || value[0] != '/') {
            continue;   // only "$HOME/..." and absolute paths are allowed
        }
        found = value;   // the last line wins
    }
    // A result that names the home folder itself, after normalising, means "no pictures folder",
    // so "" is returned.
    if (found.empty() || normalFolder(found) == normalFolder(home)) return "";
    return normalFolder(found);
}

std::vector<std::string> pictureFolderCandidates(const char* xdgPicturesDir, const std::string& userDirsText,
                                                 const char* home) {
    std::vector<std::string> out;
    // Only an absolute HOME counts; otherwise h is "", ~/Pictures is not offered, and "$HOME"
    // lines in the file are skipped.
    const std::string h = (home && home[0] == '/') ? normalFolder(home) : "";
    if (xdgPicturesDir && xdgPicturesDir[0] == '/' && normalFolder(xdgPicturesDir) != h)
        out.push_back(normalFolder(xdgPicturesDir));
    const std::string fromFile = picturesDirFromUserDirs(userDirsText, h);
    if (!fromFile.empty()) out.push_back(fromFile);
    if (!h.empty()) out.push_back(h + "/Pictures");
    return out;
}

std::string nextScreenshotName(const std::vector<std::string>& existingNames) {
    long highest = 0;
    for (const std::string& n : existingNames) {
        // pelkin-<digits>.png, any number of digits.
        if (n.size() < 12 || n.rfind("pelkin-", 0) != 0 || n.compare(n.size() - 4, 4, ".png") != 0) continue;
        const std::string digits = n.substr(7, n.size() - 11);
        // At most nine digits, so strtol's value fits in a long and highest + 1 cannot overflow;
        // longer runs, or runs with other characters, are ignored.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        highest = std::max(highest, std::strtol(digits.c_str(), nullptr, 10));
    }
    char name[32];
    // Example: with pelkin-0007.png and pelkin-12.png present, highest is 12 and the name is
    // pelkin-0013.png; past 9999 the number just grows wider.
    std::snprintf(name, sizeof name, "pelkin-%04ld.png", highest + 1);
    return name;
}

std::string screenshotFolder(std::string& error, bool make) {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string userDirs;
    // An absolute XDG_CONFIG_HOME replaces ~/.config as the place of user-dirs.dirs; a missing
    // file leaves the text empty.
    if (config && config[0] == '/') userDirs = readText(std::string(config) + "/user-dirs.dirs");
    else if (home && home[0] == '/') userDirs = readText(std::string(home) + "/.config/user-dirs.dirs");
    for (const std::string& c : pictureFolderCandidates(std::getenv("XDG_PICTURES_DIR"), userDirs, home))
        if (isFolder(c)) return c;
    std::string folder = userDataFolder();
    // With make false the data folder is returned even when it does not exist yet.
    if (!make && !folder.empty()) return folder;
    std::error_code ec;
    // The comma expression tries to create the folder, ignores the error code, and then checks
    // that a folder really stands there.
    if (folder.empty() || (fs::create_directories(folder, ec), !isFolder(folder))) {
        error = "no pictures folder and no data folder to save it in" +
                (folder.empty() ? std::string() : " ('" + folder + "' cannot be made)");
        return "";
    }
    return folder;
}

std::string saveScreenshot(const std::vector<uint32_t>& picture, std::string& error) {
    const std::string folder = screenshotFolder(error);
    if (folder.empty()) return "";
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be listed leaves names empty, so numbering restarts at 0001; the loop
    // below still steps past files that exist.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
    std::string path = folder + "/" + nextScreenshotName(names);
    // Another program may have taken the name meanwhile: never overwrite.
    while (fs::exists(path, ec)) {
        names.push_back(fs::path(path).filename());
        path = folder + "/" + nextScreenshotName(names);
    }
    // Only a picture of exactly the canvas size is saved; a wrong size is reported as the same
    // write error.
    if (picture.size() != static_cast<size_t>(Canvas::kWidth) * Canvas::kHeight ||
        !savePixelsPng(path, picture.data(), Canvas::kWidth, Canvas::kHeight)) {
        error = "cannot write '" + path + "'";
        return "";
    }
    return path;
}

std::vector<std::string> padMappingFiles(const std::string& programDir, const std::string& dataDir) {
    std::vector<std::string> out;
    // An empty folder adds no entry, so the list holds zero, one or two paths.
    if (!programDir.empty()) out.push_back(normalFolder(programDir) + "/gamecontrollerdb.txt");
    if (!dataDir.empty()) out.push_back(normalFolder(dataDir) + "/gamecontrollerdb.txt");
    return out;
}
