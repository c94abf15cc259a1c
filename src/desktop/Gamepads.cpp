// Opening and closing game pads as they come and go.
#include "Gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

Gamepads::Gamepads() {
    up_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL also queues an "added" event for each of these; Open skips a pad already open.
    if (up_)
        for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepads::~Gamepads() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
    if (up_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : open_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) open_.push_back(c);
}

bool Gamepads::Handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        Open(e.cdevice.which);  // a device index here
        return true;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {  // an instance id here
        std::erase_if(open_, [&](SDL_GameController* c) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
            SDL_GameControllerClose(c);
            return true;
        });
        return true;
    }
    return false;
}

void Gamepads::Rumble(unsigned ms) {
    // No motor: the call fails, and that is worth no message.
    for (SDL_GameController* c : open_) SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, ms);
}

}  // namespace desktop
