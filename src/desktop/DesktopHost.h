// The desktop game: an SDL window ("Fight", resizable, 1280 x 720 at
// first) with a renderer (accelerated when the machine has one, else SDL's
// software renderer), OpenAL sound, SDL's clipboard and rumble, and a
// frame loop that measures each frame (at most 0.1 s), steps the engine,
// draws the scene and presents it in step with the display.
//
// The game is set up exactly as for a headless run (data folder, seed,
// layers, audio catalogue, scene); only the host around it differs. The
// picture is the 1920x1080 reference frame fitted to the window keeping
// its aspect (Letterbox), in the renderer's real pixels; F11 and Alt+Enter
// toggle full screen. Events are taken in the frame whose time span holds
// their SDL timestamp. The window's close button asks the game to confirm
// (Application::AskToQuit); focus lost or minimised tells the game
// (Application::SetFocus); a recording keeps both. The loop ends on a
// confirmed quit, a signal, --seconds, a screenshot taken, or the game
// asking to quit; each way ends through the session's Quit, as a headless
// run does, so the quitting event fires once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameClock.h"
#include "game/session/ReplayWatch.h"
#include "game/run/RunOptions.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Engine;
}
namespace game {
class GameSession;
}

namespace desktop {

class InputPump;
class SceneRenderer;
class SdlDevice;
class TtfFontMetrics;

class DesktopHost {
public:
    // In the data folder: the session up to the end of the last level played
    // (or to the window's close, when it closed on a level in play).
    static constexpr const char* kLastLevelReplay = "last-level.replay";
    static constexpr const char* kLogFile = "fightgame.log";  ///< the player log; the run before: fightgame.prev.log

    explicit DesktopHost(game::RunOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    int windowWidth = 1280;  ///< window size asked at start, pixels (shrunk to fit a smaller desktop)
    int windowHeight = 720;
    /// Called by Setup once the engine exists, before the game is built on it
    /// (the browser wraps the engine's files here).
    std::function<void(engine::Engine&)> beforeSetup;

    // Opens the window and sets the game up. False when it cannot;
    // error() then says what failed.
    bool Setup();
    // Runs frames until the loop ends; returns the program's exit status.
    int Run();
    // The steps of this run's frames (fixed for a screenshot or --frame-time);
    // `paced` asks for sleeps between frames, which the browser does not need.
    FrameClock MakeFrameClock(bool paced) const;
    // Ends the session once the loop is over (Run does this itself).
    void Finish();
    // One frame of `realDt` seconds: events, step, draw, screenshot when
    // due, present. False once the loop should end.
    bool Frame(float realDt);

    const std::string& error() const { return error_; }
    int exitStatus() const { return exitStatus_; }
    bool softwareRenderer() const { return software_; }
    engine::Engine& engine();
    game::GameSession& session() { return *session_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    InputPump& inputPump() { return *pump_; }
    SceneRenderer& sceneRenderer() { return *scene_; }

    // The page's or window's focus, as the game should hear it (not while a
    // replay is watched: the run plays as it was recorded).
    void SetFocus(bool focused);
    // A replay of the best daily run is playing in place of the player's session.
    bool watching() const { return watching_; }

    bool fullscreen() const;
    void ToggleFullscreen();

    // Where the UI font is read from: $FIGHT_FONT if set, else the build's default.
    static std::string FontPath();

private:
    bool OpenWindow();
    // Builds a session on `options` with the window's services (font, pads,
    // sound) and its renderer and input; false with error_ when it cannot start.
    bool StartSession(game::RunOptions options);
    // The session goes (it has ended), and so does what was built on its engine.
    void DropSession();
    // The map's WATCH BEST: the player's session makes way for the replay.
    void BeginWatch();
    // Back from the replay to the player's session, on the map; a refusal
    // (the replay could not start) is shown there.
    void EndWatch(const std::string& refusal = {});
    // During a watch: the keys, buttons and window events that end it; true
    // when `e` is taken (no event but a pointer's reaches the replayed run).
    bool HandleWatchEvent(const SDL_Event& e);
    void HandleEvent(const SDL_Event& e);
    // Events stamped up to `until` (SDL ticks), the ones held from before first; later ones wait.
    void HandleEventsUntil(std::uint32_t until);
    void SyncScreenSize();
    bool ScreenshotDue() const;
    bool TakeScreenshot();
    double FramePeriod() const;

    game::RunOptions options_;  // the player's session (the way back from a watch starts from them)
    std::unique_ptr<game::GameSession> session_;  // the shared set-up path and the engine
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<TtfFontMetrics> font_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<InputPump> pump_;
    SdlDevice* device_ = nullptr;  // the engine's device service: the game pads
    std::vector<SDL_Event> later_;  // polled, but stamped after the frame that polled them
    std::string error_;
    int exitStatus_ = 0;
    bool sdlUp_ = false;
    bool software_ = false;
    bool shotTaken_ = false;
    bool watching_ = false;
    bool watchLeave_ = false;    // Esc, back or a pad's B/Back during the watch
    bool quitAfterWatch_ = false;  // the window was closed during the watch: asked again on the map
    double watchHeld_ = 0;       // real seconds the replay's end has been shown
    int backPage_ = 0;           // the map's page the watch was started from, for the way back
    std::shared_ptr<game::ReplayWatch::CarriedRun> carried_;  // the run's class-wide state, kept through a watch
};

}  // namespace desktop
