// The command line of fightgame: what it accepts and how it is checked.
// CLI11 is used in CommandLine.cpp only (it is slow to compile).
#pragma once

#include <string>
#include <vector>

#include "game/run/RunOptions.h"

namespace desktop {

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;        ///< the run could not go on (data folder, authored data)
constexpr int kExitNoDesktop = 2;      ///< the desktop host is not available in this build
constexpr int kExitBadArguments = 64;  ///< the command line was wrong (as sysexits' EX_USAGE)

struct Options {
    bool headless = false;  ///< run without a window, as fast as the machine allows
    game::RunOptions run;   ///< what to run, for either host
};

struct CommandLineResult {
    Options options;        ///< valid when `proceed`
    bool proceed = false;   ///< true: run the game; false: end now with exitCode
    int exitCode = kExitOk; ///< when !proceed: 0 after --help, kExitBadArguments on an error
    std::string output;     ///< text for stdout (the help)
    std::string error;      ///< message for stderr, naming the bad argument
};

// `args` is the whole command line, program name first.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace desktop
