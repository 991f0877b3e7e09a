// INI files (the settings, the record) read with libinih, every entry with
// the line it stands on, so that every message can say "FILE:LINE: what".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// libinih reads lines of at most 200 bytes; the game writes none longer than
// this, and a longer line is refused rather than cut in two.
constexpr size_t kMaxIniLine = 180;

struct IniEntry {
    std::string section;   // as written between the brackets
    std::string name;
    std::string value;
    int32_t line = 0;
};

// Every `name = value` of the text in order. Leading blanks are taken off
// each line first, so an indented line is an entry of its own and never the
// continuation of the one above. False with `error` as "FILE:LINE: what"
// for a line too long, or one that is neither "[section]" nor "name = value".
bool readIniEntries(std::string_view text, std::string_view fileName, std::vector<IniEntry>& out,
                    std::string& error);
