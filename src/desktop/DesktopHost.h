// The desktop game: an SDL window ("Fight", resizable, 1280 x 720 at
// first) with a renderer (accelerated when the machine has one, else SDL's
// software renderer), OpenAL sound, SDL's clipboard and rumble, and a
// frame loop that measures each frame (at most 0.1 s), steps the engine,
// draws the scene and presents it in step with the display.
//
// The game is set up exactly as for a headless run (data folder, seed,
// layers, audio catalogue, scene); only the host around it differs. The
// loop ends on the window's close button, Escape, --seconds, a screenshot
// taken, or the game asking to quit; each way ends through the session's
// Quit, as a headless run does, so the quitting event fires once.
#pragma once

#include <memory>
#include <string>

#include "game/RunOptions.h"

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
class TtfFontMetrics;

class DesktopHost {
public:
    explicit DesktopHost(game::RunOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    int windowWidth = 1280;  ///< window size at start, pixels
    int windowHeight = 720;

    // Opens the window and sets the game up. False when it cannot;
    // error() then says what failed.
    bool Setup();
    // Runs frames until the loop ends; returns the program's exit status.
    int Run();
    // One frame of `realDt` seconds: events, step, draw, screenshot when
    // due, present. False once the loop should end.
    bool Frame(float realDt);

    const std::string& error() const { return error_; }
    int exitStatus() const { return exitStatus_; }
    bool softwareRenderer() const { return software_; }
    engine::Engine& engine();
    SDL_Renderer* renderer() const { return renderer_; }
    InputPump& inputPump() { return *pump_; }
    SceneRenderer& sceneRenderer() { return *scene_; }

    // Where the UI font is read from: $FIGHT_FONT if set, else the build's default.
    static std::string FontPath();

private:
    bool OpenWindow();
    void HandleEvent(const SDL_Event& e);
    void SyncScreenSize();
    bool ScreenshotDue() const;
    bool TakeScreenshot();
    double FramePeriod() const;

    game::RunOptions options_;
    std::unique_ptr<game::GameSession> session_;  // the shared set-up path and the engine
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<TtfFontMetrics> font_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<InputPump> pump_;
    std::string error_;
    int exitStatus_ = 0;
    bool sdlUp_ = false;
    bool software_ = false;
    bool shotTaken_ = false;
};

}  // namespace desktop
