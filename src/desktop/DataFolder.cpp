// The per-user data folder through SDL (works without SDL_Init).
#include "DataFolder.h"

#include <SDL.h>

namespace desktop {

std::string DefaultDataFolder(std::string& message) {
    char* path = SDL_GetPrefPath("Qorvell", "fightgame");
    if (!path) {
        message = std::string("no per-user data folder (") + SDL_GetError() + "); give one with --data-dir";
        return {};
    }
    std::string out = path;
    SDL_free(path);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace desktop
