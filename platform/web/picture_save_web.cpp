// The browser edition saves no screenshots to disk, but the canvas can
// still write a picture (a test's, into the page's memory files): as a PNG
// of stored blocks, with no compression library to carry along.
#include "platform/canvas.h"
#include "platform/png.h"

bool savePixelsPng(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    const std::vector<uint32_t> copy(pixels, pixels + static_cast<size_t>(width) * height);
    return writePng(path, copy, width, height);
}
