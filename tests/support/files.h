// Small fixtures for the kit and asset tests: a temporary folder, a working
// directory switch, and pictures and sounds written on the spot.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char pattern[] = "/tmp/pelkin-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
    }
    ~TempDir() {
        std::error_code ec;
        if (path != "/tmp") std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Runs the test in another working directory and goes back afterwards.
struct WorkingDirectory {
    std::filesystem::path previous;
    explicit WorkingDirectory(const std::filesystem::path& to) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(to);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }
};

// Writes a PNG whose pixel (x, y) is colour(x, y) as 0xRRGGBB (opaque).
inline bool writePng(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = colour(x, y) & 0xFFFFFF;
    }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A picture given as rows of characters, one per pixel, with a legend.
inline bool writePngRows(const std::string& path, const std::vector<std::string>& rows,
                         const std::function<uint32_t(char)>& legend) {
    return writePng(path, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                    [&](int x, int y) { return legend(rows[y][x]); });
}

// A 16-bit mono PCM WAV of `ms` milliseconds of a quiet square wave.
inline bool writeWav(const std::string& path, int ms, int rate = 8000) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const uint32_t samples = static_cast<uint32_t>(int64_t{rate} * ms / 1000);
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate) * 2),
        u16(2), u16(16);
    tag("data"), u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 20) % 2 ? 2000 : -2000));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    std::fclose(f);
    return ok;
}

inline bool writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    return ok;
}

inline std::string fixturePath(const std::string& name) { return std::string(PELKIN_SOURCE_DIR) + "/tests/fixtures/" + name; }

// The number of lines in a captured standard error text.
inline int countLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}
