// The hint window's text table.
#pragma once
#include <cstdint>

constexpr int32_t kHintLines = 7;

// Line 0..6 of hint `id` as code page 932 bytes; "" for an empty line or an
// unknown id.
const char* hintLine(int32_t id, int32_t line);
