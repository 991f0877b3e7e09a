/*
 * Decides whether a player's area file has a proof beside it, a replay in FILE.proof, that still
 * finishes the area, and builds the text such a proof holds. proofStatus reads the area chain
 * through readAreaToProve, which yields its name, digest and an entry function. It then reads the
 * proof file and hands both to checkProof. checkProof parses the replay, compares the digest
 * recorded in it, and plays it in a fresh game through framesToFinish. sayProofStatus turns the
 * result into one line on stderr, and fillProofStatus writes it into each listed area's proven
 * field.
 */
#include "program/area_proof.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "game/game.h"
#include "game/stage/catalogue.h"
#include "game/step.h"
#include "program/area_files.h"
#include "program/replay_cursor.h"
#include "save/storage.h"
#include "search/area_proof.h"

const char* proofStatusName(ProofStatus status) {
    switch (status) {
    case ProofStatus::Proven: return "proven";
    case ProofStatus::NotProven: return "not proven";
    case ProofStatus::NoProof: return "no proof";
    case ProofStatus::Stale: return "stale";
    }
    // Reached only for a value outside the four named statuses.
    return "not proven";
}

std::string proofPathOf(const std::string& areaFile) { return areaFile + ".proof"; }

// Returns 0 when the entry fails, a life is lost, or the runs end before the goal. Otherwise it
// returns the frames the cursor has stepped.
int64_t framesToFinish(const AreaEntry& enter, uint64_t seed, const Assets& assets,
                       const std::vector<ReplayRun>& runs, Game* finished) {
    auto g = std::make_unique<Game>(newGame(seed));
    g->assets = assets;
    std::string error;
    if (!enter(*g, error)) return 0;
    bool started = false;
    AreaStart start;
    for (ReplayCursor cursor(runs); !cursor.done();) {
        const KeySet& keys = cursor.next();
        stepGame(*g, FrameInput{keys, padBitsFromKeys(keys)});
        // start is taken on the first frame the area is ready, and later checks compare against
        // it. Frames before that are not judged.
        if (!started && areaReady(*g)) started = true, start = areaStartOf(*g);
        if (!started) continue;
        // A life lost is checked before the finish, so a frame that does both counts as a failure.
        if (lifeLost(*g, start)) return 0;
        if (!areaFinished(*g, start)) continue;
        // The whole Game is copied, so the caller can inspect the finished state.
        if (finished) *finished = *g;
        return cursor.frames();
    }
    return 0;
}

ProofStatus checkProof(const std::string& proofText, const std::string& proofName, const std::string& areaDigest,
                       const AreaEntry& enter, const Assets& assets, std::string& why) {
    Replay proof;
    // A proof that does not parse keeps the message parseReplay gave in why.
    if (!parseReplay(proofText, proofName, proof, why)) return ProofStatus::NotProven;
    if (proof.areaName.empty()) {
        why = proofName + ": no '#area NAME DIGEST' line";
        return ProofStatus::NotProven;
    }
    // The digests are compared as text, so the proof's digest must be written as areaHashText
    // writes it.
    if (proof.areaHash != areaDigest) {
        why = "the area has changed since it was proven";
        return ProofStatus::Stale;
    }
    // A proof without a seed line is played from seed 1.
    if (framesToFinish(enter, proof.hasSeed ? proof.seed : 1, assets, proof.runs) == 0) {
        why = "its proof no longer finishes it";
        return ProofStatus::NotProven;
    }
    why.clear();
    return ProofStatus::Proven;
}

std::string formatProof(const std::string& areaName, const std::string& areaDigest, uint64_t seed,
                        const std::vector<ReplayRun>& runs, const std::vector<std::pair<std::string, std::string>>& finish,
                        int64_t finishFrame) {
    Replay replay;
    replay.hasSeed = true;
    replay.seed = seed;
    replay.areaName = areaName;
    replay.areaHash = areaDigest;
    replay.runs = runs;
    std::string text = formatReplay(replay);
    // The note goes on the line after the first "seed ". If no "seed " appears, both finds give
    // npos, npos + 1 wraps to 0, and the note goes first.
    const size_t afterSeed = text.find('\n', text.find("seed ")) + 1;
    text.insert(afterSeed, "# a run that finishes the area, found by pelkin --prove\n");
    std::string expect = "#expect " + std::to_string(finishFrame);
    // Writes the finish frame, then each pair as key=value: "#expect 1234 coins=3".
    for (const auto& [key, value] : finish) expect += " " + key + "=" + value;
    return text + expect + "\n";
}

bool readAreaToProve(const std::string& path, AreaFileToProve& out, std::string& error) {
    // The chain is held by a shared_ptr captured in the entry. The set that g.areas points at then
    // lives as long as any copy of the entry, at a fixed address.
    auto chain = std::make_shared<AreaChain>();
    if (!loadAreaChain(path, *chain, error)) return false;
    out.name = chain->name;
    out.digest = areaHashText(chain->hash);
    // The game plays the chain's set: the entry keeps it alive.
    out.enter = [chain](Game& g, std::string&) {
        g.areas = &chain->set;
        enterStage(g, chain->set.areas.front().key);
        return true;
    };
    return true;
}

ProofStatus proofStatus(const std::string& areaFile, const Assets& assets, std::string& why) {
    AreaFileToProve area;
    if (!readAreaToProve(areaFile, area, why)) return ProofStatus::NotProven;
    const std::string proofPath = proofPathOf(areaFile);
    std::string proofText;
    // Any status other than read or missing becomes NotProven, with the proof's path put before
    // the message.
    switch (readSaveFile(proofPath, proofText, why)) {
    case ReadStatus::kRead: break;
    case ReadStatus::kMissing: why = "no proof beside it"; return ProofStatus::NoProof;
    default: why = proofPath + ": " + why; return ProofStatus::NotProven;
    }
    return checkProof(proofText, proofPath, area.digest, area.enter, assets, why);
}

void sayProofStatus(const std::string& areaFile, const Assets& assets) {
    std::string why;
    const ProofStatus status = proofStatus(areaFile, assets, why);
    std::string line = "pelkin: " + areaFile + ": ";
    switch (status) {
    case ProofStatus::Proven: line += "proven"; break;
    case ProofStatus::NoProof: line += "not proven (no proof beside it: pelkin --prove makes one)"; break;
    case ProofStatus::Stale: line += "not proven (its proof is stale: " + why + ")"; break;
    case ProofStatus::NotProven: line += "not proven (" + why + ")"; break;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Entries that failed to read are skipped and keep proven as "". Every other entry is read again
// and its proof replayed, so the time grows with the list and the length of the proofs.
void fillProofStatus(std::vector<UserAreaEntry>& list, const std::string& folder, const Assets& assets) {
    for (UserAreaEntry& e : list) {
        if (!e.error.empty()) continue;
        std::string why;
        e.proven = proofStatusName(proofStatus(folder + "/" + e.file, assets, why));
    }
}
