#include "save/storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

std::string tidy(const std::string& path) {
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string errnoText(int e) { return std::strerror(e); }

// Makes the folder and any missing folder above it, each private to the
// player as the XDG rules ask.
bool makeFolders(const std::string& folder, std::string& error) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = "'" + folder + "' is not a folder";
        return false;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
        error = "cannot reach '" + folder + "' (" + errnoText(errno) + ")";
        return false;
    }
    const std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent, error)) return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make the folder '" + folder + "' (" + errnoText(errno) + ")";
        return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A line for the player: no control characters (names taken from a damaged
// file may hold anything) and not endless.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
        if (out.size() >= 400) {
            out += "...";
            break;
        }
    }
    return out;
}

// Where a chain of symbolic links starting at `path` ends: the path itself
// when it is no link, the name the last link gives when that is missing. A
// relative link is read from the folder it sits in.
bool followLinks(const std::string& path, std::string& out, std::string& error) {
    std::string at = path;
    for (int32_t hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = at;
            return true;
        }
        std::string target(4096, '\0');
        const ssize_t n = readlink(at.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) {
            error = "cannot follow the link '" + at + "' (" + (n < 0 ? errnoText(errno) : "too long") + ")";
            return false;
        }
        target.resize(static_cast<size_t>(n));
        at = target.empty() || target[0] == '/' ? target : folderOf(at) + "/" + target;
    }
    error = "cannot follow the link '" + path + "' (" + errnoText(ELOOP) + ")";
    return false;
}

std::string tooLargeText() { return "larger than " + std::to_string(kMaxSaveFileBytes / 1024 / 1024) + " MiB"; }

bool isTempNameOf(const std::string& entry, const std::string& name) {
    const std::string prefix = name + ".tmp-";
    return entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/') return tidy(std::string(xdgConfigHome) + "/pelkin2/settings.ini");
    if (home && home[0] == '/') return tidy(std::string(home) + "/.config/pelkin2/settings.ini");
    return "";
}

std::string settingsFilePath() { return settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

std::string recordFilePath(const char* xdgDataHome, const char* home) {
    const std::string folder = userDataFolder(xdgDataHome, home);
    return folder.empty() ? "" : folder + "/record";
}

std::string recordFilePath() { return recordFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::string fileKindOf(unsigned mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

bool writeFileAtomically(const std::string& givenPath, const std::string& text, std::string& error) {
    // A settings file kept elsewhere and linked here (as some players keep
    // their dotfiles) stays a link: the file it points to is replaced, by a
    // new file written beside it.
    std::string path;
    if (!followLinks(givenPath, path, error)) return false;
    // The new file keeps the old one's permissions; a pipe, a device or a
    // folder in its place is the player's and is never replaced.
    mode_t mode = 0644;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = "'" + path + "' is " + fileKindOf(st.st_mode) + ", not a file; not writing over it";
            return false;
        }
        mode = st.st_mode & 0777;
    }
    const std::string folder = folderOf(path);
    if (!makeFolders(folder, error)) return false;

    std::string temp = path + ".tmp-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write in '" + folder + "' (" + errnoText(errno) + ")";
        return false;
    }
    auto fail = [&](const std::string& what) {
        const int e = errno;
        close(fd);
        unlink(temp.c_str());
        error = what + " (" + errnoText(e) + ")";
        return false;
    };
    if (fchmod(fd, mode) != 0) return fail("cannot set the mode of '" + temp + "'");
    if (!writeAll(fd, text)) return fail("cannot write '" + temp + "'");
    if (fsync(fd) != 0) return fail("cannot flush '" + temp + "' to the disk");
    if (close(fd) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        error = "cannot write '" + temp + "' (" + errnoText(e) + ")";
        return false;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        error = "cannot replace '" + path + "' (" + errnoText(e) + ")";
        return false;
    }
    // The rename itself is made lasting by flushing the folder. The new file
    // is in place whatever this says, so its failure (some file systems
    // cannot flush a folder) is no failure of the write.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

ReadStatus readSaveFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    // Looked at before it is opened: opening a named pipe waits for a writer,
    // for ever, and a device may do anything.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // A folder above that is a file: there is no file, and the first
        // save will say why it cannot make one.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::kMissing;
        error = errnoText(errno);
        return ReadStatus::kFailed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fileKindOf(st.st_mode) + ", not a file";
        return ReadStatus::kNotAFile;
    }
    if (st.st_size > kMaxSaveFileBytes) {
        error = tooLargeText();
        return ReadStatus::kTooLarge;
    }
    // Without waiting, should something else have taken its place since.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::kMissing;
        error = errnoText(errno);
        return ReadStatus::kFailed;
    }
    if (fstat(fd, &st) != 0) {
        error = errnoText(errno);
        close(fd);
        return ReadStatus::kFailed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fileKindOf(st.st_mode) + ", not a file";
        close(fd);
        return ReadStatus::kNotAFile;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText(errno);
            close(fd);
            text.clear();
            return ReadStatus::kFailed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (static_cast<int64_t>(text.size()) > kMaxSaveFileBytes) {
            close(fd);
            text.clear();
            error = tooLargeText();
            return ReadStatus::kTooLarge;
        }
    }
    close(fd);
    return ReadStatus::kRead;
}

