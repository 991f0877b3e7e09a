// --overview: the area built alone, drawn whole and written as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>

#include "game/game.h"
#include "program/overview_file.h"
#include "render/overview.h"
#include "tests/support/test_kit.h"

TEST(OverviewFile, ThePictureOfTheWholeAreaIsWrittenAsAPng) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    const std::string path = testing::TempDir() + "overview_file_test.png";
    std::string error;
    ASSERT_TRUE(writeAreaOverview(*gp, kit.canvas(), {1, 2, 1}, path, error)) << error;
    EXPECT_EQ(gp->stageWorld * 100 + gp->stageLevel * 10 + gp->stageArea, 121);   // built there
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->h, kOverviewHeight);
    EXPECT_GE(loaded->w, 158 * 29);   // at least to the last column its map uses
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());
}

TEST(OverviewFile, AnUnwritablePathIsAnError) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    std::string error;
    EXPECT_FALSE(writeAreaOverview(*gp, kit.canvas(), {1, 1, 0}, "/nonexistent-folder/x.png", error));
    EXPECT_EQ(error, "cannot write '/nonexistent-folder/x.png'");
}
