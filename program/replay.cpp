/*
 * Reads and writes the replay text: a "pelkin-replay 1" header, an optional seed, an optional
 * "#area" line, "#expect" lines and "<frames> <keys>" runs. Keys are bits by their place in
 * kKeyNames, and ReplayKeys, the parser, keysToText and recordableKeys all follow that table.
 * ReplayReader takes one line at a time; parseReplay feeds it a whole text, and readReplayFile
 * feeds it from a file in chunks, keeping to the file and line size limits.
 */
#include "program/replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/file_bytes.h"
#include "platform/text_fields.h"
#include "program/area_skip.h"

namespace {

struct KeyName {
    const char* name;
    int32_t scanCode;
};

// The place of each name is its bit in ReplayKeys; the 21 names fit in the 32 bits, and keysToText
// writes them in this order.
constexpr KeyName kKeyNames[] = {
    {"left", kKeyLeft}, {"right", kKeyRight}, {"up", kKeyUp}, {"down", kKeyDown},
    {"z", kKeyZ},       {"enter", kKeyEnter}, {"space", kKeySpace}, {"o", kKeyO},
    {"f1", kKeyF1},     {"escape", kKeyEscape}, {"0", kKey0},     {"1", 2},
    {"2", 3},           {"3", 4},             {"4", 5},           {"5", 6},
    {"6", 7},           {"7", 8},             {"8", 9},           {"9", 10},
    {"skip", kKeySkipArea},   // the area skipped (an assist), not a key of the keyboard
};

}  // namespace

// The whole int64 range is accepted.
bool parseInt64(const std::string& s, int64_t& out) { return parseInteger(s, INT64_MIN, INT64_MAX, out); }

namespace {

std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> out;
    for (std::string_view w : splitWords(line)) out.emplace_back(w);
    return out;
}

}  // namespace

int32_t keyNameToScanCode(const std::string& name) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.scanCode;
    return -1;
}

int64_t Replay::totalFrames() const {
    int64_t n = 0;
    for (const ReplayRun& r : runs) n += r.frames;
    return n;
}

ReplayKeys::ReplayKeys(const KeySet& keys) {
    // Keys not named in the table are dropped.
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (keys.down[kKeyNames[i].scanCode]) bits |= uint32_t{1} << i;
}

KeySet ReplayKeys::keySet() const {
    KeySet out;
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (bits & (uint32_t{1} << i)) out.down[kKeyNames[i].scanCode] = 1;
    return out;
}

// False for a scan code the table does not name.
bool ReplayKeys::holds(int32_t scanCode) const {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i].scanCode == scanCode) return (bits & (uint32_t{1} << i)) != 0;
    return false;
}

ReplayReader::ReplayReader(const std::string& fileName, Replay& out) : fileName_(fileName), out_(out) {
    // The target is emptied first, so nothing from an earlier parse is left in it.
    out_ = Replay{};
}

bool ReplayReader::fail(const std::string& what) {
    // The error names the file and the line being read.
    error_ = placeLine(fileName_, lineNo_, what);
    return false;
}

bool ReplayReader::line(std::string_view line) {
    ++lineNo_;
    // A carriage return is dropped so that files with Windows line ends parse the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Checked before the generic comment rule below. The form is "#expect <frame|end> key=value
    // ...": "end" leaves the frame at 0, the last frame run, and each pair becomes its own
    // expectation on the same frame and line.
    if (line.substr(0, 7) == "#expect") {
        std::vector<std::string> w = wordsOf(line.substr(7));
        if (w.size() < 2) return fail("an expectation needs a frame and key=value pairs");
        int64_t frame = 0;
        if (w[0] != "end" && (!parseInteger(w[0], 1, INT32_MAX, frame)))
            return fail("bad expectation frame '" + w[0] + "' (a frame number from 1 to " + std::to_string(INT32_MAX) +
                        ", or 'end')");
        for (size_t i = 1; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            // An empty key is refused; an empty value, as in "x=", is kept.
            if (eq == std::string::npos || eq == 0) return fail("bad expectation '" + w[i] + "' (key=value)");
            out_.expects.push_back({static_cast<int32_t>(frame), lineNo_, w[i].substr(0, eq), w[i].substr(eq + 1)});
        }
        return true;
    }
    if (line.substr(0, 6) == "#area ") {
        std::vector<std::string> w = wordsOf(line.substr(6));
        // Exactly a name and 16 lowercase hex digits; a second "#area" line is refused.
        if (w.size() != 2 || w[1].size() != 16 || w[1].find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail("'#area' needs the area file's name and its digest (16 hex digits)");
        if (!out_.areaName.empty()) return fail("a second '#area' line");
        out_.areaName = w[0], out_.areaHash = w[1], out_.areaLine = lineNo_;
        return true;
    }
    // Any other line starting with '#' is a comment, even before the header, and blank lines are
    // skipped, so the header is the first other line.
    if (!line.empty() && line[0] == '#') return true;
    const std::vector<std::string_view> w = splitWords(line);
    if (w.empty()) return true;
    // The header must come before the seed and any run.
    if (!sawHeader_) {
        if (w.size() != 2 || w[0] != "pelkin-replay") return fail("the first line must be 'pelkin-replay 1'");
        if (w[1] != "1") return fail("unsupported replay version '" + std::string(w[1]) + "'");
        sawHeader_ = true;
        return true;
    }
    // The seed may come anywhere after the header, but only once.
    if (w[0] == "seed") {
        int64_t seed = 0;
        if (w.size() != 2 || !parseInteger(w[1], 0, INT64_MAX, seed)) return fail("the seed must be one number >= 0");
        if (out_.hasSeed) return fail("a second seed line");
        out_.hasSeed = true;
        out_.seed = static_cast<uint64_t>(seed);
        return true;
    }
    // A run line: "-" for no keys, otherwise names joined by '+'. For "12 right+z" the run holds
    // 12 frames with bits 1<<1 and 1<<4; a name given twice sets the same bit.
    if (w.size() != 2) return fail("expected '<frames> <keys>', for example '12 right+z'");
    int64_t frames = 0;
    if (!parseInteger(w[0], 1, kMaxRunFrames, frames))
        return fail("bad frame count '" + std::string(w[0]) + "' (a number from 1 to " + std::to_string(kMaxRunFrames) +
                    ")");
    ReplayRun run;
    run.frames = static_cast<int32_t>(frames);
    if (w[1] != "-") {
        for (std::string_view name : splitList(w[1], '+')) {
            size_t i = 0;
            while (i < std::size(kKeyNames) && name != kKeyNames[i].name) ++i;
            if (i == std::size(kKeyNames)) return fail("unknown key '" + std::string(name) + "'");
            run.keys.bits |= uint32_t{1} << i;
        }
    }
    out_.runs.push_back(run);
    return true;
}

bool ReplayReader::finish() {
    if (sawHeader_) return true;
    lineNo_ = 1;
    return fail("the first line must be 'pelkin-replay 1'");
}

bool parseReplay(const std::string& text, const std::string& fileName, Replay& out, std::string& error) {
    ReplayReader reader(fileName, out);
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line))
        if (!reader.line(line)) {
            error = reader.error();
            return false;
        }
    if (!reader.finish()) {
        error = reader.error();
        return false;
    }
    return true;
}

