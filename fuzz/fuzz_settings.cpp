// Fuzz target: the settings reader. Any text either reads, and then its
// settings write back to a file that reads to the very same settings, or is
// refused with one line that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "save/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings settings = defaultSettings();
    const Settings before = settings;
    std::string error;
    if (!parseSettings(text, "fuzz.ini", settings, error)) {
        if (error.rfind("fuzz.ini:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        if (!(settings == before)) std::abort();   // a refused file changes nothing
        return 0;
    }
    const std::string written = formatSettings(settings);
    Settings again;
    if (!parseSettings(written, "again.ini", again, error) || !(again == settings)) std::abort();
    if (formatSettings(again) != written) std::abort();
    return 0;
}
