// Area files on disk: reading the shipped set, a player's chain of areas, and
// watching them for a new save.
#include "program/area_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths.h"

namespace {

// 64-bit FNV-1a over the texts.
uint64_t digest(uint64_t h, const std::string& text) {
    // Each byte is XORed in and then multiplied by the FNV prime. Because the hash runs byte by
    // byte, folding in text A and then text B gives the same digest as hashing A followed by B.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// Keeps the trailing slash, so that folderOf(at) + next joins directly: "maps/a.area" gives
// "maps/". A bare name gives "", so its next file is looked up relative to the working folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// "maps/a.area" gives "a.area"; a path without a slash comes back whole.
std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A folder is reported on its own, before the stream is opened, with the same "FILE:1:1:" form as
// every other error here.
bool readAreaFile(const std::string& path, AreaDefinition& out, std::string& error, std::string* textOut) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ":1:1: a folder, not an area file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ":1:1: cannot be read (no such file, or not allowed)";
        return false;
    }
    // Read one byte past the bound: a longer file is refused, never read whole.
    std::string text(static_cast<size_t>(kAreaFileMaxBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount is the number of bytes actually read, so a short file leaves exactly its own bytes in
    // text.
    text.resize(static_cast<size_t>(in.gcount()));
    if (!parseArea(text, path, out, error)) return false;
    // text is handed over only once parseArea has accepted it; on any failure *textOut is left as
    // it was.
    if (textOut) *textOut = std::move(text);
    return true;
}

// Each built-in text, in order, is replaced by its file when that file exists and reads. A file
// that exists but fails falls back to the built-in text and adds a problem line. A missing file
// falls back silently.
AreaSet loadShippedAreas(const std::string& folder, std::vector<std::string>& problems, int32_t* fromFiles) {
    const std::vector<std::string_view>& texts = stageAreaTexts();
    std::vector<AreaDefinition> definitions;
    std::vector<std::string> files;
    int32_t read = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string path = folder + "/" + stageAreaFileName(i);
        AreaDefinition d;
        std::string error;
        std::error_code ec;
        // Passing an error_code means a failed check counts as "not there" and never throws.
        if (std::filesystem::exists(path, ec)) {
            if (readAreaFile(path, d, error)) {
                definitions.push_back(std::move(d));
                files.push_back(path);
                ++read;
                continue;
            }
            problems.push_back(error + " (playing the copy built into the program)");
        }
        // For a built-in text, files records the text's own name in place of a path.
        if (parseArea(texts[i], stageAreaTextName(i), d, error)) {
            definitions.push_back(std::move(d));
            files.push_back(stageAreaTextName(i));
        }
    }
    if (fromFiles) *fromFiles = read;
    return makeAreaSet(std::move(definitions), std::move(files));
}

bool loadAreaChain(const std::string& path, AreaChain& out, std::string& error) {
    out = AreaChain{};
    std::vector<AreaDefinition> definitions;
    std::string at = path;
    // The 64-bit FNV-1a offset basis; each file's text is folded in, in chain order.
    uint64_t hash = 14695981039346656037ULL;
    while (true) {
        AreaDefinition d;
        std::string text;
        if (!readAreaFile(at, d, error, &text)) return false;
        hash = digest(hash, text);
        // This applies only to the second and later files. The first keeps the world and level its
        // own key gives.
        if (!definitions.empty()) {
            const AreaDefinition& before = definitions.back();
            if (d.areas.front() != 0) {
                error = at + ":1:1: an area played after another must be area 0 of its key (it follows " +
                        nameOf(out.paths.back()) + ")";
                return false;
            }
            // Each following file is placed on the next level of the same world: a first file at
            // 2-1 makes the next 2-2, then 2-3.
            d.world = before.world;
            d.level = before.level + 1;
        }
        out.paths.push_back(at);
        // next is copied before d is moved into definitions.
        const std::string next = d.next;
        definitions.push_back(std::move(d));
        if (next.empty()) break;
        // next is resolved against the current file's folder: "a/x.area" naming "y.area" leads to
        // "a/y.area".
        const std::string nextPath = folderOf(at) + next;
        // Paths are compared as written, so a loop is caught only when it names the same path
        // string again.
        if (std::find(out.paths.begin(), out.paths.end(), nextPath) != out.paths.end()) {
            error = at + ":1:1: '#! next " + next + "' comes back to an area already played";
            return false;
        }
        // This runs after the current file is pushed, so the 64th file may still end the chain. A
        // 64th file with a next of its own is refused.
        if (static_cast<int32_t>(out.paths.size()) >= kAreaChainMost) {
            error = at + ":1:1: more than " + std::to_string(kAreaChainMost) + " areas follow each other";
            return false;
        }
        at = nextPath;
    }
    // A copy is made because out.paths must stay filled after the set takes its files.
    std::vector<std::string> files = out.paths;
    out.set = makeAreaSet(std::move(definitions), std::move(files));
    out.name = nameOf(path);
    out.hash = hash;
    return true;
}

// Zero-padded, lowercase, 16 digits; the buffer has room for the terminator as well.
std::string areaHashText(uint64_t hash) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

AreaWatch::Stamp AreaWatch::stampOf(const std::string& path) {
    Stamp s;
    s.path = path;
    struct stat st;
    // A file that cannot be stat'ed keeps when and size at -1. A file that appears or disappears
    // between looks therefore differs from its old stamp.
    if (stat(path.c_str(), &st) == 0) {
        // The modification time in nanoseconds, so two saves within one second still differ.
        s.when = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        s.size = static_cast<int64_t>(st.st_size);
    }
    return s;
}

void AreaWatch::watch(const std::vector<std::string>& paths) {
    stamps_.clear();
    for (const std::string& p : paths) stamps_.push_back(stampOf(p));
}

// Every stamp is refreshed even after a change is found, so one save reports true only once.
bool AreaWatch::changed() {
    bool any = false;
    for (Stamp& s : stamps_) {
        const Stamp now = stampOf(s.path);
        if (now.when != s.when || now.size != s.size) any = true;
        s = now;
    }
    return any;
}

std::string userAreaFolder() {
    const std::string data = userDataFolder();
    return data.empty() ? "" : data + "/areas";
}

std::vector<UserAreaEntry> listUserAreas(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code form ends the loop quietly on an unreadable or missing folder, which gives an
    // empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A name must be longer than ".area" and end in it; ".area" alone and non-regular entries
        // are skipped.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".area") == 0 && it->is_regular_file(ec))
            names.push_back(name);
    }
    // Names are sorted and cut to kUserAreasMost before any file is read, so only the first 500
    // names by sort order are read.
    std::sort(names.begin(), names.end());
    if (names.size() > kUserAreasMost) names.resize(kUserAreasMost);
    std::vector<UserAreaEntry> out;
    for (const std::string& name : names) {
        UserAreaEntry e;
        e.file = name;
        AreaDefinition d;
        // A failed read leaves name, author and columns empty or zero, and its message in e.error.
        if (readAreaFile(folder + "/" + name, d, e.error)) {
            e.name = d.name, e.author = d.author, e.columns = d.columns;
        }
        // This covers both a file that failed and one without a "#! name": "cave.area" becomes
        // "cave".
        if (e.name.empty()) e.name = name.substr(0, name.size() - 5);
        out.push_back(std::move(e));
    }
    return out;
}
