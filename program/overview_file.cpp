/*
 * Builds one area alone in the given game, draws it whole into a pixel buffer whose width
 * drawAreaPixels reports, and writes the buffer as a PNG that is kOverviewHeight rows tall.
 */
#include "program/overview_file.h"

#include <vector>

#include "platform/png.h"
#include "render/overview.h"

bool writeAreaOverview(Game& g, Canvas& canvas, AreaKey key, const std::string& path, std::string& error) {
    buildAreaAlone(g, key);
    std::vector<uint32_t> picture;
    int32_t width = 0;
    if (!drawAreaPixels(g, canvas, true, picture, width, error)) return false;
    if (!writePng(path, picture, width, kOverviewHeight)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}