bool readReplayFile(const std::string& path, Replay& out, std::string& error) {
    out = Replay{};
    std::string why;
    const int fd = openRegularFile(path, kReplayFileLimit, why);
    if (fd < 0) {
        error = "cannot read replay '" + path + "': " + why;
        return false;
    }
    ReplayReader reader(path, out);
    // The lines as they come: only the line being read is kept.
    std::string pending;
    char chunk[65536];
    int64_t total = 0;
    bool ok = true;
    // Chunks are read until the end of the file; a read cut short by a signal is tried again.
    while (ok) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read replay '" + path + "': " + std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        total += n;
        // A file that grows while it is read is cut off at the limit.
        if (total > kReplayFileLimit) {
            error = "cannot read replay '" + path + "': larger than " + sizeText(kReplayFileLimit);
            ok = false;
            break;
        }
        std::string_view rest(chunk, static_cast<size_t>(n));
        // Each piece up to a newline ends the line held in pending or is a whole line in itself;
        // the rest of the chunk after the last newline waits in pending.
        while (ok) {
            const size_t end = rest.find('\n');
            const std::string_view piece = rest.substr(0, end);
            // The limit is checked before the piece is added, on the line without its newline; a
            // kept '\r' counts.
            if (static_cast<int64_t>(pending.size() + piece.size()) > kReplayLineLimit) {
                // lines() + 1 is the number of the line being gathered.
                error = placeLine(path, reader.lines() + 1, "a line longer than " + sizeText(kReplayLineLimit));
                ok = false;
                break;
            }
            if (end == std::string_view::npos) {
                pending.append(piece);
                break;
            }
            // A line that lies wholly inside the chunk is parsed in place, with no copy.
            if (pending.empty()) {
                ok = reader.line(piece);
            } else {
                pending.append(piece);
                ok = reader.line(pending);
                pending.clear();
            }
            if (!ok) error = reader.error();
            // Only reached when a newline was found, so end + 1 stays within rest.
            rest.remove_prefix(end + 1);
        }
    }
    close(fd);
    if (!ok) return false;
    // The last line, with or without a line end after it.
    if (!reader.line(pending) || !reader.finish()) {
        error = reader.error();
        return false;
    }
    return true;
}

// The names follow the table's order, so a set held as z and right is written "right+z".
std::string keysToText(const KeySet& keys) {
    std::string out;
    for (const KeyName& k : kKeyNames) {
        if (!keys.down[k.scanCode]) continue;
        if (!out.empty()) out += '+';
        out += k.name;
    }
    return out.empty() ? "-" : out;
}

std::string formatReplay(const Replay& replay) {
    // Header, seed and area come first, then a comment line that the reader skips, then one line
    // per run.
    std::string out = "pelkin-replay 1\n";
    if (replay.hasSeed) out += "seed " + std::to_string(replay.seed) + "\n";
    if (!replay.areaName.empty()) out += "#area " + replay.areaName + " " + replay.areaHash + "\n";
    out += "# frames  keys held during them: names joined by '+', or '-' for none\n";
    for (const ReplayRun& r : replay.runs) out += std::to_string(r.frames) + " " + keysToText(r.keys.keySet()) + "\n";
    return out;
}

// Numeric keypad arrows and the pad are recorded as the arrow keys.
KeySet recordableKeys(const KeySet& live) {
    KeySet out;
    // Only named keys are copied; each numeric pad arrow is added onto its arrow key.
    for (const KeyName& k : kKeyNames) out.down[k.scanCode] = live.down[k.scanCode];
    if (live.down[kKeyPad8]) out.down[kKeyUp] = 1;
    if (live.down[kKeyPad4]) out.down[kKeyLeft] = 1;
    if (live.down[kKeyPad6]) out.down[kKeyRight] = 1;
    if (live.down[kKeyPad2]) out.down[kKeyDown] = 1;
    return out;
}
