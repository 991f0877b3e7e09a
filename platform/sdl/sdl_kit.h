// The window back end's one class, whose parts live in a file each:
// kit_sdl.cpp (start, end, events, the clock, waits and pause),
// sdl_window.cpp (the window, how its picture is drawn and scaled,
// fullscreen, sizes and screenshots), sdl_input.cpp (keyboard and pads) and
// sdl_sound.cpp (the sound requests on the sound device). Only this folder
// includes SDL.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/sound_device.h"
#include "platform/window_control.h"
#include "platform/window_scale.h"

class SoundBank;

class SdlKit final : public Kit, public WindowControl {
public:
    static constexpr int32_t kPictureW = 480, kPictureH = 420;

    explicit SdlKit(const WindowOptions& options);
    ~SdlKit() override { end(); }

    // Kit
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
    WindowControl* window() override { return this; }
    // Whether the sounds are playable on the device (false without one, and
    // while they are being read): requests made before are played by then.
    bool soundsPlayable() const { return soundsReady_ && sound_.ready(); }

    // WindowControl
    bool paused() const override { return running_ && (pausedByKey_ || pausedByFocus_); }
    void waitWhilePaused() override;
    PixelSize windowSize() const override;
    PixelSize drawableSize() const override;
    PixelRect pictureRect() const override { return pictureRectFor(drawableSize()); }
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    void setFrameBudget(int32_t ms) override;
    void setWindowKeys(const WindowKeys& keys) override { windowKeys_ = keys; }
    void setWindowScale(int32_t scale) override;
    int32_t largestScale() const override;

private:
    // ---- kit_sdl.cpp ----
    // Handles one event; true when it was one of the window's own keys
    // (which the game never sees, and which is no key for the key wait).
    bool handleEvent(const SDL_Event& e);
    void setPauseReasons(bool byKey, bool byFocus);
    int startVideo();

    // ---- sdl_window.cpp ----
    bool openWindow();
    void closeWindow();
    SDL_Window* makeWindow(PixelSize size);
    // The window's size for a scale (0: the largest whole multiple that fits
    // the usable screen with the window's frame); a scale too large for the
    // screen is taken down to the largest that fits.
    PixelSize sizeForScale(int32_t scale, PixelSize frame) const;
    void chooseDrawing();
    bool graphicsCardLikely(std::string& why);
    bool openGpuRenderer(bool refuseSoftwareGl, std::string& why);
    void closeRenderer();
    void readRefreshRate();
    void fitToScreenFrame();
    void measureShownWindow();
    void takeScreenshot();
    // Shows the last picture again (after a change of the window or the pause).
    void repaint();
    void presentToSurface(const std::vector<uint32_t>& picture);
    void presentWithRenderer(const std::vector<uint32_t>& picture);

    // ---- sdl_input.cpp ----
    bool handleWindowKey(const SDL_KeyboardEvent& k);
    bool handleWindowButton(int32_t bit);
    bool isPauseKey(SDL_Scancode code) const;
    // Notes a key or pad button pressed, for the next sample.
    void notePress(const SDL_Event& e);
    // Starts the game pads once the first picture is on screen (their start
    // can take a while on a machine with many input devices).
    void startPadsOnceShown();
    void loadPadMappings();
    void openFirstPad();
    void padRemoved(SDL_JoystickID id);
    bool anyButtonHeld();

    // ---- sdl_sound.cpp ----
    // Opens the sound device on its thread, once the first picture is on
    // screen (or a sound is asked for before it), and hands it the sounds.
    void startSoundOnceShown();
    void startSound();
    void attachSounds();
    void applyVolumes();
    void pauseSounds(bool paused);
    // True while the sounds are still being made playable (the device
    // starts opening if it had not); once they are, the requests kept
    // meanwhile are played, in order, and this is false.
    bool soundsPending();
    // One request on a playable device (or, without one, on the bank's clock).
    void playNow(int32_t sound, bool loop, bool restart);
    void stopNow(int32_t sound);

    WindowOptions options_;
    bool running_ = false, ended_ = false, closeRequested_ = false;
    uint32_t subsystems_ = 0;
    std::string title_;
    SDL_Window* window_ = nullptr;

    // With a graphics card: SDL's renderer and the picture as a texture.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* shrunkTexture_ = nullptr;   // the picture shrunk below 1:1
    PixelSize shrunkSize_;
    bool vsync_ = false;            // the renderer shows pictures on the refresh
    bool glSwap_ = false;           // ... through GL, whose swap interval the kit sets
    int32_t swapInterval_ = 1;
    int32_t refreshHz_ = 0;         // the display's refresh rate, 0 when unknown
    std::string drawingName_;       // for --verbose
    std::string drawingWarning_;    // said once the sound thread lets standard error be
    // Without one: the window's own pixels, as last drawn.
    SDL_Surface* surface_ = nullptr;
    PixelSize surfaceSize_;
    PixelRect surfaceRect_;
    bool repaintAll_ = true;        // the black around the picture too
    std::vector<uint32_t> picture_;         // the last picture presented
    std::vector<uint32_t> shrunk_;
    std::vector<uint32_t> lastPicture_;     // the picture the window's pixels show
    std::vector<PixelRect> changed_;        // what changed in them
    std::vector<SDL_Rect> rects_;
    std::vector<uint32_t> converted_;       // for a window of another pixel format

    // The window's real size in pixels as the display server last reported
    // it ({0, 0} when it cannot be asked), measured at every window event
    // and after every change of mode.
    PixelSize shown_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    bool pictureShown_ = false, padsStarted_ = false;
    SoundDevice sound_;
    SoundBank* bank_ = nullptr;
    bool soundStarted_ = false;     // the sound thread was started
    bool soundsAttached_ = false;   // the bank's sounds were handed to it
    bool soundsReady_ = false;      // the sound thread is done and the volumes set
    int32_t musicOwner_ = 0;        // the sound handle the music stream plays
    // What the game asked of the sounds before they were playable, in order.
    struct KeptSound {
        int32_t sound;
        bool play, loop, restart;
    };
    std::vector<KeptSound> waiting_;
    FrameClock clock_;

    // Keys that did a window action, held back from the game until released.
    bool swallowed_[SDL_NUM_SCANCODES] = {};
    // Keys and pad buttons pressed since the last sample of the devices.
    bool pressedSince_[SDL_NUM_SCANCODES] = {};
    uint32_t padPressedSince_ = 0;
    bool pausedByKey_ = false, pausedByFocus_ = false;
    bool frameChecked_ = false;     // the window's frame was measured once
    std::vector<uint32_t> marked_;  // the picture with the pause mark
    WindowKeys windowKeys_;         // the window's own keys, from the settings
    int32_t musicVolume_ = 10, effectsVolume_ = 10;   // 0..10
};
