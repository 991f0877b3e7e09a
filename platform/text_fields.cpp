/*
 * Small text helpers shared by the file readers: splitting lines and lists into views, quoting and
 * lowering words for messages, range-checked integer parsing, and TextLines, which walks a text
 * line by line. Every string_view they return points into the caller's text, which must outlive
 * it.
 */
#include "platform/text_fields.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

std::string placeLine(std::string_view file, int32_t line, std::string_view what) {
    return std::string(file) + ":" + std::to_string(line) + ": " + std::string(what);
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    // Blanks are skipped before each word, so leading, trailing and repeated blanks give no empty
    // words, and an empty or all-blank line gives an empty vector.
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t e = i;
        while (e < line.size() && !isBlank(line[e])) ++e;
        if (e > i) out.push_back(line.substr(i, e - i));
        i = e;
    }
    return out;
}

std::vector<std::string_view> splitList(std::string_view text, char by) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Each separator adds the piece before it and the tail is added once no more is found, so n
    // separators always give n + 1 pieces.
    for (;;) {
        const size_t at = text.find(by, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string quoted(std::string_view s) {
    return "'" + (s.size() > 40 ? std::string(s.substr(0, 40)) + "..." : std::string(s)) + "'";
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool parseInteger(std::string_view s, int64_t low, int64_t high, int64_t& out) {
    const size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
    // This rejects an empty string and a bare '-'; with at most 18 digits v stays below 10^18, so
    // the loop cannot overflow int64. A leading '+' fails as a non-digit.
    if (s.size() == sign || s.size() - sign > 18) return false;
    int64_t v = 0;
    for (size_t i = sign; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (sign) v = -v;
    if (v < low || v > high) return false;
    out = v;
    return true;
}

bool parseInt32(std::string_view s, int32_t& out) {
    int64_t v = 0;
    if (!parseInteger(s, INT32_MIN, INT32_MAX, v)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool TextLines::next(std::string_view& line) {
    if (done_) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) {
        end = text_.size();
        done_ = true;   // the text's last line (empty after a final line end)
    }
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // After the last line pos_ may point one past the text, but done_ stops every further call
    // before it is used.
    pos_ = end + 1;
    ++number_;
    return true;
}
