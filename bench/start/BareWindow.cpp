// The least program of the game's kind, the floor of the start-up rows in
// desktop_window: an SDL window with the software renderer, an OpenAL context
// and one TrueType font (argv[1]), one frame cleared and presented. It links
// only SDL, SDL_ttf and OpenAL, so its start is theirs alone.
#include <SDL.h>
#include <SDL_ttf.h>
#include <AL/al.h>
#include <AL/alc.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ALCdevice* dev = alcOpenDevice(nullptr);
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    if (ctx) alcMakeContextCurrent(ctx);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(argv[1], 32);
    if (!r || !font) return 1;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, 40, 50, 80, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    TTF_CloseFont(font);
    TTF_Quit();
    alcMakeContextCurrent(nullptr);
    if (ctx) alcDestroyContext(ctx);
    if (dev) alcCloseDevice(dev);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
