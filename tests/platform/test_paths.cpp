// Where the game's files are found, where screenshots go and what they are
// called, and which game pad mapping files are read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "tests/support/env_var.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> folders(const std::vector<AssetPlace>& places) {
    std::vector<std::string> out;
    for (const AssetPlace& p : places) out.push_back(p.folder);
    return out;
}

}  // namespace

TEST(AssetSearch, PlacesInOrderEachOnce) {
    EXPECT_EQ(folders(assetPlaces("/home/a/game", "/opt/p/bin", "/usr/share/pelkin2", "/src/pelkin2/assets")),
              (std::vector<std::string>{"/home/a/game", "/opt/p/bin", "/opt/p/share/pelkin2", "/usr/share/pelkin2",
                                        "/src/pelkin2/assets"}));
    // Started from its own folder, from an installed copy: each folder once,
    // however it is written.
    EXPECT_EQ(folders(assetPlaces("/usr/bin/", "/usr/bin", "/usr/share/pelkin2/", "")),
              (std::vector<std::string>{"/usr/bin", "/usr/share/pelkin2"}));
    // Nothing known of the program's folder, nothing compiled in.
    EXPECT_EQ(folders(assetPlaces("/w", "", "", "")), (std::vector<std::string>{"/w"}));
}

TEST(AssetSearch, TheFirstFolderWithResWins) {
    TempDir t;
    const std::string cwd = t.file("cwd"), bin = t.file("prefix/bin"), data = t.file("data"), src = t.file("src");
    for (const std::string& d : {cwd, bin, data, src}) fs::create_directories(d);
    writeBytes(cwd + "/res", "a file, not a folder");
    const auto places = assetPlaces(cwd, bin, data, src);
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(findAssetPlace(places), -1);

    fs::create_directories(src + "/res");
    EXPECT_EQ(findAssetPlace(places), 4);
    fs::create_directories(data + "/res");
    EXPECT_EQ(findAssetPlace(places), 3);
    // An installed copy whose prefix has moved: found beside the program.
    fs::create_directories(t.file("prefix/share/pelkin2/res"));
    EXPECT_EQ(findAssetPlace(places), 2);
    EXPECT_EQ(places[2].folder, t.file("prefix/share/pelkin2"));
    fs::create_directories(bin + "/res");
    EXPECT_EQ(findAssetPlace(places), 1);
    // The working directory first, as the game has always done.
    fs::remove(cwd + "/res");
    fs::create_directories(cwd + "/res");
    EXPECT_EQ(findAssetPlace(places), 0);
}

TEST(AssetSearch, EntersTheFolderAndSaysWhereItLooked) {
    // From a folder without the game's files the program moves into the
    // first place that has them (here the build folder or the sources).
    TempDir t;
    WorkingDirectory in(t.path);
    testing::internal::CaptureStderr();
    const std::string found = enterAssetFolder(true);
    const std::string said = testing::internal::GetCapturedStderr();
    const fs::path now = fs::current_path();
    fs::current_path(t.path);
    ASSERT_FALSE(found.empty()) << said;
    EXPECT_EQ(fs::canonical(now), fs::canonical(found));
    EXPECT_TRUE(fs::is_directory(found + "/res"));
    EXPECT_NE(said.find("working directory " + fs::canonical(t.path).string() + ": no res/"), std::string::npos)
        << said;
    EXPECT_NE(said.find(found + ": found res/, using it"), std::string::npos) << said;
}

TEST(UserFolders, DataFolder) {
    EXPECT_EQ(userDataFolder("/x/data", "/home/a"), "/x/data/pelkin2");
    EXPECT_EQ(userDataFolder("relative", "/home/a"), "/home/a/.local/share/pelkin2");
    EXPECT_EQ(userDataFolder(nullptr, "/home/a/"), "/home/a/.local/share/pelkin2");
    EXPECT_EQ(userDataFolder("", ""), "");
    EXPECT_EQ(userDataFolder(nullptr, nullptr), "");
}

