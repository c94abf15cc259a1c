// Which SDL renderer the window draws with. A GPU's when the machine has
// one; otherwise SDL's own software renderer, since OpenGL on Mesa's
// software rasteriser (what SDL picks on a machine without a GPU) costs a
// hundred megabytes, dozens of threads and far more CPU for the same
// picture. FIGHT_RENDERER=software or =accelerated overrides the choice.
#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace desktop {

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;  ///< null: none could be made (SDL_GetError says why)
    bool software = false;             ///< SDL's software renderer
};

RendererChoice CreateRenderer(SDL_Window* window);

}  // namespace desktop
