// Fuzz target: the replay parser. Any text either parses, and then prints
// back to a replay that parses to the same runs, or fails with one line that
// names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "program/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string error;
    if (!parseReplay(text, "fuzz.replay", replay, error)) {
        if (error.rfind("fuzz.replay:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (replay.totalFrames() < 0) std::abort();
    Replay again;
    if (!parseReplay(formatReplay(replay), "again.replay", again, error)) std::abort();
    if (again.hasSeed != replay.hasSeed || again.seed != replay.seed || again.runs.size() != replay.runs.size())
        std::abort();
    for (size_t i = 0; i < replay.runs.size(); ++i)
        if (again.runs[i].frames != replay.runs[i].frames || !(again.runs[i].keys == replay.runs[i].keys))
            std::abort();
    return 0;
}
