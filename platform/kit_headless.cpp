// The headless back end: no window, no sound output, no devices and no real
// waiting. Its clock is virtual: it starts at 0 and advances by exactly the
// milliseconds waited, so every frame lasts one frame budget. Sounds "play"
// for their real length on that clock. The picture is the same software
// picture the window shows.
#include "platform/backends.h"
#include "platform/kit_canvas.h"

namespace {

class HeadlessKit final : public CanvasKit {
public:
    ~HeadlessKit() override { kitEnd(); }

    int32_t kitInit() override {
        if (closed_) return -1;
        running_ = true;
        return 0;
    }
    void kitEnd() override {
        if (!running_) return;
        running_ = false;
        closeCanvas();
    }
    int32_t pumpMessages() override { return closed_ ? 1 : 0; }

    KeySet sampleDeviceKeys() override { return KeySet{}; }

    int32_t nowMilliseconds() override { return static_cast<int32_t>(clock_ & 0x7fffffff); }
    void waitMilliseconds(int32_t ms) override {
        if (ms > 0 && !closed_) clock_ += ms;
    }
    void waitForKey() override {}

protected:
    KeySet deviceKeys() override { return KeySet{}; }

private:
    bool running_ = false;
    int64_t clock_ = 0;
};

}  // namespace

std::unique_ptr<Kit> makeHeadlessKit() { return std::make_unique<HeadlessKit>(); }
