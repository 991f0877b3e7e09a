// The tests' kit: it writes down every operation asked of it, with its
// arguments, and either passes each one on to a real kit (the headless one,
// a window) or stands alone: devices, clock and the sounds said to be
// playing are set by the test, and the presented picture is kept. It also
// holds the program's media (canvas and sounds), whose canvas writes its
// drawing into the same list, so a test sees drawing and kit operations in
// the order they came.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/kit.h"
#include "program/media.h"

// One operation asked of the kit or drawn on its canvas:
//   kit:    init end wait waitForKey present useSounds play stop isPlaying volumes
//   canvas: see DrawCall (clear box line oval image mirrored rotated text
//           fontSize fontThickness fontType loadImage cut size transparent)
using KitCall = DrawCall;

class TestKit : public Kit {
public:
    TestKit();
    explicit TestKit(std::unique_ptr<Kit> inner);

    // The kit every operation is passed on to; nullptr when standing alone.
    Kit* inner() const { return inner_.get(); }

    // The canvas and sounds a frame draws into and plays from.
    Media media;
    Canvas& canvas() { return media.canvas; }

    // ---- standing alone ----
    DeviceState devices;            // what sampleDevices reports
    int32_t clock = 0;              // advanced by every wait
    std::vector<int32_t> playing;   // the handles reported as playing
    std::vector<uint32_t> picture = std::vector<uint32_t>(480 * 420, 0);   // the last presented
    int32_t running = 1;            // 0 once end was called

    // ---- what was asked ----
    // Every operation but the per-frame polls (pumpEvents, sampleDevices,
    // nowMilliseconds), in the order asked, with the canvas's drawing.
    std::vector<KitCall> calls;
    // Called with each written-down operation before it is carried out.
    std::function<void(const KitCall&)> onCall;

    std::vector<KitCall> only(const std::string& op) const;
    int count(const std::string& op) const;
    std::vector<KitCall> images() const;   // image, mirrored and rotated
    std::vector<KitCall> draws() const;    // everything that puts pixels on the canvas
    std::vector<int32_t> played() const;   // the handles of playSound, in order
    std::vector<int32_t> stopped() const;  // the handles of stopSound, in order
    std::vector<int32_t> waits() const;    // the milliseconds of each wait
    bool wasPlayed(int32_t sound) const;
    std::string dump() const;              // one call a line

    bool start(const char* title) override;
    void end() override;
    bool pumpEvents() override;
    int32_t nowMilliseconds() override;
    void waitMilliseconds(int32_t ms) override;
    void waitForKey() override;
    DeviceState sampleDevices() override;
    void present(const std::vector<uint32_t>& picture) override;
    void useSounds(SoundBank& bank) override;
    bool playSound(int32_t sound, bool loop, bool restart) override;
    void stopSound(int32_t sound) override;
    bool soundPlaying(int32_t sound) override;
    void setVolumes(int32_t music, int32_t effects) override;
    WindowControl* window() override { return inner_ ? inner_->window() : nullptr; }

private:
    void add(KitCall c);
    void add(const char* op, std::vector<int32_t> a, std::string text = {});

    std::unique_ptr<Kit> inner_;
};
