// Renderer choice: a GPU's OpenGL, or SDL's software renderer.
#include "RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace {

// A GPU driver on Linux shows as a DRI device (Mesa's drivers) or an NVIDIA one.
bool MachineHasGpuDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's WebGL: it draws the canvas at its device pixels
#else
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#endif
}

// True when the renderer's OpenGL context draws on the CPU (llvmpipe, softpipe, swrast).
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* n = reinterpret_cast<const char*>(name);
    return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "Software Rasterizer") ||
           std::strstr(n, "swrast");
}

}  // namespace

RendererChoice CreateRenderer(SDL_Window* window) {
    const char* asked = std::getenv("FIGHT_RENDERER");
    const bool forceSoftware = asked && std::strcmp(asked, "software") == 0;
    const bool forceGpu = asked && std::strcmp(asked, "accelerated") == 0;
    RendererChoice c;
    if (!forceSoftware && (forceGpu || MachineHasGpuDevice())) {
        c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (c.renderer && !forceGpu && OnSoftwareGl(c.renderer)) {
            SDL_DestroyRenderer(c.renderer);
            c.renderer = nullptr;
        }
        if (c.renderer) return c;
    }
    // Without this the software renderer's window surface still loads the GPU driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!c.renderer) c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    c.software = c.renderer != nullptr;
    return c;
}

}  // namespace desktop
