/*
 * Compares a run's split times with a SplitRecord and keeps that record up to date. Splits are
 * matched to the personal best by name, and each segment's time is the difference from the split
 * before. Golds are kept per segment name, and the best run is judged by its last split.
 */
#include "save/splits.h"

#include <cstdio>

#include "save/record.h"

std::string segmentName(const SplitTimes& times, size_t i) {
    if (i >= times.size()) return "";
    // With splits "1-2-1" and "1-2", i=1 gives "1-2-1>1-2" and i=0 gives "start>1-2-1".
    return (i == 0 ? std::string(kSplitStart) : times[i - 1].name) + ">" + times[i].name;
}

namespace {

int64_t segmentFrames(const SplitTimes& times, size_t i) {
    // The first segment runs from frame 0, so splits at 90 and 150 give segments of 90 and 60.
    return times[i].frames - (i == 0 ? 0 : times[i - 1].frames);
}

const SplitTime* splitNamed(const SplitTimes& times, const std::string& name) {
    for (const SplitTime& s : times)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

SplitResult splitResult(const SplitTimes& times, size_t i, const SplitRecord& record) {
    SplitResult r;
    if (i >= times.size()) return r;
    r.name = times[i].name;
    r.frames = times[i].frames;
    r.segment = segmentFrames(times, i);
    if (const SplitTime* best = splitNamed(record.best, r.name)) {
        r.compared = true;
        r.difference = r.frames - best->frames;
    }
    const auto gold = record.golds.find(segmentName(times, i));
    // A segment with no gold yet is not shown as gold here; only a strictly faster time counts.
    r.gold = gold != record.golds.end() && r.segment < gold->second;
    return r;
}

std::vector<SplitResult> splitResults(const SplitTimes& times, const SplitRecord& record) {
    std::vector<SplitResult> out;
    for (size_t i = 0; i < times.size(); ++i) out.push_back(splitResult(times, i, record));
    return out;
}

void noteSplitSegment(SplitRecord& record, const SplitTimes& times, size_t i) {
    if (i >= times.size()) return;
    const int64_t frames = segmentFrames(times, i);
    // A split reached earlier than the one before it is never noted as a gold.
    if (frames < 0) return;
    const std::string name = segmentName(times, i);
    const auto it = record.golds.find(name);
    if (it != record.golds.end()) {
        if (frames < it->second) it->second = frames;
        return;
    }
    // New segment names stop being added at kMaxRecordNames, but golds already kept still improve.
    if (record.golds.size() < static_cast<size_t>(kMaxRecordNames)) record.golds[name] = frames;
}

void noteSplitsFinished(SplitRecord& record, const SplitTimes& times) {
    if (times.empty()) return;
    record.last = times;
    // A tie with the best keeps the older best.
    if (record.best.empty() || times.back().frames < record.best.back().frames) record.best = times;
}

void noteAssistedFinish(SplitRecord& record, const SplitTimes& times) {
    if (!times.empty()) record.last = times;
}

int64_t sumOfBestSegments(const SplitRecord& record) {
    if (record.best.empty()) return -1;
    int64_t sum = 0;
    for (size_t i = 0; i < record.best.size(); ++i) {
        const auto it = record.golds.find(segmentName(record.best, i));
        // A single best segment without a gold makes the whole sum unknown.
        if (it == record.golds.end()) return -1;
        sum += it->second;
    }
    return sum;
}

std::string formatSplitDifference(int64_t frames) {
    if (frames == 0) return "0.00";
    const char sign = frames < 0 ? '-' : '+';
    const int64_t n = frames < 0 ? -frames : frames;
    // Hundredths at 30 frames a second, truncated, as the record's times.
    const int64_t hundredths = n / 3 * 10 + n % 3 * 10 / 3;
    // 46 frames give 153 hundredths and "+1.53"; 1875 frames give 6250 hundredths, 62 seconds and
    // "+1:02.50".
    const int64_t seconds = hundredths / 100, minutes = seconds / 60;
    char text[64];
    if (minutes > 0)
        std::snprintf(text, sizeof text, "%c%lld:%02lld.%02lld", sign, static_cast<long long>(minutes),
                      static_cast<long long>(seconds % 60), static_cast<long long>(hundredths % 100));
    else
        std::snprintf(text, sizeof text, "%c%lld.%02lld", sign, static_cast<long long>(seconds),
                      static_cast<long long>(hundredths % 100));
    return text;
}
