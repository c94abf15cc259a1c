// Preloaded (LD_PRELOAD) into a program that desktop_window starts: at its
// first SDL_RenderPresent it writes the monotonic clock, in nanoseconds, to
// the file descriptor named by FIGHT_FIRST_PRESENT_FD. The program itself is
// unchanged, so the game and the bare program are timed the same way.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    static bool told = false;
    if (told) return;
    told = true;
    const char* fd = std::getenv("FIGHT_FIRST_PRESENT_FD");
    if (!fd) return;
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    [[maybe_unused]] const auto n = ::write(std::atoi(fd), &ns, sizeof ns);
}
