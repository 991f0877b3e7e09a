/*
 * Implements the tests' recording kit. Every kit operation goes through add, which appends a
 * KitCall to calls and hands the stored copy to onCall, then either forwards to inner_ or works on
 * the stand-alone fields (clock, running, playing, picture, devices). The constructor points the
 * media canvas's recorder at the same add, so drawing and kit operations land in one ordered list.
 * The query methods only filter calls afterwards.
 */
#include "test_kit.h"

#include <algorithm>

TestKit::TestKit() { media.canvas.recordInto([this](DrawCall c) { add(std::move(c)); }); }

// Delegates to the default constructor first, so the canvas recorder is in place before inner_ is
// taken over.
TestKit::TestKit(std::unique_ptr<Kit> inner) : TestKit() { inner_ = std::move(inner); }

void TestKit::add(KitCall c) {
    calls.push_back(c);
    // onCall sees the copy already stored in calls, and runs before the operation is forwarded or
    // carried out.
    if (onCall) onCall(calls.back());
}

void TestKit::add(const char* op, std::vector<int32_t> a, std::string text) {
    KitCall c;
    c.op = op;
    c.a = std::move(a);
    c.text = std::move(text);
    add(std::move(c));
}

// ---- the record ----

std::vector<KitCall> TestKit::only(const std::string& op) const {
    std::vector<KitCall> out;
    for (const KitCall& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

int TestKit::count(const std::string& op) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const KitCall& c) { return c.op == op; }));
}

std::vector<KitCall> TestKit::images() const {
    std::vector<KitCall> out;
    for (const KitCall& c : calls)
        if (c.op == "image" || c.op == "mirrored" || c.op == "rotated") out.push_back(c);
    return out;
}

std::vector<KitCall> TestKit::draws() const {
    std::vector<KitCall> out;
    for (const KitCall& c : calls)
        if (c.op == "image" || c.op == "mirrored" || c.op == "rotated" || c.op == "box" || c.op == "line" ||
            c.op == "oval" || c.op == "text")
            out.push_back(c);
    return out;
}

std::vector<int32_t> TestKit::played() const {
    std::vector<int32_t> out;
    for (const KitCall& c : calls)
        if (c.op == "play") out.push_back(c.a[0]);
    return out;
}

std::vector<int32_t> TestKit::stopped() const {
    std::vector<int32_t> out;
    for (const KitCall& c : calls)
        if (c.op == "stop") out.push_back(c.a[0]);
    return out;
}

std::vector<int32_t> TestKit::waits() const {
    std::vector<int32_t> out;
    for (const KitCall& c : calls)
        if (c.op == "wait") out.push_back(c.a[0]);
    return out;
}

bool TestKit::wasPlayed(int32_t sound) const {
    const std::vector<int32_t> p = played();
    return std::find(p.begin(), p.end(), sound) != p.end();
}

std::string TestKit::dump() const {
    std::string s;
    for (const KitCall& c : calls) s += c.str() + "\n";
    return s;
}

// ---- the kit ----

bool TestKit::start(const char* title) {
    // A null title is recorded as empty text; with an inner kit, its result is returned and
    // running is left as it was.
    add("init", {}, title ? title : "");
    if (inner_) return inner_->start(title);
    running = 1;
    return true;
}

void TestKit::end() {
    add("end", {});
    if (inner_) return inner_->end();
    running = 0;
}

// Standing alone this returns true only once end has set running to 0.
bool TestKit::pumpEvents() { return inner_ ? inner_->pumpEvents() : running == 0; }

int32_t TestKit::nowMilliseconds() { return inner_ ? inner_->nowMilliseconds() : clock; }

void TestKit::waitMilliseconds(int32_t ms) {
    add("wait", {ms});
    if (inner_) return inner_->waitMilliseconds(ms);
    // Non-positive waits are recorded but leave clock alone: waits of 33, 0 and -5 bring clock
    // from 0 to 33.
    if (ms > 0) clock += ms;
}

void TestKit::waitForKey() {
    add("waitForKey", {});
    if (inner_) inner_->waitForKey();
}

DeviceState TestKit::sampleDevices() { return inner_ ? inner_->sampleDevices() : devices; }

void TestKit::present(const std::vector<uint32_t>& p) {
    add("present", {});
    // The picture is kept even when passed on, so a test can read the last one shown either way.
    picture = p;
    if (inner_) inner_->present(p);
}

void TestKit::useSounds(SoundBank& bank) {
    add("useSounds", {});
    if (inner_) inner_->useSounds(bank);
}

bool TestKit::playSound(int32_t sound, bool loop, bool restart) {
    add("play", {sound, loop ? 1 : 0, restart ? 1 : 0});
    return inner_ ? inner_->playSound(sound, loop, restart) : true;
}

void TestKit::stopSound(int32_t sound) {
    add("stop", {sound});
    if (inner_) inner_->stopSound(sound);
}

bool TestKit::soundPlaying(int32_t sound) {
    add("isPlaying", {sound});
    if (inner_) return inner_->soundPlaying(sound);
    // Standing alone, playSound neither fails nor adds to playing, so only handles the test puts
    // there count as playing.
    return std::find(playing.begin(), playing.end(), sound) != playing.end();
}

void TestKit::setVolumes(int32_t music, int32_t effects) {
    add("volumes", {music, effects});
    if (inner_) inner_->setVolumes(music, effects);
}
