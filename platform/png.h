// A small PNG writer for pictures of any size (uncompressed deflate blocks).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Encodes width x height 0xRRGGBB pixels, row by row, as an RGB PNG file.
std::vector<uint8_t> encodePng(const std::vector<uint32_t>& pixels, int32_t width, int32_t height);
// Writes it to path; false if the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width, int32_t height);
