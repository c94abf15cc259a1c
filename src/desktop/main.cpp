// fightgame's entry point: reads the command line and runs a game session,
// headless (--headless), in the desktop window, or in a web page (the
// browser build).
#include <cstdio>
#include <memory>

#include "CommandLine.h"
#include "DataFolder.h"
#include "DesktopAudio.h"
#include "DesktopHost.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "support/QV_Logger.h"
#ifdef __EMSCRIPTEN__
#include "desktop/web/BrowserPage.h"
#endif

int main(int argc, char** argv) {
    const desktop::CommandLineResult cl = desktop::ParseCommandLine(argc, argv);
    if (!cl.output.empty()) std::fputs(cl.output.c_str(), stdout);
    if (!cl.error.empty()) std::fprintf(stderr, "%s\n", cl.error.c_str());
    if (!cl.proceed) return cl.exitCode;
    // The ad system's diagnostics, and the engine's debug lines on stderr, are for developers only.
    QV_Logger::SetDevOutput(cl.options.run.dev);
    engine::Debug::SetDebugOnStderr(cl.options.run.dev);

#ifdef __EMSCRIPTEN__
    if (!cl.options.headless) {
        // In a web page: the data folder the page keeps in IndexedDB, and frames from the browser.
        game::RunOptions run = cl.options.run;
        if (run.dataDir.empty()) run.dataDir = desktop::kBrowserDataFolder;
        auto host = std::make_unique<desktop::DesktopHost>(run);
        host->beforeSetup = desktop::ReportFileChangesToPage;
        if (!host->Setup()) {
            std::fprintf(stderr, "fightgame: %s\n", host->error().c_str());
            return desktop::kExitFailure;
        }
        desktop::RunInBrowser(std::move(host));
        return desktop::kExitOk;
    }
#endif
    if (!cl.options.headless) {
        desktop::DesktopHost host(cl.options.run);
        if (!host.Setup()) {
            std::fprintf(stderr, "fightgame: %s\n", host.error().c_str());
            return desktop::kExitFailure;
        }
        const int status = host.Run();
        if (status != desktop::kExitOk) std::fprintf(stderr, "fightgame: %s\n", host.error().c_str());
        return status;
    }

    game::RunOptions run = cl.options.run;
    if (run.dataDir.empty() && run.replayFile.empty()) {
        std::string why;
        run.dataDir = desktop::DefaultDataFolder(why);
        if (run.dataDir.empty()) {
            std::fprintf(stderr, "fightgame: %s\n", why.c_str());
            return desktop::kExitFailure;
        }
    }

    game::GameSession session(run);
    // Headless keeps the null device's frame-clock time but decodes every clip.
    desktop::InstallClipDecoder(session.engine());
    if (!session.Setup()) {
        std::fprintf(stderr, "fightgame: %s\n", session.error().c_str());
        return desktop::kExitFailure;
    }
    const game::RunSummary summary = session.Run();
    std::fputs(session.explanation().c_str(), stdout);
    std::printf("%s\n", summary.ToJson().c_str());
    std::fflush(stdout);
    if (!session.replayNote().empty()) std::fprintf(stderr, "fightgame: %s\n", session.replayNote().c_str());
    for (const std::string& p : session.replayProblems()) std::fprintf(stderr, "fightgame: %s\n", p.c_str());
    if (!session.recordError().empty()) std::fprintf(stderr, "fightgame: %s\n", session.recordError().c_str());
    return session.replayProblems().empty() && session.recordError().empty() ? desktop::kExitOk
                                                                             : desktop::kExitFailure;
}
