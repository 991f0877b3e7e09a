#include "test_kit.h"

#include <algorithm>
#include <sstream>

std::string KitCall::str() const {
    std::ostringstream s;
    s << op;
    for (int32_t v : a) s << ' ' << v;
    if (op == "rotated") s << " scale " << scale << " angle " << angle;
    if (!text.empty() || op == "text") s << " \"" << text << '"';
    return s.str();
}

TestKit::TestKit() = default;

TestKit::TestKit(std::unique_ptr<Kit> inner) : inner_(std::move(inner)) {}

void TestKit::add(const char* op, std::vector<int32_t> a, std::string text, double scale, double angle) {
    KitCall c;
    c.op = op;
    c.a = std::move(a);
    c.text = std::move(text);
    c.scale = scale;
    c.angle = angle;
    calls.push_back(c);
    if (onCall) onCall(c);
}

void TestKit::takeInnerSounds() {
    for (int32_t h : inner_->takeStartedSounds()) startedSounds_.push_back(h);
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

// ---- start-up ----

void TestKit::setScreenMode(int32_t width, int32_t height, int32_t depth, int32_t hz) {
    add("screenMode", {width, height, depth, hz});
    if (inner_) inner_->setScreenMode(width, height, depth, hz);
}

void TestKit::setWindowIcon(int32_t resource) {
    add("windowIcon", {resource});
    if (inner_) inner_->setWindowIcon(resource);
}

void TestKit::setWindowed(int32_t windowed) {
    add("windowed", {windowed});
    if (inner_) inner_->setWindowed(windowed);
}

void TestKit::setWindowTitle(const char* title) {
    add("windowTitle", {}, title ? title : "");
    if (inner_) inner_->setWindowTitle(title);
}

void TestKit::setLogFileEnabled(int32_t enabled) {
    add("logFile", {enabled});
    if (inner_) inner_->setLogFileEnabled(enabled);
}

int32_t TestKit::kitInit() {
    add("init", {});
    if (inner_) return inner_->kitInit();
    running = 1;
    return 0;
}

void TestKit::kitEnd() {
    add("end", {});
    if (inner_) return inner_->kitEnd();
    running = 0;
}

int32_t TestKit::pumpMessages() { return inner_ ? inner_->pumpMessages() : running ? 0 : 1; }

// ---- fonts ----

void TestKit::setFontSize(int32_t size) {
    add("fontSize", {size});
    if (inner_) inner_->setFontSize(size);
}

void TestKit::setFontThickness(int32_t thickness) {
    add("fontThickness", {thickness});
    if (inner_) inner_->setFontThickness(thickness);
}

void TestKit::setFontType(int32_t edged) {
    add("fontType", {edged});
    if (inner_) inner_->setFontType(edged);
}

// ---- input and clock ----

int32_t TestKit::isKeyDown(int32_t scanCode) {
    if (inner_) return inner_->isKeyDown(scanCode);
    return scanCode >= 0 && scanCode < 256 && keys.down[scanCode] ? 1 : 0;
}

int32_t TestKit::readPad(int32_t which) { return inner_ ? inner_->readPad(which) : pad; }

void TestKit::setReplayKeys(const KeySet* k) {
    add("replayKeys", {k ? 1 : 0});
    if (inner_) return inner_->setReplayKeys(k);
    if (k) keys = *k;
}

KeySet TestKit::sampleDeviceKeys() { return inner_ ? inner_->sampleDeviceKeys() : keys; }

int32_t TestKit::nowMilliseconds() { return inner_ ? inner_->nowMilliseconds() : clock; }

void TestKit::waitMilliseconds(int32_t ms) {
    add("wait", {ms});
    if (inner_) return inner_->waitMilliseconds(ms);
    if (ms > 0) clock += ms;
}

void TestKit::waitForKey() {
    add("waitForKey", {});
    if (inner_) inner_->waitForKey();
}

// ---- pictures ----

int32_t TestKit::loadImage(const char* path, int32_t flags) {
    add("loadImage", {flags}, path ? path : "");
    if (inner_) return inner_->loadImage(path, flags);
    loaded_[nextHandle] = path ? path : "";
    return nextHandle++;
}

int32_t TestKit::cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image) {
    add("cut", {x, y, w, h, image});
    if (inner_) return inner_->cutImage(x, y, w, h, image);
    return nextHandle++;
}

