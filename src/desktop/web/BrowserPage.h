// The desktop host in a web page (the build for the browser): the browser's
// animation frames drive the host's frame through the same FrameClock the
// desktop loop uses, unpaced (the browser paces them), and the page's script
// (web/page.js) talks to the game through a few exported calls:
//   - fight_page_focus(0|1): the page was hidden or turned to portrait, or
//     came back; the game hears it as the window's focus (a fight pauses),
//     and every held finger is let go;
//   - fight_test_summary(): the run's headless-style summary line, and
//     fight_test_frame_ms(): the main thread's time in the last frame,
//     fight_test_touches(): touches begun and the engine ids held now;
//     read-only, for the page's tests and benchmarks.
// The data folder is kBrowserDataFolder, which the page mounts from the
// browser's lasting store (IndexedDB) before the game starts; the game's
// files report each completed change, and the page copies the folder there
// (Module.fightFilesChanged). Everything here is compiled for the browser
// only (src/desktop/web/).
#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace desktop {

class DesktopHost;

inline constexpr const char* kBrowserDataFolder = "/persist";

// Makes the engine's files report their changes to the page (before the session's Setup).
void ReportFileChangesToPage(engine::Engine& e);
// Hands the host to the browser's frames and returns at once; the page keeps
// the host (and the program) alive until the game asks to quit.
void RunInBrowser(std::unique_ptr<DesktopHost> host);

}  // namespace desktop
