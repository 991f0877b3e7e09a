#include "program/area_proof.h"

#include <cstdio>
#include <memory>

#include "game/game.h"
#include "game/stage/area_text.h"
#include "game/stage/catalogue.h"
#include "game/step.h"
#include "platform/text_fields.h"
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
    return "not proven";
}

std::string proofPathOf(const std::string& areaFile) { return areaFile + ".proof"; }

std::string areaContentHash(const std::string& bytes) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool proofAreaLine(const std::string& proofText, std::string& name, std::string& hash) {
    TextLines lines(proofText);
    std::string_view line;
    while (lines.next(line)) {
        if (line.substr(0, 6) != "#area ") continue;
        const std::vector<std::string_view> w = splitWords(line.substr(6));
        if (w.size() != 2) return false;
        name = std::string(w[0]), hash = std::string(w[1]);
        return true;
    }
    return false;
}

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
        if (!started && areaReady(*g)) started = true, start = areaStartOf(*g);
        if (!started) continue;
        if (lifeLost(*g, start)) return 0;
        if (!areaFinished(*g, start)) continue;
        if (finished) *finished = *g;
        return cursor.frames();
    }
    return 0;
}

ProofStatus checkProof(const std::string& proofText, const std::string& proofName, const std::string& areaHash,
                       const AreaEntry& enter, const Assets& assets, std::string& why) {
    std::string name, hash;
    if (!proofAreaLine(proofText, name, hash)) {
        why = proofName + ": no '#area NAME HASH' line";
        return ProofStatus::NotProven;
    }
    if (hash != areaHash) {
        why = "the area has changed since it was proven";
        return ProofStatus::Stale;
    }
    Replay proof;
    if (!parseReplay(proofText, proofName, proof, why)) return ProofStatus::NotProven;
    if (framesToFinish(enter, proof.hasSeed ? proof.seed : 1, assets, proof.runs) == 0) {
        why = "its proof no longer finishes it";
        return ProofStatus::NotProven;
    }
    why.clear();
    return ProofStatus::Proven;
}

std::string formatProof(const std::string& areaName, const std::string& areaHash, uint64_t seed,
                        const std::vector<ReplayRun>& runs, const std::vector<std::pair<std::string, std::string>>& finish,
                        int64_t finishFrame) {
    Replay replay;
    replay.hasSeed = true;
    replay.seed = seed;
    replay.runs = runs;
    std::string text = formatReplay(replay);
    // The header lines first, the runs after them.
    const size_t afterSeed = text.find('\n', text.find("seed ")) + 1;
    text.insert(afterSeed, "# a run that finishes the area, found by pelkin --prove\n#area " + areaName + " " +
                               areaHash + "\n");
    std::string expect = "#expect " + std::to_string(finishFrame);
    for (const auto& [key, value] : finish) expect += " " + key + "=" + value;
    return text + expect + "\n";
}

bool areaFileEntry(const std::string& path, std::string& bytes, AreaEntry& entry, std::string& error) {
    std::string why;
    if (readSaveFile(path, bytes, why) != ReadStatus::kRead) {
        error = "cannot read the area file " + path + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    AreaDefinition area;
    if (!parseArea(bytes, path, area, error)) return false;
    const AreaKey key{area.world, area.level, area.areas.empty() ? 0 : area.areas[0]};
    entry = [key](Game& g, std::string&) {
        enterStage(g, key);
        return true;
    };
    return true;
}

ProofStatus proofStatus(const std::string& areaFile, const Assets& assets, std::string& why) {
    std::string bytes, proofText;
    AreaEntry enter;
    if (!areaFileEntry(areaFile, bytes, enter, why)) return ProofStatus::NotProven;
    const std::string proofPath = proofPathOf(areaFile);
    switch (readSaveFile(proofPath, proofText, why)) {
    case ReadStatus::kRead: break;
    case ReadStatus::kMissing: why = "no proof beside it"; return ProofStatus::NoProof;
    default: why = proofPath + ": " + why; return ProofStatus::NotProven;
    }
    return checkProof(proofText, proofPath, areaContentHash(bytes), enter, assets, why);
}
