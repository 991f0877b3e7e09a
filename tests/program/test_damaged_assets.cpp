// Damaged picture and sound files (tests/fixtures/damaged, made by
// make_damaged.py there) in place of the game's own: a file that cannot be
// used gives one line on standard error that names it, its handle is
// invalid, and the game starts and plays on without it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/game.h"
#include "platform/kit.h"
#include "program/media.h"
#include "tests/support/asset_folder.h"

namespace {

using faults::AssetFolder;

std::string damaged(const std::string& name) {
    return faults::readFile(std::string(PELKIN_SOURCE_DIR) + "/tests/fixtures/damaged/" + name);
}

struct DamagedCase {
    const char* fixture;
    const char* installedAs;
    bool usable;          // the damage leaves something the game can use
    const char* says = "";   // what the line says besides the name
};

const DamagedCase kCases[] = {
    {"empty.png", "res/player.png", false},
    {"truncated.png", "res/brock.png", false},
    {"bad_crc.png", "res/item.png", false},
    {"garbage.png", "res/teki.png", false},
    // A header claiming 30000 x 30000 pixels is refused before decoding, which
    // would take gigabytes and many seconds.
    {"huge.png", "res/haikei.png", false, "30000 x 30000"},
    {"empty.wav", "SE/jump.wav", false},
    {"truncated.wav", "SE/humi.wav", false},
    {"no_channels.wav", "SE/dokan.wav", false},
    {"garbage.wav", "SE/goal.wav", false},
    {"lying.wav", "SE/coin.wav", true},   // plays the samples that are there
    {"empty.ogg", "BGM/field.ogg", false},
    {"garbage.ogg", "BGM/castle.ogg", false},
    {"truncated_header.ogg", "BGM/dungeon.ogg", false},
    {"truncated.ogg", "BGM/star4.ogg", true},   // plays its first part
};

// The handle the game keeps for an asset file.
int32_t handleOf(const Game& g, const std::string& file) {
    const Assets& a = g.assets;
    const std::vector<std::string>& files = faults::assetFiles();
    const int32_t* sound = &a.sound.field;   // the handles in file order from here
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i] != file) continue;
        if (i < 8) return a.sheetHandles[i];
        if (i == 8) return a.titleImage;
        return sound[i - 9];
    }
    return -99;
}

}  // namespace

TEST(DamagedAssets, OneLineNamesTheFileAndTheGamePlaysOn) {
    for (const DamagedCase& c : kCases) {
        SCOPED_TRACE(std::string(c.fixture) + " as " + c.installedAs);
        AssetFolder folder;
        folder.replace(c.installedAs, damaged(c.fixture));

        const faults::Run run = faults::runHeadlessIn(folder.dir.path, 40);
        EXPECT_EQ(run.status, 0);
        if (c.usable) {
            EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        } else {
            ASSERT_EQ(run.errors.size(), 1u);
            EXPECT_EQ(faults::linesNaming(run.errors, c.installedAs), 1) << run.errors[0];
            EXPECT_EQ(run.errors[0].rfind("pelkin: ", 0), 0u) << run.errors[0];
            EXPECT_NE(run.errors[0].find(c.says), std::string::npos) << run.errors[0];
        }
        // Title, Enter, 30 frames of intro, then play.
        ASSERT_EQ(run.trace.size(), 40u);
        EXPECT_EQ(run.lastValue("gameMode"), "1");
        EXPECT_EQ(run.lastValue("stageReady"), "1");
    }
}

TEST(DamagedAssets, AnUnusableFileLeavesAnInvalidHandleThatDoesNothing) {
    for (const DamagedCase& c : kCases) {
        SCOPED_TRACE(std::string(c.fixture) + " as " + c.installedAs);
        AssetFolder folder;
        folder.replace(c.installedAs, damaged(c.fixture));
        auto media = std::make_unique<Media>();
        auto kit = makeHeadlessKit();
        auto g = std::make_unique<Game>(newGame(1));
        {
            WorkingDirectory wd(folder.dir.path);
            testing::internal::CaptureStderr();
            ASSERT_TRUE(startGame(*g, *kit, *media));
            testing::internal::GetCapturedStderr();
        }
        const int32_t h = handleOf(*g, c.installedAs);
        if (c.usable) {
            EXPECT_GT(h, 0);
            continue;
        }
        EXPECT_EQ(h, -1);
        int32_t w = 7, ht = 7;
        EXPECT_EQ(media->canvas.imageSize(h, &w, &ht), -1);
        EXPECT_EQ(media->canvas.cutImage(0, 0, 30, 30, h), -1);
        EXPECT_FALSE(kit->playSound(h, false, true));
        EXPECT_FALSE(kit->soundPlaying(h));
        media->canvas.drawImage(0, 0, h, 1);   // nothing drawn, nothing broken
    }
}
