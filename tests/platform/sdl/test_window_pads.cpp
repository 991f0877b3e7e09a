// Game pads in the window back end, with SDL's virtual pads (no hardware, no
// display): plugged in during play, their buttons, the left stick and the
// triggers are sampled as the pad's bits (the program's bindings make them
// the game's keys), a press let go between two samples still counts, and the
// next pad takes over when the first is pulled out.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backends.h"
#include "tests/support/env_var.h"
#include "tests/support/files.h"
#include "platform/keys.h"

namespace {

// A pad with the buttons and axes of a common game controller.
int attachPad(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

struct PadKit {
    EnvVar video{"SDL_VIDEODRIVER", "dummy"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    // The dummy window never has the focus, and SDL ignores pads without it.
    EnvVar background{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
    std::unique_ptr<Kit> kit = makeSdlKit(WindowOptions{});
    bool ok = false;
    std::string said;
    PadKit() {
        testing::internal::CaptureStderr();
        ok = kit->start("Pelkin 2");
        // The pads start once the first picture is on screen.
        if (ok) kit->present(std::vector<uint32_t>(480 * 420, 0)), kit->pumpEvents();
        said = testing::internal::GetCapturedStderr();
    }
    ~PadKit() { kit->end(); }
    DeviceState devices() {
        kit->pumpEvents();
        return kit->sampleDevices();
    }
};

// The pad's button bits that are set, by number.
std::vector<int> held(const DeviceState& d) {
    std::vector<int> out;
    for (int i = 0; i < 32; ++i)
        if (d.padButtons >> i & 1u) out.push_back(i);
    return out;
}

// The bit of a game controller button.
constexpr int bit(SDL_GameControllerButton b) { return b + 1; }

}  // namespace

TEST(GamePads, TheyStartOnceTheFirstPictureIsShown) {
    // Their start can take a while on a machine with many input devices:
    // the window shows the game first.
    EnvVar video{"SDL_VIDEODRIVER", "dummy"}, audio{"SDL_AUDIODRIVER", "dummy"};
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no game controller support here";
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    std::unique_ptr<Kit> kit = makeSdlKit(WindowOptions{});
    testing::internal::CaptureStderr();
    const bool ok = kit->start("Pelkin 2");
    const std::string said = testing::internal::GetCapturedStderr();
    if (!ok) GTEST_SKIP() << "no window here: " << said;
    kit->pumpEvents();
    kit->waitMilliseconds(1);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    kit->present(std::vector<uint32_t>(480 * 420, 0));
    kit->waitMilliseconds(1);   // the frame's wait after its picture
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    kit->end();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
}

TEST(GamePads, PluggedInDuringPlayTheirButtonsAreSampled) {
    PadKit p;
    if (!p.ok || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no game controller support here";
    EXPECT_EQ(held(p.devices()), std::vector<int>{});
    EXPECT_FALSE(p.devices().hasPad);
    const int first = attachPad("first pad");
    ASSERT_GE(first, 0) << SDL_GetError();
    p.kit->pumpEvents();   // the pad arrives
    SDL_Joystick* pad = SDL_JoystickOpen(first);
    ASSERT_NE(pad, nullptr);

    struct Case {
        int button = -1, axis = -1, value = 0;
        std::vector<int> bits;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, {bit(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, {bit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
        {SDL_CONTROLLER_BUTTON_A, -1, 0, {bit(SDL_CONTROLLER_BUTTON_A)}},   // the south face button: 1
        {SDL_CONTROLLER_BUTTON_START, -1, 0, {bit(SDL_CONTROLLER_BUTTON_START)}},
        {SDL_CONTROLLER_BUTTON_B, -1, 0, {bit(SDL_CONTROLLER_BUTTON_B)}},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, -30000, {kPadBitStickLeft}},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, 30000, {kPadBitStickLeft + 1}},
        {-1, SDL_CONTROLLER_AXIS_LEFTY, -30000, {kPadBitStickLeft + 2}},
        {-1, SDL_CONTROLLER_AXIS_LEFTY, 30000, {kPadBitStickLeft + 3}},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, 8000, {}},          // a stick barely off centre
        {-1, SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},        // the right stick is no button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " axis " << c.axis << " " << c.value);
        if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, 1);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, static_cast<Sint16>(c.value));
        EXPECT_EQ(held(p.devices()), c.bits);
        if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, 0);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
        EXPECT_EQ(held(p.devices()), std::vector<int>{});
    }
    EXPECT_TRUE(p.devices().hasPad);
    // A press let go before the next sample still counts once.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    p.kit->pumpEvents();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(held(p.devices()), std::vector<int>{bit(SDL_CONTROLLER_BUTTON_A)});
    EXPECT_EQ(held(p.devices()), std::vector<int>{});
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);

    // A second pad waits; pulling out the first hands over to it.
    const int second = attachPad("second pad");
    ASSERT_GE(second, 0);
    p.kit->pumpEvents();
    SDL_Joystick* pad2 = SDL_JoystickOpen(second);
    ASSERT_NE(pad2, nullptr);
    SDL_JoystickSetVirtualButton(pad2, SDL_CONTROLLER_BUTTON_A, 1);
    // The first pad feeds the game.
    EXPECT_EQ(held(p.devices()),
              (std::vector<int>{bit(SDL_CONTROLLER_BUTTON_DPAD_LEFT), bit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(first);
    EXPECT_EQ(held(p.devices()), std::vector<int>{bit(SDL_CONTROLLER_BUTTON_A)});
    SDL_JoystickClose(pad2);
    SDL_JoystickDetachVirtual(0);
    EXPECT_EQ(held(p.devices()), std::vector<int>{});
}

TEST(GamePads, AMappingFileInTheDataFolderMakesAnUnknownPadUsable) {
    // A plain joystick that SDL knows no mapping for.
    auto attachPlain = [] {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 2;
        desc.nbuttons = 4;
        desc.name = "plain stick";
        desc.vendor_id = 0x1234;   // mappings are matched by vendor and product
        desc.product_id = 0x5678;
        return SDL_JoystickAttachVirtualEx(&desc);
    };
    EnvVar background{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};   // before the joysticks start
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    int index = attachPlain();
    ASSERT_GE(index, 0);
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    if (SDL_IsGameController(index)) GTEST_SKIP() << "SDL maps plain virtual sticks by itself";

    TempDir data;
    EnvVar xdg("XDG_DATA_HOME", data.path.c_str());
    // Button 3 is the south button, button 2 Start, the first axis left and right.
    ASSERT_TRUE(writeBytes(data.file("pelkin2/gamecontrollerdb.txt"),
                           "# a mapping of our own\n" + std::string(guid) +
                               ",plain stick,a:b3,start:b2,leftx:a0,lefty:a1,platform:Linux,\n"));
    {
        PadKit p;
        ASSERT_TRUE(p.ok);
        index = attachPlain();
        ASSERT_GE(index, 0);
        p.kit->pumpEvents();
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        SDL_JoystickSetVirtualButton(stick, 3, 1);
        SDL_JoystickSetVirtualAxis(stick, 0, -32000);
        EXPECT_EQ(held(p.devices()), (std::vector<int>{bit(SDL_CONTROLLER_BUTTON_A), kPadBitStickLeft})) << p.said;
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(index);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
