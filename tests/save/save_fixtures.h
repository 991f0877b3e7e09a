// Small fixtures for the tests of the player's files: a scratch folder
// (removed afterwards even when a test took its write permission away),
// whole-file reads and writes, and the names in a folder.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pipe_unblocker.h"

namespace savetest {

namespace fs = std::filesystem;

struct Scratch {
    fs::path path;
    Scratch() {
        char pattern[] = "/tmp/pelkin-save-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "";
    }
    ~Scratch() {
        if (path.empty()) return;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

inline std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeAll(const std::string& p, const std::string& bytes) {
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Takes the write permission of a folder away; false when that does not
// stop writes there (a test run as root).
inline bool makeReadOnly(const std::string& folder) {
    chmod(folder.c_str(), 0500);
    const std::string probe = folder + "/.probe";
    std::ofstream out(probe);
    if (!out) return true;
    out.close();
    unlink(probe.c_str());
    chmod(folder.c_str(), 0700);
    return false;
}

}  // namespace savetest
