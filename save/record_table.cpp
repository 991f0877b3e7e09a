#include "save/record_table.h"

#include <algorithm>
#include <vector>

namespace {

// Rows of cells, each column as wide as its widest cell; numbers to the
// right, words to the left; the last column is never padded.
struct Table {
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> rightAligned;

    std::string text() const {
        std::vector<size_t> width(rightAligned.size(), 0);
        for (const auto& row : rows)
            for (size_t c = 0; c < row.size() && c < width.size(); ++c) width[c] = std::max(width[c], row[c].size());
        std::string out;
        for (const auto& row : rows) {
            std::string line;
            for (size_t c = 0; c < row.size() && c < width.size(); ++c) {
                const std::string pad(width[c] - row[c].size(), ' ');
                if (c > 0) line += "  ";
                if (rightAligned[c]) line += pad + row[c];
                else line += row[c] + (c + 1 < row.size() ? pad : "");
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + "\n";
        }
        return out;
    }
};

std::string count(int64_t n) { return n < 0 ? "-" : std::to_string(n); }

std::string plural(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string causesText(const std::vector<CauseCount>& causes, std::string (*causeName)(DeathCause)) {
    std::string out;
    for (const CauseCount& c : topCauses(causes, 3))
        out += (out.empty() ? "" : ", ") + causeName(c.cause) + " (" + std::to_string(c.count) + ")";
    return out.empty() ? "-" : out;
}

}  // namespace

std::string formatRecordTable(const Record& r, std::string (*causeName)(DeathCause)) {
    std::string out;
    Table stages;
    stages.rightAligned = {false, true, true, true, true, false};
    stages.rows.push_back({"Stage", "Best time", "Fewest deaths", "Deaths", "Played", "Most deaths from"});
    for (int32_t s = 0; s < kStageCount; ++s) {
        const StageRecord& st = r.stages[s];
        stages.rows.push_back({stageName(s), formatFrames(st.bestFrames), count(st.fewestDeaths), count(st.deaths),
                               formatFrames(st.frames), causesText(stageCauses(r, s), causeName)});
    }
    out += stages.text();

    out += "\n";
    Table areas;
    areas.rightAligned = {false, true, false};
    areas.rows.push_back({"Area", "Deaths", "Most deaths from"});
    for (int32_t a = 0; a < kAreaCount; ++a)
        areas.rows.push_back({areaName(a), count(r.areas[a].deaths), causesText(r.areas[a].causes, causeName)});
    out += areas.text();

    out += "\nAll play: " + plural(r.totalDeaths, "death", "deaths") + " in " + formatFrames(r.totalFrames) + ".\n";
    if (r.runsFinished == 0) {
        out += "No run finished yet.\n";
    } else {
        out += "Runs finished: " + std::to_string(r.runsFinished) + "; the fastest " + formatFrames(r.bestRunFrames) +
               ", the fewest deaths " + std::to_string(r.fewestRunDeaths) + ".\n";
    }
    if (r.hasLastRun) {
        out += "The last finished run: " + plural(r.lastRun.totalDeaths(), "death", "deaths") + " in " +
               formatFrames(r.lastRun.totalFrames()) + ":";
        for (int32_t s = 0; s < kStageCount; ++s)
            out += std::string(s ? "," : "") + " " + stageName(s) + " " + formatFrames(r.lastRun.frames[s]) + " (" +
                   std::to_string(r.lastRun.deaths[s]) + ")";
        out += ".\n";
    }
    return out;
}
