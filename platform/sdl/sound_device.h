// The window's sound device: SDL's audio with SDL_mixer, opened on a thread
// of its own once the first picture is on screen (the title is silent), and
// the loaded sounds read from their files and made playable on that thread
// too, in the order they were loaded, while the game goes on. Nothing is
// played before that thread is done (doneSoFar, then waitReady): the kit
// keeps what the game asks for meanwhile and plays it then, in order.
//
// The device plays 16-bit stereo at 44100 Hz, the game's own format (its
// effects are 16-bit mono at 44100 Hz, its music Ogg Vorbis stereo at 44100
// Hz), and never another: SDL converts for a sound card that wants
// something else, a buffer at a time while it plays, and an effect needs no
// conversion at load, only its one channel doubled.
#pragma once
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SoundDevice {
public:
    struct Player {
        Mix_Chunk* chunk = nullptr;      // an effect, whole in memory
        Mix_Music* music = nullptr;      // music, decoded while it plays
        int32_t firstChannel = 0;        // an effect's channels: one per buffer
        std::vector<int16_t> samples;    // an effect's samples, when the kit made them
        std::vector<uint8_t> file;       // music read from its file, decoded from here
    };

    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() { close(); }

    // Starts opening the device on the sound thread. Until waitOpen returns,
    // the caller starts or stops no other part of SDL, and neither writes to
    // nor redirects standard error: the thread mutes it while the sound
    // libraries start (they complain there about missing devices).
    void start();
    // Waits for the device to be open; false, after one line on standard
    // error (said once), when there is none and the game runs silently.
    bool waitOpen();
    // Makes the sound of this handle playable, with one channel for each of
    // its buffers (`voices`); the sound thread does it when it runs, without
    // waiting for the device to open. An effect's file (`bytes`) is handed over;
    // music is played from `music`, `musicSize` bytes that stay where they
    // are for as long as the device is open.
    void attach(int32_t handle, const std::string& name, std::vector<uint8_t> bytes, const uint8_t* music,
                size_t musicSize, int32_t voices);
    // The same for a sound still in its file (`file`, a full path), which the
    // sound thread reads: music (decoded while it plays) or an effect. A file
    // that cannot be read then is one line on standard error, and silent.
    void attachFile(int32_t handle, const std::string& name, const std::string& file, bool music, int32_t voices);
    // Whether the sound thread has done every job so far (or was never
    // started): waitReady then returns at once.
    bool doneSoFar();
    // Waits until every sound attached so far is playable; a sound that could
    // not be made so gets one line on standard error and stays silent.
    void waitReady();
    // The player of a handle after waitReady; nullptr for none.
    const Player* player(int32_t handle) const;
    // Whether the sound thread is done (everything playable) and the device
    // open.
    bool ready() const { return !thread_.joinable() && open_; }
    // Stops every sound and closes the device.
    void close();

private:
    struct Job {
        int32_t handle = 0;
        std::string name;
        std::vector<uint8_t> bytes;
        const uint8_t* music = nullptr;
        size_t musicSize = 0;
        int32_t voices = 1;
        std::string file;          // read on the sound thread when not ""
        bool musicFile = false;    // ... as music
    };

    void run();
    void queue(Job job);
    void make(Job& job);
    bool readFile(Player& p, Job& job);
    bool makeEffect(Player& p, const std::vector<uint8_t>& bytes);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool finishing_ = false;
    bool working_ = false;         // the thread is making a job playable
    enum class State { Closed, Opening, Open, Failed } state_ = State::Closed;
    bool audioStarted_ = false;    // SDL's audio subsystem, to be stopped at close
    bool open_ = false;            // read by the caller only after waitOpen
    bool told_ = false;            // the missing device has been reported
    std::string openError_;
    // Written by the sound thread while it runs, read after waitReady.
    std::vector<Player> players_;  // by handle - 1
    std::vector<std::string> errors_;
    int32_t channels_ = 0;
    int deviceRate_ = 0, deviceChannels_ = 0;
    Uint16 deviceFormat_ = 0;
};
