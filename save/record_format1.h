// The record's first file format (a line per part), read and never written.
#pragma once
#include <string>

#include "save/record.h"

// True when the text's first line says "pelkin2-record 1".
bool isRecordFormat1(const std::string& text);
// Reads such a text; false with `error` as "FILE:LINE: what", `out` unchanged.
bool parseRecordFormat1(const std::string& text, const std::string& fileName, Record& out, std::string& error);
