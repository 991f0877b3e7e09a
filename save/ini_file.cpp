/*
 * Reads INI text into entries that each carry the line they stand on. The whole text is first
 * scanned for overlong lines, and only then fed a line at a time to libinih through feedLine,
 * which strips leading blanks and stores the number of the line it hands over in the LineFeed.
 * collect reads that number when libinih reports an entry, so each entry gets the line just fed. A
 * longer line would otherwise reach libinih's buffer cut in two.
 */
#include "save/ini_file.h"

#include <ini.h>

#include <cstring>

#include "platform/text_fields.h"

namespace {

// The text handed to libinih a line at a time, counting the lines, so that
// the entry being handled stands on line `line`.
struct LineFeed {
    TextLines lines;
    std::string current;
    int32_t line = 0;
};

// Works as the fgets-like reader ini_parse_stream expects: it copies at most num - 1 bytes plus a
// terminating zero, and returns nullptr once the text is used up. The appended '\n' makes each
// line end as fgets would leave it.
char* feedLine(char* str, int num, void* stream) {
    LineFeed& f = *static_cast<LineFeed*>(stream);
    std::string_view line;
    if (!f.lines.next(line)) return nullptr;
    f.line = f.lines.number();
    const size_t start = line.find_first_not_of(" \t");
    f.current = start == std::string_view::npos ? std::string() : std::string(line.substr(start));
    f.current += '\n';
    const size_t n = std::min(f.current.size(), static_cast<size_t>(num > 0 ? num - 1 : 0));
    std::memcpy(str, f.current.data(), n);
    str[n] = '\0';
    return str;
}

struct Collected {
    LineFeed* feed;
    std::vector<IniEntry>* out;
};

int collect(void* user, const char* section, const char* name, const char* value) {
    Collected& c = *static_cast<Collected*>(user);
    // Returning 1 tells libinih the entry was accepted, so parsing goes on to the next line.
    c.out->push_back({section, name, value, c.feed->line});
    return 1;
}

}  // namespace

bool readIniEntries(std::string_view text, std::string_view fileName, std::vector<IniEntry>& out,
                    std::string& error) {
    out.clear();
    {
        TextLines lines(text);
        std::string_view line;
        while (lines.next(line))
            if (line.size() > kMaxIniLine) {
                error = placeLine(fileName, lines.number(), "the line is too long");
                return false;
            }
    }
    LineFeed feed{TextLines(text)};
    Collected got{&feed, &out};
    const int bad = ini_parse_stream(feedLine, &feed, collect, &got);
    if (bad != 0) {
        error = bad > 0 ? placeLine(fileName, bad, "neither '[section]' nor 'name = value'")
                        : placeLine(fileName, 1, "cannot be read");
        return false;
    }
    return true;
}
