// Reading the game's text files: the helpers every reader shares (the area
// files, replays, the record, the settings) and the one form of their error
// lines, "FILE:LINE: what is wrong". They sit in the lowest layer so that
// game/, save/ and program/ may all use them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "FILE:LINE: what" (the line counted from 1).
std::string placeLine(std::string_view file, int32_t line, std::string_view what);

// The words of a line, split at blanks (spaces, tabs, a carriage return).
std::vector<std::string_view> splitWords(std::string_view line);
// `text` split at every `by`: "a,,b" gives "a", "", "b"; "" gives one "".
std::vector<std::string_view> splitList(std::string_view text, char by);

// A word as a message quotes it: in single quotes, cut after 40 characters.
std::string quoted(std::string_view s);
// ASCII letters made small.
std::string lower(std::string_view s);

// A whole decimal number with an optional leading minus, within low..high;
// at most 18 digits. False (and `out` untouched) for anything else.
bool parseInteger(std::string_view s, int64_t low, int64_t high, int64_t& out);
bool parseInt32(std::string_view s, int32_t& out);   // any int32 value

// The lines of a text one by one, numbered from 1, without their line end
// (a carriage return before it is dropped too). A text that ends with a line
// end has one more, empty, line: a message about the end of the text names it.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line);
    int32_t number() const { return number_; }   // of the line `next` gave last

private:
    std::string_view text_;
    size_t pos_ = 0;
    int32_t number_ = 0;
    bool done_ = false;
};
