// The desktop host's window, set-up and frame loop.
#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

#include "CommandLine.h"
#include "DataFolder.h"
#include "DesktopAudio.h"
#include "FrameClock.h"
#include "InputPump.h"
#include "Letterbox.h"
#include "PngFile.h"
#include "RendererChoice.h"
#include "SceneRenderer.h"
#include "SdlDevice.h"
#include "TtfFontMetrics.h"
#include "WindowPlacement.h"
#include "game/arena/ArenaRun.h"
#include "game/session/GameSession.h"
#include "game/session/ReplayWatch.h"
#include "paths/BuildPaths.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UiSystem.h"

namespace desktop {

DesktopHost::DesktopHost(game::RunOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // The session quits as it goes (the game hears of the end even when the
    // loop never ran to it); the scene and the UI's hold on the font go first.
    session_.reset();
    scene_.reset();  // glyph textures, while their renderer lives
    font_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    engine::Debug::CloseFile();  // the session's last lines are in it
}

engine::Engine& DesktopHost::engine() { return session_->engine(); }

std::string DesktopHost::FontPath() {
    if (const char* env = std::getenv("FIGHT_FONT"); env && *env) return env;
    return build_paths::FontFile();
}

bool DesktopHost::Setup() {
    if (options_.dataDir.empty()) {
        std::string why;
        options_.dataDir = DefaultDataFolder(why);
        if (options_.dataDir.empty()) {
            error_ = why;
            return false;
        }
    }
    // A window session is its own game unless a seed is asked for.
    if (!options_.seed) options_.seed = std::random_device{}();
    options_.scenery = true;  // the window draws the backdrops
    if (!OpenWindow()) return false;
    // The last level played, for a bug report: rewritten each time a level ends.
    options_.levelReplayFile = options_.dataDir + "/" + kLastLevelReplay;
    // A daily run from the map that is the best yet keeps its recording too.
    options_.keepDailyReplay = true;
    // The map offers to watch it: this host swaps the sessions.
    options_.watchFromMap = true;

    try {
        font_ = TtfFontMetrics::Load(FontPath());
    } catch (const std::exception& e) {
        error_ = std::string(e.what()) + " (set FIGHT_FONT to a TrueType file)";
        return false;
    }

    // The player log, as desktop games keep one: this run's engine log and the one before.
    {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (const std::string why = engine::Debug::OpenFile(options_.dataDir + "/" + kLogFile); !why.empty())
            engine::Debug::LogWarning("fightgame: " + why + "; the log goes to memory only");
    }
    return StartSession(options_);
}

bool DesktopHost::StartSession(game::RunOptions options) {
    session_ = std::make_unique<game::GameSession>(std::move(options));
    engine::Engine& e = session_->engine();
    // Fonts, device and sound first: the scene lays out its labels and
    // loads its clips as it is built.
    e.ui().SetFont(font_);
    device_ = &engine::Services::Install<SdlDevice>(e.services().device);
    InstallDesktopAudio(e);
    if (beforeSetup) beforeSetup(e);
    if (!session_->Setup()) {
        error_ = session_->error();
        return false;
    }

    scene_ = std::make_unique<SceneRenderer>(renderer_, font_);
    scene_->showTriggers = options_.dev;
    // An idle screen is drawn once: the software renderer's window keeps its
    // pixels between presents (a GPU's back buffer does not). Screenshots
    // read the frame back, so they draw every one.
    scene_->skipUnchanged = software_ && options_.screenshotFile.empty();
    pump_ = std::make_unique<InputPump>(e);
    e.onRender = [this](engine::Engine& eng) { scene_->Draw(eng); };
    SyncScreenSize();
    return true;
}

bool DesktopHost::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("no window: SDL video failed to start: ") + SDL_GetError();
        return false;
    }
    sdlUp_ = true;
    // Closing the window asks the game first; only a signal (SDL_QUIT) ends at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // At most the usable desktop, centred in it (a small screen would cut the HUD off).
    // The dummy and offscreen drivers have no desktop (their made-up 1024x768
    // would shrink every screenshot): the asked size there.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool desktop = driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
    SDL_Rect area{};
    const bool knowArea = desktop && SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0;
    WindowPlacement place = knowArea ? WindowPlacement::Fit(windowWidth, windowHeight, area.x, area.y, area.w, area.h)
                                     : WindowPlacement{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                                       windowHeight};
    window_ = SDL_CreateWindow("Fight", place.x, place.y, place.width, place.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // The window manager's frame is known only now: fit the framed window too.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (knowArea && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        place = WindowPlacement::Fit(windowWidth, windowHeight, area.x, area.y, area.w, area.h, left, top, right,
                                     bottom);
        SDL_SetWindowSize(window_, place.width, place.height);
        SDL_SetWindowPosition(window_, place.x, place.y);
    }
    const RendererChoice chosen = CreateRenderer(window_);
    if (!chosen.renderer) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = chosen.renderer;
    software_ = chosen.software;
