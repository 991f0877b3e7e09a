// The language the game's texts are drawn in: English (the game's own
// texts), German, French, Spanish or Japanese. It is the one --language
// names, else the one the settings name, else the system's: the first
// supported of the LANGUAGE list, then of LC_ALL, LC_MESSAGES or LANG (the
// first of these that is set); C and POSIX are English. Only the pictures'
// texts change: the game, its traces, dumps and replays are the same in
// every language.
#pragma once
#include <cstdint>
#include <string>

class Canvas;

struct Language {
    const char* code;   // "de"; the message file is locale/<code>.mo
    const char* name;   // as the settings screen shows it, in the language itself
};
// English first, then the translations in the order the settings screen
// offers them.
constexpr Language kLanguages[] = {
    {"en", "ENGLISH"}, {"de", "DEUTSCH"}, {"fr", "FRAN\u00c7AIS"}, {"es", "ESPA\u00d1OL"}, {"ja", "\u65e5\u672c\u8a9e"},
};
constexpr int32_t kLanguageCount = static_cast<int32_t>(sizeof kLanguages / sizeof kLanguages[0]);

// The index in kLanguages of a code ("de", "de_AT.UTF-8", "fr_CA@euro", "ja"),
// by its part before '_', '.' or '@'; -1 when the game does not speak it.
int32_t languageIndex(const std::string& code);

// The system's language as the variables say (getenv by default; a test
// gives its own). Always a code of kLanguages.
using EnvironmentReader = const char* (*)(const char*);
std::string systemLanguage(EnvironmentReader env = nullptr);

// The language to use: `option` (--language, "" when not given), else
// `setting` ("" or "system": the system's), else the system's.
std::string chooseLanguage(const std::string& option, const std::string& setting, EnvironmentReader env = nullptr);

// Puts the texts of `code` into the canvas: nothing to read for English,
// else locale/<code>.mo from the folder of the game's files (or, when it has
// none, from `otherFolder`). False, with
// `error` one line, when the file is missing or damaged: the canvas then
// draws English.
bool useLanguage(Canvas& canvas, const std::string& code, std::string& error, const std::string& otherFolder = "");
