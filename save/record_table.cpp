/*
 * Turns a record into the text shown to the player. Two Table values, stages and areas, gather
 * rows of cells, and text() pads each column to its widest cell. Summary lines follow for all
 * play, the finished runs and the last run. Rows follow the layout's stages, and the areas within
 * each stage, in order. count shows a negative value as "-", and causesText lists the top three
 * causes.
 */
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
        // There is one width per alignment flag; cells past that count are left out of the line.
        std::vector<size_t> width(rightAligned.size(), 0);
        for (const auto& row : rows)
            for (size_t c = 0; c < row.size() && c < width.size(); ++c) width[c] = std::max(width[c], row[c].size());
        std::string out;
        for (const auto& row : rows) {
            std::string line;
            for (size_t c = 0; c < row.size() && c < width.size(); ++c) {
                // Width is the column's largest size, so the pad is never negative. For
                // rightAligned {false, true} and widths {5, 4}, the row {"1-1", "12"} gives "1-1"
                // + 2 spaces + "  " + "  12".
                const std::string pad(width[c] - row[c].size(), ' ');
                if (c > 0) line += "  ";
                if (rightAligned[c]) line += pad + row[c];
                else line += row[c] + (c + 1 < row.size() ? pad : "");
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // The trim above drops what an empty last cell or its "  " separator would leave at
            // the line's end.
            out += line + "\n";
        }
        return out;
    }
};

// A negative value, such as a best never set (-1), shows as "-" rather than a number.
std::string count(int64_t n) { return n < 0 ? "-" : std::to_string(n); }

// Only exactly 1 takes the singular, so 0 reads "0 deaths".
std::string plural(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Gives "A (8), B (3)" for the causes topCauses picks with a limit of 3, and "-" when there are
// none.
std::string causesText(const std::vector<CauseCount>& causes, std::string (*causeName)(DeathCause)) {
    std::string out;
    for (const CauseCount& c : topCauses(causes, 3))
        out += (out.empty() ? "" : ", ") + causeName(c.cause) + " (" + std::to_string(c.count) + ")";
    return out.empty() ? "-" : out;
}

}  // namespace

// A stage's causes are merged from all of its areas by areasCauses, while the area table shows
// each area's own causes.
std::string formatRecordTable(const Record& r, const RecordLayout& layout, std::string (*causeName)(DeathCause)) {
    std::string out;
    Table stages;
    // Six flags, one per header cell: the four number columns are right-aligned, and the names and
    // causes are left-aligned.
    stages.rightAligned = {false, true, true, true, true, false};
    stages.rows.push_back({"Stage", "Best time", "Fewest deaths", "Deaths", "Played", "Most deaths from"});
    for (const RecordLayout::Stage& s : layout.stages) {
        const StageRecord& st = stageRecord(r, s.name);
        stages.rows.push_back({s.name, formatFrames(st.bestFrames), count(st.fewestDeaths), count(st.deaths),
                               formatFrames(st.frames), causesText(areasCauses(r, s.areas), causeName)});
    }
    out += stages.text();

    out += "\n";
    Table areas;
    areas.rightAligned = {false, true, false};
    areas.rows.push_back({"Area", "Deaths", "Most deaths from"});
    for (const RecordLayout::Stage& s : layout.stages)
        for (const std::string& a : s.areas)
            areas.rows.push_back({a, count(areaRecord(r, a).deaths), causesText(areaRecord(r, a).causes, causeName)});
    out += areas.text();

    out += "\nAll play: " + plural(r.totalDeaths, "death", "deaths") + " in " + formatFrames(r.totalFrames) + ".\n";
    // With no finished run the run bests are not shown at all, because checkRecord requires them
    // to be negative then.
    if (r.runsFinished == 0) {
        out += "No run finished yet.\n";
    } else {
        out += "Runs finished: " + std::to_string(r.runsFinished) + "; the fastest " + formatFrames(r.bestRunFrames) +
               ", the fewest deaths " + std::to_string(r.fewestRunDeaths) + ".\n";
    }
    // Each stage of the last run reads "name time (deaths)", and the stages are joined by commas.
    if (r.hasLastRun) {
        out += "The last finished run: " + plural(r.lastRun.totalDeaths(), "death", "deaths") + " in " +
               formatFrames(r.lastRun.totalFrames()) + ":";
        for (size_t s = 0; s < r.lastRun.stages.size(); ++s)
            out += std::string(s ? "," : "") + " " + r.lastRun.stages[s].stage + " " +
                   formatFrames(r.lastRun.stages[s].frames) + " (" + std::to_string(r.lastRun.stages[s].deaths) + ")";
        out += ".\n";
    }
    return out;
}
