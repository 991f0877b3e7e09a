// The language the pictures' texts are drawn in: --language, else the
// settings, else the system's variables as the C library reads them (C and
// POSIX are English); and a translation changes the picture's text alone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/canvas.h"
#include "program/language.h"
#include "program/options.h"
#include "save/settings.h"

namespace {

std::map<std::string, std::string> gEnv;
const char* fakeEnv(const char* name) {
    auto it = gEnv.find(name);
    return it == gEnv.end() ? nullptr : it->second.c_str();
}

TEST(Language, TheSystemsLanguageIsTheFirstSupportedOne) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_CA@euro"}}, "fr"},
        {{{"LANG", "ja_JP.eucJP"}}, "ja"},
        {{{"LANG", "pt_BR.UTF-8"}}, "en"},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG.
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "C"}}, "en"},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr"},
        // LANGUAGE comes first, its first supported entry, even in the C locale.
        {{{"LANGUAGE", "pt:ja:de"}, {"LANG", "fr_FR.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "sv:pt"}, {"LANG", "es_ES.UTF-8"}}, "es"},
        {{{"LANGUAGE", "de"}, {"LANG", "C"}}, "de"},
        {{{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANGUAGE", "::"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
    };
    for (const Case& c : cases) {
        gEnv = c.env;
        std::string where;
        for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
        EXPECT_EQ(systemLanguage(fakeEnv), c.language) << where;
    }
}

TEST(Language, TheOptionWinsOverTheSettingWhichWinsOverTheSystem) {
    gEnv = {{"LANG", "fr_FR.UTF-8"}};
    EXPECT_EQ(chooseLanguage("", "", fakeEnv), "fr");
    EXPECT_EQ(chooseLanguage("", "system", fakeEnv), "fr");
    EXPECT_EQ(chooseLanguage("", "ja", fakeEnv), "ja");
    EXPECT_EQ(chooseLanguage("en", "ja", fakeEnv), "en");
    EXPECT_EQ(chooseLanguage("", "klingon", fakeEnv), "fr");   // a setting the game does not know: the system's
}

TEST(Language, TheOptionNamesOneOfTheLanguages) {
    for (const char* good : {"en", "de", "fr", "es", "ja"}) {
        std::string a0 = "pelkin", a1 = "--language", a2 = good;
        char* argv[] = {a0.data(), a1.data(), a2.data()};
        Options o;
        EXPECT_EQ(parseOptions(3, argv, o), -1) << good;
        EXPECT_EQ(o.language, good);
    }
    for (const char* bad : {"de_DE", "xx", ""}) {
        std::string a0 = "pelkin", a1 = "--language", a2 = bad;
        char* argv[] = {a0.data(), a1.data(), a2.data()};
        Options o;
        testing::internal::CaptureStderr();
        EXPECT_EQ(parseOptions(3, argv, o), 2) << bad;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("--language"), std::string::npos) << said;
    }
}

TEST(Language, TheSettingsWordsAreTheLanguagesCodes) {
    ASSERT_EQ(kLanguageWordCount, kLanguageCount + 1);
    EXPECT_STREQ(kLanguageWords[0], "system");
    for (int32_t i = 0; i < kLanguageCount; ++i) EXPECT_STREQ(kLanguageWords[i + 1], kLanguages[i].code);
}

TEST(Language, EachLanguageReadsItsMessageFileAndEnglishNeedsNone) {
    // The tests run in the build folder, which holds locale/.
    Canvas canvas;
    std::string error;
    for (int32_t i = 1; i < kLanguageCount; ++i) {
        ASSERT_TRUE(useLanguage(canvas, kLanguages[i].code, error)) << error;
        EXPECT_FALSE(canvas.catalogue().empty()) << kLanguages[i].code;
    }
    ASSERT_TRUE(useLanguage(canvas, "en", error));
    EXPECT_TRUE(canvas.catalogue().empty());
}

}  // namespace