#ifdef __EMSCRIPTEN__
    // Without WebGL, SDL's software renderer draws at the page's CSS size into
    // a canvas of device pixels, filling only a corner of it on a phone: that
    // window is opened again at CSS pixels, which fills the page, softer.
    if (software_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_ALLOW_HIGHDPI)) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = SDL_CreateWindow("Fight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight,
                                   SDL_WINDOW_RESIZABLE);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer_) {
            error_ = std::string("no renderer: ") + SDL_GetError();
            return false;
        }
    }
#endif
    return true;
}

// The engine's screen is the letterboxed picture in the renderer's output
// pixels; mouse events count window units, which differ from those on
// high-density displays.
void DesktopHost::SyncScreenSize() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ow <= 0 || oh <= 0) return;  // minimised on some drivers: keep the last size
    const Letterbox box = Letterbox::Fit(ww > 0 ? ww : ow, wh > 0 ? wh : oh, ow, oh);
    engine::Input& in = engine().input();
    if (watching_ && in.screenWidth > 0 && in.screenHeight > 0) {
        // A replay keeps its recorded screen (its touches are in those
        // pixels): drawn scaled into the window's box, pointers mapped into it.
        const float sx = static_cast<float>(box.width) / static_cast<float>(in.screenWidth);
        const float sy = static_cast<float>(box.height) / static_cast<float>(in.screenHeight);
        SDL_RenderSetScale(renderer_, sx, sy);
        Letterbox view = box;
        view.outputWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(ow) / sx)));
        view.outputHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(oh) / sy)));
        view.x = static_cast<int>(std::lround(static_cast<float>(box.x) / sx));
        view.y = static_cast<int>(std::lround(static_cast<float>(box.y) / sy));
        view.width = in.screenWidth;
        view.height = in.screenHeight;
        pump_->view = view;
        scene_->viewport = SDL_Rect{view.x, view.y, view.width, view.height};
        return;
    }
    SDL_RenderSetScale(renderer_, 1, 1);
    in.screenWidth = box.width;
    in.screenHeight = box.height;
    pump_->view = box;
    scene_->viewport = box.fillsOutput() ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{box.x, box.y, box.width, box.height};
}

bool DesktopHost::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void DesktopHost::ToggleFullscreen() {
    // The desktop's own mode: no mode switch, the picture letterboxes into the screen.
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopHost::HandleEvent(const SDL_Event& e) {
    engine::Application& app = engine().services().application;
    if (e.type == SDL_QUIT) {  // a signal: nobody is there to answer a question
        session_->Quit();
        return;
    }
    const bool fullscreenKey = e.type == SDL_KEYDOWN && !e.key.repeat &&
                               (e.key.keysym.sym == SDLK_F11 || ((e.key.keysym.sym == SDLK_RETURN ||
                                                                  e.key.keysym.sym == SDLK_KP_ENTER) &&
                                                                 (e.key.keysym.mod & KMOD_ALT)));
    if (watching_ && !fullscreenKey && HandleWatchEvent(e)) {
        if (e.type == SDL_WINDOWEVENT) scene_->Invalidate();
        return;
    }
    switch (e.type) {
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: app.AskToQuit(); return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: app.SetFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocus(true); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        if (fullscreenKey) {
            ToggleFullscreen();
            return;
        }
        break;
    default:
        if (device_->pads.Handle(e)) return;
        break;
    }
    // Shown again, uncovered, resized: the window's pixels must be drawn anew.
    if (e.type == SDL_WINDOWEVENT) scene_->Invalidate();
    pump_->Handle(e);
}

void DesktopHost::HandleEventsUntil(std::uint32_t until) {
    auto due = [until](const SDL_Event& ev) { return !SDL_TICKS_PASSED(ev.common.timestamp, until + 1); };
    std::vector<SDL_Event> held;
    held.swap(later_);
    for (const SDL_Event& ev : held) {
        if (due(ev)) HandleEvent(ev);
        else later_.push_back(ev);
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Held ones keep their order ahead of newer ones.
        if (later_.empty() && due(ev)) HandleEvent(ev);
        else later_.push_back(ev);
    }
}

bool DesktopHost::ScreenshotDue() const {
    return !options_.screenshotFile.empty() && !shotTaken_ &&
           session_->engine().time().time + 1e-9 >= options_.screenshotAt;
}

bool DesktopHost::TakeScreenshot() {
    shotTaken_ = true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 0)) * 4);
    if (w <= 0 || h <= 0 || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) != 0) {
        error_ = std::string("screenshot: cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines, as PNG wants.
    if (SDL_BYTEORDER == SDL_BIG_ENDIAN)
        for (std::size_t i = 0; i < rgba.size(); i += 4) std::reverse(rgba.begin() + i, rgba.begin() + i + 4);
    if (PngFile::Write(options_.screenshotFile, w, h, rgba, error_)) return true;
    error_ = "screenshot: " + error_;
    return false;
}

bool DesktopHost::Frame(float realDt) {
    // This frame covers real time up to now: what the system has is read
    // (and stamped) first; what arrives while it is handled is the next frame's.
    SDL_PumpEvents();
    HandleEventsUntil(SDL_GetTicks());
    if (watching_) {
        // A watch ends on its close control, Esc or back, or its end shown a while.
        constexpr double kEndShown = 3;
        if (session_->watchOver()) watchHeld_ += static_cast<double>(realDt);
        if (watchLeave_ || session_->watchClosed() || watchHeld_ >= kEndShown ||
            session_->engine().services().application.quitRequested)
            EndWatch();
        if (exitStatus_ != kExitOk) return false;
    } else if (session_->TakeWatchRequest()) {
        BeginWatch();
        if (exitStatus_ != kExitOk) return false;
    }
    engine::Engine& e = engine();
    engine::Application& app = e.services().application;
    if (app.quitRequested) return false;
    SyncScreenSize();

    // --taps and the --autoplay bot as headless, then the step (the scene is
    // drawn in its render phase) and the recording of the last level.
    session_->Step(realDt);

    // Read back before presenting: the back buffer is undefined after it.
    if (ScreenshotDue()) {
        exitStatus_ = TakeScreenshot() ? kExitOk : kExitFailure;
        session_->Quit();
        return false;
    }
    if (scene_->drewLastFrame()) SDL_RenderPresent(renderer_);
    if (options_.seconds && e.time().time + 1e-9 >= *options_.seconds) session_->Quit();
    return !app.quitRequested;
}

// The display's frame period: its refresh rate when SDL knows it, else 60 Hz.
double DesktopHost::FramePeriod() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 360)
        return 1.0 / mode.refresh_rate;
    return game::RunOptions::kDefaultFrameTime;
}