TEST(UserFolders, PicturesFolderFromUserDirs) {
    struct Case {
        const char* text;
        const char* folder;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/a/Bilder"},
        {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Pics\"\r\n",
         "/home/a/Pics"},
        {"XDG_PICTURES_DIR=\"/data/pictures/\"\n", "/data/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},   // the home folder itself means none
        {"XDG_PICTURES_DIR=\"pictures\"\n", ""}, // relative: not allowed
        {"XDG_PICTURES_DIR=$HOME/Bilder\n", ""}, // not quoted
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/a"), c.folder) << c.text;
    const std::string dirs = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(pictureFolderCandidates("/env/pics", dirs, "/home/a"),
              (std::vector<std::string>{"/env/pics", "/home/a/Bilder", "/home/a/Pictures"}));
    EXPECT_EQ(pictureFolderCandidates("relative", "", "/home/a"), (std::vector<std::string>{"/home/a/Pictures"}));
    EXPECT_EQ(pictureFolderCandidates(nullptr, dirs, nullptr), (std::vector<std::string>{}));
}

TEST(Screenshots, NextNumberedName) {
    using Names = std::vector<std::string>;
    struct Case {
        Names existing;
        const char* next;
    } cases[] = {
        {{}, "pelkin-0001.png"},
        {{"pelkin-0001.png"}, "pelkin-0002.png"},
        {{"pelkin-0003.png", "pelkin-0001.png"}, "pelkin-0004.png"},   // a gap is not filled in
        {{"pelkin-12.png", "pelkin-00042.png"}, "pelkin-0043.png"},
        {{"pelkin-9999.png"}, "pelkin-10000.png"},
        {{"pelkin-abc.png", "other-0005.png", "pelkin-0007.jpg", "pelkin-.png", "pelkin-0002.png.bak",
          "pelkin-0x10.png", "Pelkin-0009.png"},
         "pelkin-0001.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(nextScreenshotName(c.existing), c.next) << testing::PrintToString(c.existing);
}

TEST(Screenshots, SavedNumberedInThePicturesFolderOrElseTheDataFolder) {
    TempDir t;
    const std::vector<uint32_t> picture(480 * 420, 0x336699);
    EnvVar home("HOME", t.path.c_str());
    EnvVar config("XDG_CONFIG_HOME", nullptr);
    EnvVar data("XDG_DATA_HOME", t.file("data").c_str());
    EnvVar pics("XDG_PICTURES_DIR", nullptr);
    std::string error;

    // No pictures folder at all: the data folder is made and used.
    EXPECT_EQ(saveScreenshot(picture, error), t.file("data/pelkin2/pelkin-0001.png")) << error;
    EXPECT_EQ(saveScreenshot(picture, error), t.file("data/pelkin2/pelkin-0002.png")) << error;

    // ~/Pictures once it exists, never overwriting what is there.
    fs::create_directories(t.file("Pictures"));
    writeBytes(t.file("Pictures/pelkin-0005.png"), "an earlier one");
    EXPECT_EQ(saveScreenshot(picture, error), t.file("Pictures/pelkin-0006.png")) << error;
    std::FILE* f = std::fopen(t.file("Pictures/pelkin-0006.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');   // a PNG file
    EXPECT_EQ(magic[2], 'N');

    // The folder user-dirs.dirs names, and $XDG_PICTURES_DIR above all.
    fs::create_directories(t.file(".config"));
    fs::create_directories(t.file("Bilder"));
    writeBytes(t.file(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(saveScreenshot(picture, error), t.file("Bilder/pelkin-0001.png")) << error;
    fs::create_directories(t.file("shots"));
    EnvVar pics2("XDG_PICTURES_DIR", t.file("shots").c_str());
    EXPECT_EQ(saveScreenshot(picture, error), t.file("shots/pelkin-0001.png")) << error;

    // A folder that cannot be written: no file, one reason.
    fs::permissions(t.file("shots"), fs::perms::owner_read | fs::perms::owner_exec);
    if (access(t.file("shots").c_str(), W_OK) != 0) {   // root may write anyway
        EXPECT_EQ(saveScreenshot(picture, error), "");
        EXPECT_EQ(error, "cannot write '" + t.file("shots/pelkin-0002.png") + "'");
    }
    fs::permissions(t.file("shots"), fs::perms::owner_all);
}

TEST(PadMappings, BesideTheProgramThenTheDataFolder) {
    EXPECT_EQ(padMappingFiles("/opt/p/bin/", "/home/a/.local/share/pelkin2"),
              (std::vector<std::string>{"/opt/p/bin/gamecontrollerdb.txt",
                                        "/home/a/.local/share/pelkin2/gamecontrollerdb.txt"}));
    EXPECT_EQ(padMappingFiles("", ""), (std::vector<std::string>{}));
}
