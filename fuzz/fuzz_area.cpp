// Fuzz target: the area reader and writer. Any text either reads, and then is
// written back to a text that reads as the same area and is written again
// unchanged, and the area builds into a game without leaving its tables; or
// it fails with one line "fuzz.area:LINE:COLUMN: what is wrong".
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/stage/area_text.h"
#include "game/stage/world.h"

namespace {

bool isPlace(const std::string& error) {
    if (error.rfind("fuzz.area:", 0) != 0 || error.find('\n') != std::string::npos) return false;
    size_t at = 10, colons = 0;
    while (at < error.size() && colons < 2) {
        const char c = error[at++];
        if (c == ':') ++colons;
        else if (c < '0' || c > '9') return false;
    }
    return colons == 2 && at < error.size() && error[at] == ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AreaDefinition area;
    std::string error;
    if (!parseArea(text, "fuzz.area", area, error)) {
        if (!isPlace(error)) std::abort();
        return 0;
    }
    if (area.map.size() != static_cast<size_t>(kMapRows) * kMapColumns) std::abort();
    // Written back (numbers as the writer writes them): it reads as the same
    // area, and is written again the same.
    const std::string written = formatArea(area);
    AreaDefinition again;
    if (!parseArea(written, "again.area", again, error)) std::abort();
    if (again.map != area.map || again.rows.size() != area.rows.size() || again.columns != area.columns) std::abort();
    for (size_t i = 0; i < area.rows.size(); ++i)
        for (int a = 0; a < 5; ++a)
            if (again.rows[i].arg[a] != area.rows[i].arg[a]) std::abort();
    if (formatArea(again) != written) std::abort();
    // Built into a game: every write lands inside its table.
    static std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    *g = newGame(1);
    applyArea(*g, area);
    return 0;
}