FrameClock DesktopHost::MakeFrameClock(bool paced) const {
    // A screenshot is taken after fixed steps, so the same command gives the same picture.
    const std::optional<double> fixed =
        options_.frameTime ? options_.frameTime
                           : (options_.screenshotFile.empty() ? std::nullopt
                                                              : std::optional<double>(game::RunOptions::kDefaultFrameTime));
    // Screenshots need no pacing.
    return FrameClock(fixed, paced && options_.screenshotFile.empty(), FramePeriod());
}

void DesktopHost::Finish() { session_->Quit(); }

void DesktopHost::DropSession() {
    // What refers to the engine goes before it; the scene's glyphs keep to the renderer.
    pump_.reset();
    scene_.reset();
    device_ = nullptr;
    session_.reset();
}

void DesktopHost::BeginWatch() {
    // The player's session ends as a quit would end it (saves and analytics
    // on disk), without the player having left.
    backPage_ = session_->MapPage();
    session_->EndForSwitch();
    DropSession();
    carried_ = game::ReplayWatch::LeaveRun();
    watching_ = true;
    watchLeave_ = quitAfterWatch_ = false;
    watchHeld_ = 0;
    if (!StartSession(game::ReplayWatch::WatchOptions(options_))) {
        const std::string why = error_;
        error_.clear();
        if (session_) session_->Quit();
        EndWatch(why);
    }
}

void DesktopHost::EndWatch(const std::string& refusal) {
    session_->Quit();  // the replay's own folder goes
    DropSession();
    game::ReplayWatch::ResumeRun(*carried_);
    carried_.reset();
    watching_ = false;
    if (!StartSession(game::ReplayWatch::BackOptions(options_, backPage_))) {
        // The player's session started once: a second start failing is
        // rare (the folder taken meanwhile); the loop ends with the reason.
        exitStatus_ = kExitFailure;
        if (session_) session_->Quit();
        return;
    }
    if (!refusal.empty())
        if (game::ArenaRun* run = session_->scene() ? session_->scene()->arena.get() : nullptr) run->RefuseWatch(refusal);
    if (quitAfterWatch_) engine().services().application.AskToQuit();
}

bool DesktopHost::HandleWatchEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            // Back to the map, where the quit is asked as on any first screen.
            watchLeave_ = quitAfterWatch_ = true;
            return true;
        }
        // The replay raises the focus changes it recorded, and no other.
        return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
               e.window.event == SDL_WINDOWEVENT_MINIMIZED;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            watchLeave_ = true;
        return true;
    case SDL_KEYUP: return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            watchLeave_ = true;
        return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;  // the pointer's: the close control is pressed with them
    }
}

void DesktopHost::SetFocus(bool focused) {
    if (watching_) return;
    engine().services().application.SetFocus(focused);
}

int DesktopHost::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    FrameClock clock = MakeFrameClock(true);
    for (;;) {
        if (!Frame(static_cast<float>(clock.Begin(seconds())))) break;
        if (const double wait = clock.WaitAfter(seconds()); wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    Finish();
    return exitStatus_;
}

}  // namespace desktop
