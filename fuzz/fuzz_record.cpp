// Fuzz target: the record reader (both of its file formats). Any text either
// reads, and then its record writes back to a file that reads to the very
// same record, or is refused with one line that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "save/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Record record;
    std::string error;
    if (!parseRecord(text, "fuzz.record", record, error)) {
        if (error.rfind("fuzz.record:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        if (!(record == Record{})) std::abort();   // a refused file changes nothing
        return 0;
    }
    const std::string written = formatRecord(record);
    Record again;
    if (!parseRecord(written, "again.record", again, error) || !(again == record)) std::abort();
    if (formatRecord(again) != written) std::abort();
    return 0;
}
