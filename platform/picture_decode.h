// PNG pictures decoded in memory, without a window library: the same pixels
// on the desktop and in the browser.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Decodes a PNG file's bytes to 0xAARRGGBB pixels, row by row (alpha 255 for
// a picture without transparency). False, with `error` saying what is
// wrong, for a file that is not a whole, readable PNG picture: a chunk that
// fails its checksum, a file cut short, a damaged image stream. A chunk of
// extra information that fails its checksum is left out instead.
bool decodePng(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height, std::vector<uint32_t>& argb,
               std::string& error);

// The size a PNG file's header claims; false when the bytes do not start
// like a PNG file.
bool pngHeaderSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height);
