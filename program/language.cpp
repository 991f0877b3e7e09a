/*
 * Chooses the language code and loads its message catalogue into the canvas. languageIndex matches
 * a code by its base. systemLanguage reads the environment. chooseLanguage prefers the option,
 * then the setting, then the system. useLanguage puts the chosen texts into the canvas.
 */
#include "program/language.h"

#include <cstdio>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform/catalogue.h"

int32_t languageIndex(const std::string& code) {
    // "fr_CA@euro" gives "fr"; with no separator, npos makes substr keep the whole code.
    const std::string base = code.substr(0, code.find_first_of("_.@"));
    for (int32_t i = 0; i < kLanguageCount; ++i)
        if (base == kLanguages[i].code) return i;
    return -1;
}

namespace {

// rfind at position 0 is a prefix test, so "C.UTF-8" counts as plain C.
bool isPlainC(const std::string& v) { return v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0; }

}  // namespace

std::string systemLanguage(EnvironmentReader env) {
    if (!env) env = [](const char* name) -> const char* { return std::getenv(name); };
    auto value = [&](const char* name) {
        const char* v = env(name);
        return std::string(v ? v : "");
    };
    // LANGUAGE is a list of preferences, "de_DE:fr:en".
    const std::string list = value("LANGUAGE");
    // The `<=` also visits the entry after the last colon: for "xx:de_DE", "xx" is skipped and
    // "de" is returned.
    for (size_t from = 0; from <= list.size();) {
        const size_t end = std::min(list.find(':', from), list.size());
        const std::string one = list.substr(from, end - from);
        if (isPlainC(one)) return "en";
        if (const int32_t i = languageIndex(one); !one.empty() && i >= 0) return kLanguages[i].code;
        from = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = value(name);
        // The first variable that is set decides even when its language is unsupported: LC_ALL=xx
        // with LANG=de gives "en".
        if (v.empty()) continue;
        const int32_t i = languageIndex(v);
        return i >= 0 ? kLanguages[i].code : "en";
    }
    return "en";
}

std::string chooseLanguage(const std::string& option, const std::string& setting, EnvironmentReader env) {
    // An unknown option falls through to the setting rather than failing.
    if (!option.empty() && languageIndex(option) >= 0) return kLanguages[languageIndex(option)].code;
    if (!setting.empty() && setting != "system" && languageIndex(setting) >= 0)
        return kLanguages[languageIndex(setting)].code;
    return systemLanguage(env);
}

bool useLanguage(Canvas& canvas, const std::string& code, std::string& error, const std::string& otherFolder) {
    const int32_t i = languageIndex(code);
    // Covers both English (index 0) and unknown codes (-1): an empty catalogue, and success.
    if (i <= 0) {
        canvas.setCatalogue(Catalogue{});
        return true;
    }
    // Beside the game's pictures; else in the other folder (the program's:
    // a build folder, when the pictures are taken from the sources' assets/).
    const std::string file = std::string("locale/") + kLanguages[i].code + ".mo";
    Catalogue c;
    bool ok = c.readFile(file, error);
    if (!ok && !otherFolder.empty()) {
        // The fopen probe keeps the first read's error when the other folder has no such file.
        if (FILE* f = std::fopen((otherFolder + "/" + file).c_str(), "rb")) {
            std::fclose(f);
            ok = c.readFile(otherFolder + "/" + file, error);
        }
    }
    if (!ok) error += "; the game's texts stay in English";
    canvas.setCatalogue(std::move(c));
    return ok;
}
