// The game pads plugged in, through SDL's game controller API: those there
// at the start and any plugged in later are opened, unplugged ones closed.
// Their buttons reach the game as SDL controller events (see InputPump);
// this set only keeps them open and rumbles them.
#pragma once

#include <vector>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace desktop {

class Gamepads {
public:
    // Starts SDL's game controller subsystem; a machine without one has no pads.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens or closes on a device added or removed; true when it was one.
    bool Handle(const SDL_Event& e);
    // A short rumble on every pad that has a motor; quietly nothing otherwise.
    void Rumble(unsigned ms);

private:
    void Open(int deviceIndex);
    std::vector<SDL_GameController*> open_;
    bool up_ = false;
};

}  // namespace desktop
