// The game's texts in the player's language: one catalogue of translations,
// read from a compiled message file (locale/<code>.mo, made at build time
// from po/<code>.po with msgfmt). The key of a translation is the game's own
// English text, byte for byte in UTF-8 (a text with a second meaning has a
// context before it); a text without a translation is drawn in English, so
// an empty catalogue is English.
//
// The file is untrusted: its size, its tables and every string are checked,
// each translation must be UTF-8 and keep the placeholders ({1}, {2}, ...)
// of its English text. A file that fails any check is refused as a whole,
// with one line saying what is wrong, and the game stays in English.
//
// Only what is drawn is translated: the game's state, its traces, dumps and
// replays never see a translation, and messages on standard error and the
// files the game writes stay in English.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Catalogue {
public:
    // The largest message file read, and the most texts in it.
    static constexpr size_t kMaxFileBytes = 4 << 20;
    static constexpr uint32_t kMaxTexts = 20000;

    // Reads a compiled message file. False, with `error` saying what is
    // wrong, and the catalogue left empty (English) when the bytes are not a
    // whole, sound file.
    bool read(const unsigned char* data, size_t size, std::string& error);
    // Reads a message file. False with `error` set ("FILE: what is wrong")
    // when it cannot, and the catalogue left empty.
    bool readFile(const std::string& path, std::string& error);

    // The translation of `english` (UTF-8), or nullptr: draw the English.
    const std::string* find(const std::string& english) const;
    const std::string* find(const char* context, const std::string& english) const;
    // The translation, or the English text itself.
    std::string text(const std::string& english) const;
    std::string text(const char* context, const std::string& english) const;

    // Every translation by its key (the context, byte 4, then the English).
    const std::unordered_map<std::string, std::string>& texts() const { return texts_; }
    bool empty() const { return texts_.empty(); }
    size_t size() const { return texts_.size(); }
    void clear() { texts_.clear(); }

private:
    std::unordered_map<std::string, std::string> texts_;   // context \x04 English -> translation
};

// The empty catalogue: English.
const Catalogue& englishTexts();

// The code point of UTF-8 text at i, and i moved past it (a sequence cut
// short at the end reads as far as the text goes).
uint32_t nextCodePoint(const std::string& s, size_t& i);

// The pattern with {1}, {2}, ... replaced by the values in order ({1} is the
// first); a placeholder with no value, and any other brace, stays as it is.
std::string fillIn(const std::string& pattern, const std::vector<std::string>& values);
// The placeholders a text uses, sorted ("{1}{2}" -> "12"), for the checks.
std::string placeholdersOf(const std::string& text);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(const std::string& text);
// How many columns a UTF-8 text takes in the game's fixed-pitch font: one
// for a Latin, Greek or Cyrillic letter or a half-width kana, two for a
// full-width character (kana, kanji, full-width forms).
int32_t textColumns(const std::string& utf8);
