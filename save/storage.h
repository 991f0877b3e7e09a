// Where the player's files live and how they are read and written: the
// settings in the config folder, the record in the data folder, each written
// whole into a temporary file beside it and renamed over the old one, so a
// kill or a power cut at any moment leaves the old file or the new one and
// never a mix. A file that cannot be read back is kept aside as NAME.bad
// (NAME.bad.1, NAME.bad.2, ... when that is taken) and the game starts from
// the defaults; a folder that cannot be written costs one line and the game
// plays on without saving.
//
// Every message here is one line without the program's "pelkin: " in front.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// $XDG_CONFIG_HOME/pelkin2/settings.ini, or ~/.config/pelkin2/settings.ini;
// "" when neither variable helps (a relative XDG value is ignored).
std::string settingsFilePath(const char* xdgConfigHome, const char* home);
std::string settingsFilePath();
// $XDG_DATA_HOME/pelkin2/record, or ~/.local/share/pelkin2/record; "" when
// neither variable helps.
std::string recordFilePath(const char* xdgDataHome, const char* home);
std::string recordFilePath();

// No file of the player's is ever this large; a larger one is damaged, and
// only this much of it is ever read.
constexpr int64_t kMaxSaveFileBytes = 1 << 20;

// Writes `text` as the whole new content of `path`: into a temporary file in
// the same folder (NAME.tmp-XXXXXX), flushed to the disk, renamed over the
// old file, and the folder flushed. The new file keeps the old one's
// permissions (0644 for a new file). Missing folders are made (mode 0700). A
// path that is a symbolic link (or a chain of them) writes the file it ends
// at, the same way: the temporary file beside that file, renamed over it, the
// link left as it is. Anything but a plain file at the path (a named pipe, a
// device, a folder) is never written over. On failure the old file is
// untouched, the temporary file removed, and `error` says why.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

enum class ReadStatus { kRead, kMissing, kTooLarge, kNotAFile, kFailed };
// Reads the whole file into `text` when it is a plain file (or a link to one)
// of at most kMaxSaveFileBytes; anything else is not opened for reading
// (a named pipe would wait for a writer for ever). For every status but
// kRead and kMissing, `error` says why in a few words ("larger than 1 MiB",
// "a named pipe, not a file", "Permission denied").
ReadStatus readSaveFile(const std::string& path, std::string& text, std::string& error);

// What kind of thing the mode of a path that is no plain file shows: "a
// named pipe", "a folder", "a device", "a socket".
std::string fileKindOf(unsigned mode);

// Empty when `text` could be a text file; else what gives it away ("a zero
// byte at byte 17"). Tabs, line ends and bytes from 0x80 up are text.
std::string binaryProblem(const std::string& text);

// Moves a damaged file to the first free name of NAME.bad, NAME.bad.1, ...
// never replacing an earlier one. Returns false with `error` set when it
// cannot.
bool keepDamagedFile(const std::string& path, std::string& keptAs, std::string& error);

// Keeps the file as it is now under the first free name of NAME.DATE.old,
// NAME.DATE-2.old, ... beside it (`date` as "2026-12-16"), never replacing
// one: for a player who starts a new record and may want the old one back.
// The file itself stays; the next whole write replaces it and leaves the
// kept one alone. True with `keptAs` empty when there is no file to keep.
bool keepOldFile(const std::string& path, const std::string& date, std::string& keptAs, std::string& error);

// Removes the temporary files of writes to `path` that were cut short (by a
// kill or a power cut) and are older than `olderThanSeconds`; a younger one
// may be another copy of the game writing right now. Returns how many.
int32_t removeStaleTempFiles(const std::string& path, int64_t olderThanSeconds);

// One of the player's files, as the game keeps it during a session.
struct SaveFile {
    std::string path;    // "" when there is no folder for it
    std::string what;    // how messages name it: "settings", "record"
    bool canSave = true; // false once saving has failed or must not happen

    // Reads the file and gives its text to `parse`, which fills the game's
    // struct or returns false with a one-line reason. Returns the line to
    // show the player, "" when all went well (a missing file is not a
    // problem). On any problem the caller starts from the defaults:
    //   - no folder, or the file cannot be read (a folder, a named pipe or a
    //     device in its place, no permission): saving is turned off for the
    //     session, so nothing is written over it or moved aside;
    //   - the file is damaged (too large, binary, rejected by `parse`): it
    //     is kept aside as NAME.bad...; if even that fails, saving is off.
    std::string load(const std::function<bool(const std::string& text, std::string& error)>& parse);

    // Writes `text` atomically. The first failure sets `notice` to one line
    // and turns saving off for the rest of the session; after that (or when
    // saving is off) nothing is tried and `notice` stays empty.
    bool save(const std::string& text, std::string& notice);
};
