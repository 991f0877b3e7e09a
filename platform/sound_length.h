// How long a sound file plays, measured from as few of its bytes as it
// takes: a WAV file's length is in its first chunks and its size, an Ogg
// file's in its headers and its last page. The bytes are seen through a
// window of what was read (the file's start and its end, or all of it); a
// look at bytes that were not read is noted, and the file is then measured
// again whole, so the length is always the one the whole file gives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SoundBytes {
public:
    // The whole file.
    explicit SoundBytes(const std::vector<uint8_t>& whole)
        : size_(static_cast<int64_t>(whole.size())), head_(whole), tail_(empty()) {}
    // A file of `size` bytes of which its first bytes (`head`) and the bytes
    // from `tailAt` on (`tail`) were read.
    SoundBytes(int64_t size, const std::vector<uint8_t>& head, int64_t tailAt, const std::vector<uint8_t>& tail)
        : size_(size), head_(head), tailAt_(tailAt), tail_(tail) {}

    int64_t size() const { return size_; }
    // The `n` bytes at `pos`, or nullptr when they were not read (noted).
    const uint8_t* at(int64_t pos, int64_t n) const;
    // Whether a look fell on bytes that were not read.
    bool missed() const { return missed_; }

private:
    static const std::vector<uint8_t>& empty();
    int64_t size_;
    const std::vector<uint8_t>& head_;
    int64_t tailAt_ = 0;
    const std::vector<uint8_t>& tail_;
    mutable bool missed_ = false;
};

// Length in milliseconds; -1 and `error` when it cannot be decoded (or, with
// missed() set, when the bytes it needs were not read).
int32_t measureWav(const SoundBytes& bytes, std::string& error);
int32_t measureOgg(const SoundBytes& bytes, std::string& error);
// The same of a whole file in memory.
int32_t measureWav(const std::vector<uint8_t>& bytes, std::string& error);
int32_t measureOgg(const std::vector<uint8_t>& bytes, std::string& error);

// Reads as little of the file at `path` as its length needs and measures
// it: false, with `error` saying what is wrong, when it cannot be read or is
// neither a WAV nor an Ogg Vorbis file, or cannot be decoded.
bool measureSoundFile(const std::string& path, bool& ogg, int32_t& lengthMs, std::string& error);
