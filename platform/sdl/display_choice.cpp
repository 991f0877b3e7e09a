/*
 * Decides the window's display questions from plain inputs without SDL or GL: a case-insensitive
 * substring test on a renderer name, a scan of a folder for a render node this user can both read
 * and write, and integer arithmetic for refreshes per frame.
 */
#include "platform/sdl/display_choice.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

bool isSoftwareGlRenderer(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

bool hasRenderNode(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        if (std::strncmp(e->d_name, "renderD", 7) != 0) continue;
        const std::string path = folder + "/" + e->d_name;
        if (access(path.c_str(), R_OK | W_OK) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

int32_t refreshesPerFrame(int32_t budgetMs, int32_t hz) {
    if (budgetMs <= 0 || hz <= 0 || hz > 1000) return 0;
    // n refreshes last n * 1000 / hz ms; the fewest n with that >= budget.
    const int64_t n = (int64_t{budgetMs} * hz + 999) / 1000;
    if (n < 1) return 0;
    // At most 5 % longer than the budget: n * 1000 / hz <= budget * 1.05.
    if (n * 1000 * 100 > int64_t{budgetMs} * hz * 105) return 0;
    return static_cast<int32_t>(n);
}
