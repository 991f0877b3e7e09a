// A whole file read into memory (pictures and sounds are decoded from there).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Opens `path` for reading when it is a regular file of at most `limit`
// bytes: never waits on a pipe or a device and never reads a folder. -1,
// with `error` saying why ("a folder", "not a regular file", "larger than
// 64 MiB", the system's reason), otherwise.
int openRegularFile(const std::string& path, int64_t limit, std::string& error);
// The largest file read whole (the biggest picture or sound is a few
// megabytes).
constexpr int64_t kFileBytesLimit = int64_t{64} << 20;
// The size as a message says it: "64 MiB", "512 KiB", "100 bytes".
std::string sizeText(int64_t bytes);

// False, with `error` saying why, when the file cannot be read (not a
// regular file, or larger than kFileBytesLimit).
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error);
