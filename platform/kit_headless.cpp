// The headless back end: no window, no sound output, no devices and no real
// waiting. Its clock is virtual: it starts at 0 and advances by exactly the
// milliseconds waited, so every frame lasts one frame budget. Sounds "play"
// for their real length on that clock, measured by the sound bank.
#include "platform/backends.h"
#include "platform/sound_bank.h"

namespace {

class HeadlessKit final : public Kit {
public:
    bool start(const char*) override { return !ended_; }
    void end() override { ended_ = true; }
    bool pumpEvents() override { return ended_; }

    int32_t nowMilliseconds() override { return static_cast<int32_t>(clock_ & 0x7fffffff); }
    void waitMilliseconds(int32_t ms) override {
        if (ms > 0 && !ended_) clock_ += ms;
    }
    void waitForKey() override {}

    DeviceState sampleDevices() override { return DeviceState{}; }
    void present(const std::vector<uint32_t>&) override {}

    void useSounds(SoundBank& bank) override { bank_ = &bank; }
    bool playSound(int32_t sound, bool loop, bool restart) override {
        if (ended_ || !bank_ || !bank_->clip(sound)) return false;
        bank_->play(sound, loop, restart, nowMilliseconds());
        return true;
    }
    void stopSound(int32_t sound) override {
        if (!ended_ && bank_) bank_->stop(sound);
    }
    bool soundPlaying(int32_t sound) override {
        return !ended_ && bank_ && bank_->isPlaying(sound, nowMilliseconds()) == 1;
    }

private:
    bool ended_ = false;
    int64_t clock_ = 0;
    SoundBank* bank_ = nullptr;
};

}  // namespace

std::unique_ptr<Kit> makeHeadlessKit() { return std::make_unique<HeadlessKit>(); }
