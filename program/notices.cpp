#include "program/notices.h"

#include "program/say.h"

void Notices::add(const std::string& line) {
    if (line.empty()) return;
    say(line);
    if (!shown_) return;
    lines_.push_back({line, -1});
    if (lines_.size() > kMostShown) lines_.erase(lines_.begin());
}

std::vector<std::string> Notices::current(int32_t nowMs) {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines_.size();) {
        Line& l = lines_[i];
        // A line given before the window showed anything starts its time
        // when it is first drawn.
        if (l.from < 0) l.from = nowMs;
        const int32_t age = nowMs - l.from;
        if (age < 0 || age >= kShownMs) {
            lines_.erase(lines_.begin() + static_cast<long>(i));
            continue;
        }
        out.push_back(l.text);
        ++i;
    }
    return out;
}
