// The desktop device on the dummy video driver: the clipboard round-trips
// inside the process, and a vibration without any controller does nothing
// and says nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "desktop/SdlDevice.h"
#include "platform/Log.h"

TEST(SdlDevice, ClipboardRoundTripsAndVibratingWithoutAControllerIsQuiet) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        desktop::SdlDevice device;
        device.SetClipboard("FIGHT-1234");
        EXPECT_EQ(device.GetClipboard(), "FIGHT-1234");
        const std::size_t errors = engine::Debug::ErrorLines().size();
        device.Vibrate();
        device.Vibrate();
        EXPECT_EQ(engine::Debug::ErrorLines().size(), errors);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}
