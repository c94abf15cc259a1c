// The host's frames on the browser's animation frames, and the page's calls.
#include "desktop/web/BrowserPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/FlushingFiles.h"
#include "desktop/FrameClock.h"
#include "desktop/InputPump.h"
#include "game/session/GameSession.h"
#include "platform/Engine.h"
#include "platform/Services.h"

// The page's hook for the end of the game: a named parameter rather than
// EM_ASM's $0, which clang warns about as a '$' in an identifier.
EM_JS(void, TellPageGameEnded, (int status), {
    if (Module.fightEnded) Module.fightEnded(status);
});

namespace desktop {

namespace {

struct Page {
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<FrameClock> clock;
    double lastFrameMs = 0;  // the main thread's time in the last frame
    bool drawn = false;
};
Page* page = nullptr;

void OneFrame() {
    const double start = emscripten_get_now();
    const double dt = page->clock->Begin(start / 1000.0);
    const bool more = page->host->Frame(static_cast<float>(dt));
    page->lastFrameMs = emscripten_get_now() - start;
    if (!page->drawn) {
        page->drawn = true;
        EM_ASM({ if (Module.fightFirstFrame) Module.fightFirstFrame(); });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    page->host->Finish();
    // The page shows that the game has ended (a tab cannot close itself).
    TellPageGameEnded(page->host->exitStatus());
}

}  // namespace

void ReportFileChangesToPage(engine::Engine& e) {
    std::shared_ptr<engine::Files>& files = e.services().files;
    files = std::make_shared<FlushingFiles>(files, [] {
        EM_ASM({ if (Module.fightFilesChanged) Module.fightFilesChanged(); });
    });
}

void RunInBrowser(std::unique_ptr<DesktopHost> host) {
    page = new Page;  // lives as long as the page
    page->clock = std::make_unique<FrameClock>(host->MakeFrameClock(false));
    page->host = std::move(host);
    // 0 frames a second: on the browser's animation frames. No simulated
    // infinite loop: main returns, and the runtime stays for the frames.
    emscripten_set_main_loop(OneFrame, 0, 0);
}

}  // namespace desktop

extern "C" {

EMSCRIPTEN_KEEPALIVE void fight_page_focus(int focused) {
    using desktop::page;
    if (!page || !page->host) return;
    page->host->SetFocus(focused != 0);
    if (!focused) page->host->inputPump().CancelAll();
}

EMSCRIPTEN_KEEPALIVE double fight_test_frame_ms() {
    using desktop::page;
    return page ? page->lastFrameMs : 0.0;
}

EMSCRIPTEN_KEEPALIVE const char* fight_test_touches() {
    using desktop::page;
    static std::string line;
    line = "{\"begun\":0,\"held\":[]}";
    if (!page || !page->host) return line.c_str();
    const desktop::InputPump& pump = page->host->inputPump();
    line = "{\"begun\":" + std::to_string(pump.touchesBegun()) + ",\"held\":[";
    const std::vector<int> ids = pump.heldIds();
    for (std::size_t i = 0; i < ids.size(); ++i) line += (i ? "," : "") + std::to_string(ids[i]);
    line += "]}";
    return line.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fight_test_summary() {
    using desktop::page;
    static std::string line;
    line = page && page->host ? page->host->session().Summary().ToJson() : std::string("{}");
    return line.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
