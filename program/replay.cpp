#include "program/replay.h"

#include "platform/text_fields.h"
#include "program/area_skip.h"

namespace {

struct KeyName {
    const char* name;
    int32_t scanCode;
};

constexpr KeyName kKeyNames[] = {
    {"left", kKeyLeft}, {"right", kKeyRight}, {"up", kKeyUp}, {"down", kKeyDown},
    {"z", kKeyZ},       {"enter", kKeyEnter}, {"space", kKeySpace}, {"o", kKeyO},
    {"f1", kKeyF1},     {"escape", kKeyEscape}, {"0", kKey0},     {"1", 2},
    {"2", 3},           {"3", 4},             {"4", 5},           {"5", 6},
    {"6", 7},           {"7", 8},             {"8", 9},           {"9", 10},
    {"skip", kKeySkipArea},   // the area skipped (an assist), not a key of the keyboard
};

}  // namespace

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

bool parseReplay(const std::string& text, const std::string& fileName, Replay& out, std::string& error) {
    out = Replay{};
    TextLines lines(text);
    std::string_view line;
    int32_t lineNo = 0;
    bool sawHeader = false;
    auto fail = [&](const std::string& what) {
        error = placeLine(fileName, lineNo, what);
        return false;
    };
    while (lines.next(line)) {
        lineNo = lines.number();
        if (line.substr(0, 7) == "#expect") {
            std::vector<std::string> w = wordsOf(line.substr(7));
            if (w.size() < 2) return fail("an expectation needs a frame and key=value pairs");
            int64_t frame = 0;
            if (w[0] != "end" && (!parseInt64(w[0], frame) || frame < 1))
                return fail("bad expectation frame '" + w[0] + "' (a frame number or 'end')");
            for (size_t i = 1; i < w.size(); ++i) {
                size_t eq = w[i].find('=');
                if (eq == std::string::npos || eq == 0) return fail("bad expectation '" + w[i] + "' (key=value)");
                out.expects.push_back({static_cast<int32_t>(frame), lineNo, w[i].substr(0, eq), w[i].substr(eq + 1)});
            }
            continue;
        }
        if (!line.empty() && line[0] == '#') continue;
        std::vector<std::string> w = wordsOf(line);
        if (w.empty()) continue;
        if (!sawHeader) {
            if (w.size() != 2 || w[0] != "pelkin-replay") return fail("the first line must be 'pelkin-replay 1'");
            if (w[1] != "1") return fail("unsupported replay version '" + w[1] + "'");
            sawHeader = true;
            continue;
        }
        if (w[0] == "seed") {
            int64_t seed = 0;
            if (w.size() != 2 || !parseInt64(w[1], seed) || seed < 0) return fail("the seed must be one number >= 0");
            if (out.hasSeed) return fail("a second seed line");
            out.hasSeed = true;
            out.seed = static_cast<uint64_t>(seed);
            continue;
        }
        if (w.size() != 2) return fail("expected '<frames> <keys>', for example '12 right+z'");
        int64_t frames = 0;
        if (!parseInt64(w[0], frames) || frames < 1 || frames > 100000000)
            return fail("bad frame count '" + w[0] + "' (a number from 1 up)");
        ReplayRun run;
        run.frames = static_cast<int32_t>(frames);
        if (w[1] != "-") {
            size_t start = 0;
            while (true) {
                size_t plus = w[1].find('+', start);
                std::string name = w[1].substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                int32_t code = keyNameToScanCode(name);
                if (code < 0) return fail("unknown key '" + name + "'");
                run.keys.down[code] = 1;
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        out.runs.push_back(run);
    }
    if (!sawHeader) {
        lineNo = 1;
        return fail("the first line must be 'pelkin-replay 1'");
    }
    return true;
}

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
    std::string out = "pelkin-replay 1\n";
    if (replay.hasSeed) out += "seed " + std::to_string(replay.seed) + "\n";
    out += "# frames  keys held during them: names joined by '+', or '-' for none\n";
    for (const ReplayRun& r : replay.runs) out += std::to_string(r.frames) + " " + keysToText(r.keys) + "\n";
    return out;
}

// Numeric keypad arrows and the pad are recorded as the arrow keys.
KeySet recordableKeys(const KeySet& live) {
    KeySet out;
    for (const KeyName& k : kKeyNames) out.down[k.scanCode] = live.down[k.scanCode];
    if (live.down[kKeyPad8]) out.down[kKeyUp] = 1;
    if (live.down[kKeyPad4]) out.down[kKeyLeft] = 1;
    if (live.down[kKeyPad6]) out.down[kKeyRight] = 1;
    if (live.down[kKeyPad2]) out.down[kKeyDown] = 1;
    return out;
}
