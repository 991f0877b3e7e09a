// The hint window's text table.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t kHintLines = 7;

// Line 0..6 of hint `id` as code page 932 bytes; "" for an empty line or an
// unknown id.
std::string hintLine(int32_t id, int32_t line);
// The whole English text of hint `id`, its lines joined by line breaks ("" for
// an unknown id): the text its translation is looked up by.
const char* hintText(int32_t id);
// Line n (from 0) of a text of lines joined by line breaks; "" past its end.
std::string lineOf(const std::string& text, int32_t line);
