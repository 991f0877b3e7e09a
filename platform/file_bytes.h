// A whole file read into memory (pictures and sounds are decoded from there).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// False, with `error` saying why, when the file cannot be read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error);
