// The proof beside an area file: a replay, FILE.proof, that plays the area
// from its intro to its finish (search/area_proof.h says what finishes an
// area), made by `pelkin --prove FILE`. It names the area file and the digest
// of its text (with the texts of the areas it names to follow it) in its
// "#area NAME DIGEST" line, as a recording made on the area does; an area
// edited since has another digest, and its proof is stale until the area is
// proven again.
//
// Whether an area is proven is checked when it is loaded: the proof is played
// headless (no kit, the game stepped alone: a few milliseconds) and counts
// only if it still finishes the area.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "program/replay.h"

struct Assets;
struct Game;

enum class ProofStatus { Proven, NotProven, NoProof, Stale };

// "proven", "not proven", "no proof", "stale".
const char* proofStatusName(ProofStatus status);

// FILE.proof
std::string proofPathOf(const std::string& areaFile);

// Puts a fresh game at the area's intro, as the program starts an area; false
// with `error` as one line when it cannot.
using AreaEntry = std::function<bool(Game& g, std::string& error)>;

// An area file read with the areas it names to follow it: the entry that
// starts it (the game plays that set of areas) and the name and digest its
// proof and recordings carry.
struct AreaFileToProve {
    AreaEntry enter;
    std::string name, digest;
};
// False with `error` as one line naming the file and what is wrong.
bool readAreaToProve(const std::string& path, AreaFileToProve& out, std::string& error);

// The status of the proof beside an area file, checked by playing it: what
// the list of the player's areas shows, and what --area says. `why` says
// what is wrong when it is not proven.
ProofStatus proofStatus(const std::string& areaFile, const Assets& assets, std::string& why);

// Plays `runs` from the intro `enter` makes, with `seed` and the loaded
// pictures' sizes in `assets` (the game's enemies have the sizes of their
// pictures), and returns the frame (from 1) at which the area is finished
// with no life lost; 0 when it never is. `finished`, when given, gets the
// state at that frame.
int64_t framesToFinish(const AreaEntry& enter, uint64_t seed, const Assets& assets,
                       const std::vector<ReplayRun>& runs, Game* finished = nullptr);

struct UserAreaEntry;
// Fills the "proven" field of each readable area of a list of `folder`
// (listUserAreas) with its proof's status: "proven", "not proven",
// "no proof" or "stale".
void fillProofStatus(std::vector<UserAreaEntry>& list, const std::string& folder, const Assets& assets);

// One line on standard error: whether the area file is proven, and if not why.
void sayProofStatus(const std::string& areaFile, const Assets& assets);

// The status of a proof's text for an area whose text has `areaDigest`.
// `why` says what is wrong when it is not proven.
ProofStatus checkProof(const std::string& proofText, const std::string& proofName, const std::string& areaDigest,
                       const AreaEntry& enter, const Assets& assets, std::string& why);

// The formatted proof: the replay of the intro and the keys found, with the
// "#area" line and an #expect line at the finish.
std::string formatProof(const std::string& areaName, const std::string& areaDigest, uint64_t seed,
                        const std::vector<ReplayRun>& runs, const std::vector<std::pair<std::string, std::string>>& finish,
                        int64_t finishFrame);