std::string binaryProblem(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c != 0x7f)) continue;
        char what[64];
        std::snprintf(what, sizeof what, "binary data: byte 0x%02x at offset %zu", c, i);
        return what;
    }
    return "";
}

bool keepDamagedFile(const std::string& path, std::string& keptAs, std::string& error) {
    for (int32_t n = 0; n < 1000; ++n) {
        const std::string name = n == 0 ? path + ".bad" : path + ".bad." + std::to_string(n);
        // A hard link never replaces an existing name, even if another copy
        // of the game keeps a damaged file at the same moment.
        if (link(path.c_str(), name.c_str()) == 0) {
            unlink(path.c_str());
            keptAs = name;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK) {
            // A file system without hard links: look, then rename.
            struct stat st;
            if (lstat(name.c_str(), &st) == 0) continue;
            if (rename(path.c_str(), name.c_str()) == 0) {
                keptAs = name;
                return true;
            }
        }
        error = "cannot rename it to '" + name + "' (" + errnoText(errno) + ")";
        return false;
    }
    error = "a thousand damaged copies are kept already";
    return false;
}

bool keepOldFile(const std::string& path, const std::string& date, std::string& keptAs, std::string& error) {
    keptAs.clear();
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = "cannot reach '" + path + "' (" + errnoText(errno) + ")";
        return false;
    }
    for (int32_t n = 1; n < 1000; ++n) {
        const std::string name = path + "." + date + (n == 1 ? "" : "-" + std::to_string(n)) + ".old";
        // A second name for the same file: the saves write a new file and
        // rename it over the first name, so this one keeps the old record.
        // A hard link never replaces a name another copy of the game made.
        // A record that is a link is kept by the file it points to, which is
        // what the next write replaces.
        if (linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            keptAs = name;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV) {
            error = "cannot keep it as '" + name + "' (" + errnoText(errno) + ")";
            return false;
        }
        // A file system without hard links: a whole copy, written safely.
        if (lstat(name.c_str(), &st) == 0) continue;
        std::string text;
        if (readSaveFile(path, text, error) != ReadStatus::kRead) {
            error = "cannot read '" + path + "'" + (error.empty() ? "" : " (" + error + ")");
            return false;
        }
        if (!writeFileAtomically(name, text, error)) return false;
        keptAs = name;
        return true;
    }
    error = "a thousand old copies of this date are kept already";
    return false;
}

int32_t removeStaleTempFiles(const std::string& givenPath, int64_t olderThanSeconds) {
    // The writes of a file that is a link are made beside the file it ends at.
    std::string path, error;
    if (!followLinks(givenPath, path, error)) return 0;
    const std::string folder = folderOf(path), name = nameOf(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    const time_t now = std::time(nullptr);
    int32_t removed = 0;
    while (const dirent* e = readdir(dir)) {
        if (!isTempNameOf(e->d_name, name)) continue;
        const std::string full = folder + "/" + e->d_name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < olderThanSeconds) continue;
        if (unlink(full.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

std::string SaveFile::load(const std::function<bool(const std::string& text, std::string& error)>& parse) {
    if (path.empty()) {
        canSave = false;
        return "no folder for the " + what + " file (neither the XDG folder variable nor HOME is set); "
               "playing on without saving it";
    }
    removeStaleTempFiles(path, 60);
    std::string text, error;
    std::string problem;
    switch (readSaveFile(path, text, error)) {
    case ReadStatus::kMissing:
        return "";
    case ReadStatus::kFailed:
    case ReadStatus::kNotAFile:
        // The player's, whatever it is: neither moved aside nor written over.
        canSave = false;
        return oneLine("cannot read the " + what + " file '" + path + "' (" + error +
                       "); starting from the defaults and saving nothing over it");
    case ReadStatus::kTooLarge:
        problem = error;
        break;
    case ReadStatus::kRead:
        problem = binaryProblem(text);
        if (problem.empty() && !parse(text, error)) problem = error.empty() ? "cannot be read" : error;
        break;
    }
    if (problem.empty()) return "";
    std::string keptAs;
    if (!keepDamagedFile(path, keptAs, error)) {
        canSave = false;
        return oneLine("the " + what + " file '" + path + "' is damaged (" + problem +
                       ") and cannot be kept aside: " + error + "; starting from the defaults and saving nothing "
                       "over it");
    }
    return oneLine("the " + what + " file '" + path + "' is damaged (" + problem + "); kept it as '" + keptAs +
                   "' and starting from the defaults");
}

bool SaveFile::save(const std::string& text, std::string& notice) {
    notice.clear();
    if (!canSave || path.empty()) return false;
    std::string error;
    if (writeFileAtomically(path, text, error)) return true;
    canSave = false;
    notice = oneLine("cannot save the " + what + ": " + error + "; playing on without saving it");
    return false;
}
