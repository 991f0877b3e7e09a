/*
 * Writes a recording as the game runs: open makes the file and writes the replay header through
 * formatReplay, frame gathers frames that hold the same keys into one run, writeRun puts a run out
 * as a "<frames> <keys>" line, and loopEnded writes the last run and closes the file. Every
 * kFlushFrames frames the pending run is written and flushed. fail reports only the first problem,
 * and after it no more lines are written.
 */
#include "program/recording_file.h"

#include <cerrno>
#include <cstring>

#include "program/output_files.h"

RecordingFile::~RecordingFile() {
    if (file_) std::fclose(file_);
}

void RecordingFile::fail(const std::string& what) {
    // Only the first failure is said; later ones just keep failed_ set.
    if (!failed_) sayOutputFailed("--record", path_, what);
    failed_ = true;
}

bool RecordingFile::open(const std::string& path, uint64_t seed, const std::string& areaName,
                         const std::string& areaHash) {
    path_ = path;
    const std::string problem = outputProblem(path);
    if (!problem.empty()) {
        fail(problem);
        return false;
    }
    // The "e" in the mode is the glibc flag that closes the file on exec.
    file_ = std::fopen(path.c_str(), "we");
    if (!file_) {
        fail(std::strerror(errno));
        return false;
    }
    Replay header;
    header.hasSeed = true;
    header.seed = seed;
    header.areaName = areaName, header.areaHash = areaHash;
    const std::string text = formatReplay(header);
    // The header is flushed at once, so the file is a valid replay before the first frame.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        fail(std::string("cannot write (") + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

void RecordingFile::writeRun() {
    if (runFrames_ == 0 || !file_ || failed_) return;
    const std::string line = std::to_string(runFrames_) + " " + keysToText(keys_.keySet()) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size())
        fail(std::string("cannot write (") + std::strerror(errno) + ")");
    runFrames_ = 0;
}

void RecordingFile::frame(const KeySet& held) {
    if (!file_ || failed_) return;
    const ReplayKeys keys(held);
    // A change of keys ends the run held so far; on the first frame runFrames_ is 0 and nothing is
    // written.
    if (runFrames_ > 0 && !(keys == keys_)) writeRun();
    keys_ = keys;
    ++runFrames_;
    // sinceFlush_ counts every frame, not each run: with right held for 200 frames, frame 120
    // writes "120 right" and loopEnded writes "80 right".
    if (++sinceFlush_ >= kFlushFrames) {
        sinceFlush_ = 0;
        writeRun();
        if (!failed_ && std::fflush(file_) != 0) fail(std::string("cannot write (") + std::strerror(errno) + ")");
    }
}

void RecordingFile::loopEnded(const Game&, int64_t, const std::vector<std::string>&) {
    if (!file_) return;
    writeRun();
    const bool flushed = std::fflush(file_) == 0;
    // Each errno is saved straight after its call, since the next call may change it.
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    // Cleared so that the destructor does not close the file again and a second loopEnded returns
    // at once.
    file_ = nullptr;
    if (!flushed) fail(std::string("cannot write (") + std::strerror(flushError) + ")");
    else if (!closed) fail(std::string("cannot write (") + std::strerror(closeError) + ")");
}
