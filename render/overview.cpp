// Not built yet.
#include "render/overview.h"
bool writeStageOverview(Game&, int32_t, int32_t, int32_t, const std::string&, std::string& error) {
    error = "overview pictures are not available yet";
    return false;
}
