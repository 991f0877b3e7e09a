// The shipped areas built into the program: a copy of assets/areas/*.area
// made at build time (tools/embed_areas.cmake), in the order of play.
#include "game/stage/area_text.h"

namespace {
struct BuiltInArea {
    const char* file;
    const char* text;
};
const BuiltInArea kBuiltInAreas[] = {
#include "shipped_areas.inc"
};
}  // namespace

const std::vector<std::string_view>& stageAreaTexts() {
    static const std::vector<std::string_view> texts = [] {
        std::vector<std::string_view> out;
        for (const BuiltInArea& a : kBuiltInAreas) out.emplace_back(a.text);
        return out;
    }();
    return texts;
}

std::string stageAreaFileName(size_t index) {
    return index < std::size(kBuiltInAreas) ? kBuiltInAreas[index].file : "";
}

std::string stageAreaTextName(size_t index) { return stageAreaFileName(index) + " (built in)"; }
