// Proving an area: `--prove` finds a run that finishes a short easy area and
// writes a proof that --check passes; an area no jump can finish is not
// proven; the proof beside an area file is checked by playing it, and an
// edited area's proof is stale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/stage/catalogue.h"
#include "game/step.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/area_files.h"
#include "program/area_proof.h"
#include "program/driver.h"
#include "program/media.h"
#include "program/startup.h"
#include "search/area_proof.h"
#include "../support/files.h"

namespace fs = std::filesystem;

namespace {

std::string fixtureArea(const std::string& name) {
    return std::string(PELKIN_SOURCE_DIR) + "/tests/fixtures/areas/" + name;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs the whole program in this process; what it said on standard error
// goes into `err`.
int run(std::vector<std::string> args, std::string& err) {
    args.insert(args.begin(), "pelkin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = runProgram(static_cast<int>(argv.size()), argv.data());
    err = testing::internal::GetCapturedStderr();
    return status;
}

// The pictures' sizes, as the program loads them (the tests run in the
// build folder, which links the assets).
const Assets& loadedAssets() {
    static const Assets assets = [] {
        auto media = std::make_unique<Media>();
        auto kit = makeHeadlessKit();
        auto g = std::make_unique<Game>(newGame(1));
        startGame(*g, *kit, *media);
        kit->end();
        return g->assets;
    }();
    return assets;
}

// The easy area proven once, in a folder of its own, for the tests that
// read or change its proof.
struct ProvenEasyArea {
    TempDir dir;
    std::string area = dir.file("easy.area");
    std::string proof = proofPathOf(area);
    int status = -1;
    std::string err;
    ProvenEasyArea() {
        fs::copy_file(fixtureArea("easy.area"), area);
        status = run({"--prove", area, "--budget", "120"}, err);
    }
};

}  // namespace

TEST(AreaProof, ProvesAShortEasyAreaAndTheProofPassesTheCheck) {
    ProvenEasyArea easy;
    ASSERT_EQ(easy.status, 0) << easy.err;
    EXPECT_NE(easy.err.find("proven in"), std::string::npos) << easy.err;
    const std::string text = readAll(easy.proof);
    Replay proof;
    std::string error;
    ASSERT_TRUE(parseReplay(text, easy.proof, proof, error)) << error;
    AreaFileToProve area;
    ASSERT_TRUE(readAreaToProve(easy.area, area, error)) << error;
    EXPECT_EQ(proof.areaName, "easy.area");
    EXPECT_EQ(proof.areaHash, area.digest);
    EXPECT_NE(text.find("player.state=300"), std::string::npos) << "the proof ends at the goal pole:\n" << text;
    // The search holds each key set for four frames at least; only the last
    // run, cut short by the finish, may be shorter.
    for (size_t i = 1; i + 1 < proof.runs.size(); ++i) EXPECT_GE(proof.runs[i].frames, 4) << "run " << i;

    std::string err;
    EXPECT_EQ(run({"--headless", "--area", easy.area, "--replay", easy.proof, "--check"}, err), 0) << err;
    EXPECT_NE(err.find("easy.area: proven\n"), std::string::npos) << err;
    std::string why;
    EXPECT_EQ(proofStatus(easy.area, loadedAssets(), why), ProofStatus::Proven) << why;
}

TEST(AreaProof, AnAreaNoJumpCanFinishIsNotProven) {
    TempDir dir;
    const std::string area = dir.file("impossible.area");
    fs::copy_file(fixtureArea("impossible.area"), area);
    std::string err;
    EXPECT_EQ(run({"--prove", area, "--budget", "3"}, err), 1);
    EXPECT_NE(err.find("impossible.area: not proven"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(proofPathOf(area)));
    std::string why;
    EXPECT_EQ(proofStatus(area, loadedAssets(), why), ProofStatus::NoProof);
}

// What becomes of the proof when the area or the proof changes.
TEST(AreaProof, StatusFollowsTheAreaAndTheProof) {
    ProvenEasyArea easy;
    ASSERT_EQ(easy.status, 0) << easy.err;
    const std::string area = readAll(easy.area), proof = readAll(easy.proof);
    // The runs of the proof up to its last one: it stops short of the goal.
    const size_t lastRun = proof.rfind('\n', proof.find("#expect") - 2);
    const std::string cutShort = proof.substr(0, lastRun + 1) + proof.substr(proof.find("#expect"));
    struct Case {
        const char* what;
        std::string area, proof;   // "" for no proof file
        ProofStatus status;
    };
    const std::vector<Case> cases = {
        {"as proven", area, proof, ProofStatus::Proven},
        {"a comment added to the area", area + "# edited\n", proof, ProofStatus::Stale},
        {"the pit widened", [&] {
             std::string a = area;
             const size_t pit = a.find("##......##");
             a.replace(pit, 2, "..");
             return a;
         }(), proof, ProofStatus::Stale},
        {"no proof beside it", area, "", ProofStatus::NoProof},
        {"the proof's last run cut off", area, cutShort, ProofStatus::NotProven},
        {"no #area line", area, "pelkin-replay 1\nseed 1\n10 right\n", ProofStatus::NotProven},
        {"a proof that does not parse", area, "pelkin-replay 1\nnonsense\n", ProofStatus::NotProven},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(easy.area, c.area);
        fs::remove(easy.proof);
        if (!c.proof.empty()) writeAll(easy.proof, c.proof);
        std::string why;
        EXPECT_EQ(proofStatus(easy.area, loadedAssets(), why), c.status) << why;
        if (c.status != ProofStatus::Proven) {
            EXPECT_FALSE(why.empty());
        }
        // The list of the player's areas shows the same.
        std::vector<UserAreaEntry> list = listUserAreas(easy.dir.path.string());
        fillProofStatus(list, easy.dir.path.string(), loadedAssets());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].proven, proofStatusName(c.status));
    }
}

// A shipped area proven alone as a file: the set holds that one area, and
// play that goes to an area of its stage it has no map of finishes it only by
// the way on: a room's way out, the way down, not a room off an area with a
// goal pole nor a clay pipe back to the castle's gate.
TEST(AreaProof, AShippedAreaAloneIsFinishedOnlyByTheWayOn) {
    struct Case {
        const char* file;
        AreaKey to;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"2-4-2", {2, 4, 12}, false},   // a clay pipe back to the gate
        {"2-4-1", {2, 4, 2}, true},     // the way on
        {"1-2-0", {1, 2, 1}, true},     // the way down
        {"1-3-1", {1, 3, 6}, true},     // the room's way out, back to the main area
        {"1-3-5", {1, 3, 6}, true},
        {"1-3-0", {1, 3, 1}, false},    // a room off an area with a goal pole
        {"1-1-0", {1, 2, 0}, true},     // the next stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " to " + std::to_string(c.to.world) + "-" + std::to_string(c.to.level) +
                     "-" + std::to_string(c.to.area));
        AreaChain chain;
        std::string error;
        ASSERT_TRUE(loadAreaChain(std::string(PELKIN_SOURCE_DIR) + "/assets/areas/" + c.file + ".area", chain, error))
            << error;
        ASSERT_EQ(chain.set.areas.size(), 1u);
        auto g = std::make_unique<Game>(newGame(1));
        g->assets = loadedAssets();
        g->areas = &chain.set;
        enterStage(*g, chain.set.areas.front().key);
        for (int32_t f = 0; f < 1000 && !areaReady(*g); ++f) stepGame(*g, FrameInput{});
        ASSERT_TRUE(areaReady(*g));
        const AreaStart start = areaStartOf(*g);
        g->stageWorld = c.to.world, g->stageLevel = c.to.level, g->stageArea = c.to.area;
        EXPECT_EQ(areaFinished(*g, start), c.finished);
    }
}
