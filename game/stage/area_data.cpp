// The stage areas built into the program, as text (see game/stage/areas/areas.inc).
#include "game/stage/area_text.h"

namespace {
const char* const kAreaTexts[] = {
#include "game/stage/areas/areas.inc"
};
}  // namespace

const std::vector<std::string_view>& stageAreaTexts() {
    static const std::vector<std::string_view> texts(std::begin(kAreaTexts), std::end(kAreaTexts));
    return texts;
}

std::string stageAreaTextName(size_t index) { return "areas.inc, text " + std::to_string(index + 1); }