int32_t TestKit::imageSize(int32_t image, int32_t* w, int32_t* h) {
    add("size", {image});
    if (inner_) return inner_->imageSize(image, w, h);
    *w = 1, *h = 1;
    return 0;
}

void TestKit::setTransparentColour(int32_t r, int32_t g, int32_t b) {
    add("transparent", {r, g, b});
    if (inner_) inner_->setTransparentColour(r, g, b);
}

// ---- sound ----

void TestKit::setSoundLoadMode(int32_t mode) {
    add("soundLoadMode", {mode});
    if (inner_) inner_->setSoundLoadMode(mode);
}

int32_t TestKit::loadSound(const char* path, int32_t buffers, int32_t unused) {
    add("loadSound", {buffers}, path ? path : "");
    if (inner_) return inner_->loadSound(path, buffers, unused);
    loaded_[nextHandle] = path ? path : "";
    return nextHandle++;
}

int32_t TestKit::playSound(int32_t sound, int32_t playType, int32_t restart) {
    add("play", {sound, playType, restart});
    if (inner_) {
        const int32_t r = inner_->playSound(sound, playType, restart);
        takeInnerSounds();
        return r;
    }
    startedSounds_.push_back(sound);
    return 0;
}

int32_t TestKit::stopSound(int32_t sound, int32_t unused) {
    add("stop", {sound});
    if (inner_) return inner_->stopSound(sound, unused);
    return 0;
}

int32_t TestKit::isSoundPlaying(int32_t sound) {
    add("isPlaying", {sound});
    if (inner_) return inner_->isSoundPlaying(sound);
    return std::find(playing.begin(), playing.end(), sound) != playing.end() ? 1 : 0;
}

// ---- drawing ----

void TestKit::setDrawTarget(int32_t target) {
    add("target", {target});
    if (inner_) inner_->setDrawTarget(target);
}

void TestKit::clearScreen() {
    add("clear", {});
    if (inner_) inner_->clearScreen();
}

void TestKit::flipScreen() {
    add("flip", {});
    if (inner_) inner_->flipScreen();
}

int32_t TestKit::colour(int32_t r, int32_t g, int32_t b) {
    if (inner_) return inner_->colour(r, g, b);
    return (r << 16) | (g << 8) | b;
}

void TestKit::drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int32_t filled) {
    add("box", {x1, y1, x2, y2, c, filled});
    if (inner_) inner_->drawBox(x1, y1, x2, y2, c, filled);
}

void TestKit::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int32_t thickness) {
    add("line", {x1, y1, x2, y2, c, thickness});
    if (inner_) inner_->drawLine(x1, y1, x2, y2, c, thickness);
}

void TestKit::drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t c, int32_t filled,
                       int32_t thickness) {
    add("oval", {cx, cy, rx, ry, c, filled, thickness});
    if (inner_) inner_->drawOval(cx, cy, rx, ry, c, filled, thickness);
}

void TestKit::drawImage(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    add("image", {x, y, image, transparent});
    if (inner_) inner_->drawImage(x, y, image, transparent);
}

void TestKit::drawImageMirrored(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    add("mirrored", {x, y, image, transparent});
    if (inner_) inner_->drawImageMirrored(x, y, image, transparent);
}

void TestKit::drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t image,
                               int32_t transparent, int32_t mirrorX, int32_t mirrorY) {
    add("rotated", {cx, cy, image, transparent, mirrorX, mirrorY}, {}, scale, angle);
    if (inner_) inner_->drawImageRotated(cx, cy, scale, angle, image, transparent, mirrorX, mirrorY);
}

void TestKit::drawText(int32_t x, int32_t y, const std::string& text, int32_t c, int32_t edgeColour) {
    add("text", {x, y, c, edgeColour}, text);
    if (inner_) inner_->drawText(x, y, text, c, edgeColour);
}

// ---- for the driver and tests ----

const std::vector<uint32_t>& TestKit::shownPicture() const { return inner_ ? inner_->shownPicture() : picture; }

bool TestKit::savePicturePng(const std::string& path) const { return inner_ ? inner_->savePicturePng(path) : false; }

std::string TestKit::soundName(int32_t sound) const {
    if (inner_) return inner_->soundName(sound);
    const auto it = loaded_.find(sound);
    if (it != loaded_.end()) return it->second;
    return sound ? "sound" + std::to_string(sound) : "";
}
