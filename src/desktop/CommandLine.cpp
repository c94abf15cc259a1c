// Parsing and checking of fightgame's arguments. Numbers are read as text
// and checked here, so every bad value gets a message naming the flag and
// the value (CLI11 alone would wrap "-1" into a huge seed and accept "nan").
#include "CommandLine.h"

#include "game/arena/DailyChallenge.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace desktop {
namespace {

using game::RunOptions;

// Thrown by the checks below; caught in ParseCommandLine.
struct BadArgument {
    // Holds only the flag and the complaint; ParseCommandLine adds the program name in front and
    // the hint about --help behind.
    std::string message;
};

// The quotes make an empty or blank value visible in a message, as in --ads: "" is not one of
// fill, nofill, offline.
std::string Shown(const std::string& s) { return "\"" + s + "\""; }

// A plain decimal number: optional '-', digits, optional fraction and exponent.
double Decimal(const std::string& flag, const std::string& text) {
    // Only the first character after an optional minus is examined here. It must be a digit or a
    // point, which turns away "nan", "inf" and "+5" before from_chars, which would accept the
    // first two.
    const std::string_view digits = !text.empty() && text[0] == '-' ? std::string_view(text).substr(1) : text;
    double v = 0;
    if (!digits.empty() && (std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.')) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text has to be consumed, so "1.5s" fails although "1.5" parses. A value too
        // large for a double, such as "1e999", sets ec and ends in the same message.
        if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(v)) return v;
    }
    throw BadArgument{flag + ": " + Shown(text) + " is not a number"};
}

std::uint64_t Unsigned(const std::string& flag, const std::string& text) {
    std::uint64_t v = 0;
    // Checking the characters first refuses "-1", "+1", " 1" and "1.0" as well as the empty text.
    // Leading zeros pass, so "007" is 7.
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // A text of digits alone can still exceed 64 bits; it gets a message of its own, because
        // calling it not a whole number would mislead.
        if (ec == std::errc::result_out_of_range)
            throw BadArgument{flag + ": " + text + " is too large (at most 18446744073709551615)"};
        if (ec == std::errc() && end == text.data() + text.size()) return v;
    }
    throw BadArgument{flag + ": " + Shown(text) + " is not a whole number >= 0"};
}

// Every option as text, so the checks above see exactly what was typed.
struct Raw {
    // CLI11 writes the typed text into these strings. An empty one may mean an absent option or an
    // empty value, which is why Check asks the option's count() first.
    std::string dataDir, seed, level, autoplay, taps, seconds, frameTime, screenshot, at, record, replay, ads, tasks, daily;
    // The text after "--autoplay=", none for a bare --autoplay. CLI11 hands
    // "true" for "--autoplay=" and "--autoplay={}" alike, so it is read from argv.
    std::optional<std::string> autoplayTyped;
    // The options belong to the CLI::App that created them, so these pointers are good only while
    // that app lives; ParseCommandLine keeps both in the same scope.
    CLI::Option *dataDirOpt{}, *seedOpt{}, *levelOpt{}, *autoplayOpt{}, *tapsOpt{}, *secondsOpt{},
        *frameTimeOpt{}, *screenshotOpt{}, *atOpt{}, *recordOpt{}, *replayOpt{}, *adsOpt{}, *tasksOpt{}, *arenaOpt{},
        *dailyOpt{};
    // These flags carry no value to check, so a bool is enough; arena also has an Option pointer
    // because the replay check goes through a list of options.
    bool headless = false, dev = false, explain = false, arena = false;
};

// The app keeps references to the fields of r, which are filled during parse. The Raw object must
// therefore stay in place and outlive the parsing.
void Define(CLI::App& app, Raw& r) {
    app.description(
        "A touch-screen fighting game. Without --headless it opens the game window;\n"
        "with it, the game runs without a window at fixed frame steps and prints one\n"
        "JSON line (level, result, stars, coins, misses, lives, combo, frames, seconds,\n"
        "screen, totalStars, upgrades).");
    app.add_flag("--headless", r.headless, "Run without a window and print a JSON summary at the end");
    r.dataDirOpt = app.add_option("--data-dir", r.dataDir, "Persistent data folder (default: the per-user data folder)")
                       ->type_name("DIR");
    r.seedOpt = app.add_option("--seed", r.seed, "Seed of the random source (headless default: 1)")->type_name("N");
    r.levelOpt = app.add_option("--level", r.level, "Start this level (1-based; default: the title screen)")->type_name("N");
    r.arenaOpt = app.add_flag("--arena", r.arena,
                              "Start the endless arena: waves until the hero falls; the summary adds\n"
                              "\"mode\":\"arena\",\"score\":N,\"wave\":W");
    r.dailyOpt = app.add_option("--daily", r.daily,
                                "Start the daily challenge of DATE (YYYY-MM-DD): an arena run seeded by the\n"
                                "date alone; the date's first run is its scored one")
                     ->type_name("DATE");
    // A flag that may carry a value: CLI11 hands "true" when none is given.
    r.autoplayOpt = app.add_flag("--autoplay", r.autoplay,
                                 "Let the bot play; SKILL in [0,1], 1 (the default) never misses.\n"
                                 "Give the value with '=': --autoplay=0.7")
                        ->option_text("[=SKILL]");
    // The text is taken whole here; its grammar is checked by TapScript::Parse when Check runs.
    r.tapsOpt = app.add_option("--taps", r.taps,
                               "Scripted taps, e.g. L@1.6,R@2.1,P@3.0:960:540 (L/R: left/right quarter,\n"
                               "P@t:x:y: a point in 1920x1080 pixels, y up from the bottom-left; t in game seconds)")
                    ->type_name("SCRIPT");
    r.secondsOpt = app.add_option("--seconds", r.seconds, "Game seconds to run (headless default: 600)")
                       ->type_name("S");
    r.frameTimeOpt = app.add_option("--frame-time", r.frameTime,
                                    "Fixed frame step in [0.000001, 0.1] s (default 1/60);\n"
                                    "a run may ask for at most 10000000 frames")
                         ->type_name("DT");
    r.screenshotOpt = app.add_option("--screenshot", r.screenshot, "Write a PNG of the window to FILE (needs --at)")
                          ->type_name("FILE");
    r.atOpt = app.add_option("--at", r.at, "Game second at which --screenshot is taken, at most 86400")->type_name("S");
    app.add_flag("--dev", r.dev, "Developer mode: frame timings and diagnostics on stderr");
    r.recordOpt = app.add_option("--record", r.record, "Write the run's replay to FILE when it ends")->type_name("FILE");
    r.replayOpt = app.add_option("--replay", r.replay,
                                 "Play FILE back without a window and print its summary line;\n"
                                 "says what differs when the run does not end as recorded")
                      ->type_name("FILE");
    app.add_flag("--explain", r.explain,
                 "With --replay: for each miss and life lost, the frame, the enemy and what\n"
                 "the attack zones held; and each focus change or quit asked in the window");
    r.adsOpt = app.add_option("--ads", r.ads,
                              "The simulated ad network: fill (every request fills, the default), nofill, offline")
                   ->type_name("MODE");
    r.tasksOpt = app.add_option("--tasks", r.tasks,
                                "Where background work (saves, analytics, ad loads) runs: threads (the default)\n"
                                "or pumped (on the main loop at each frame's end, as in a browser)")
                     ->type_name("MODE");
}

// Turns the typed text into options, checking every value and combination.
Options Check(const Raw& r) {
    // Checks run from top to bottom and the first bad value throws, so one run reports one
    // problem. An option that was not given leaves the default in RunOptions alone.
    Options o;
    RunOptions& run = o.run;
    o.headless = r.headless;
    run.dev = r.dev;

    if (r.dataDirOpt->count()) {
        if (r.dataDir.empty()) throw BadArgument{"--data-dir: the folder name is empty"};
        run.dataDir = r.dataDir;
    }
    if (r.seedOpt->count()) run.seed = Unsigned("--seed", r.seed);
    // Parsing writes straight into run.ads and is skipped when the flag is absent. Its false
    // return becomes the message.
    if (r.adsOpt->count() && !engine::ads::ParseSimulatedNetwork(r.ads, run.ads))
        throw BadArgument{"--ads: " + Shown(r.ads) + " is not one of fill, nofill, offline"};
    if (r.tasksOpt->count()) {
        // A build without threads refuses the explicit request here instead of silently running
        // pumped.
        if (r.tasks == "threads" && !engine::TaskRunner::ThreadsAvailable())
            throw BadArgument{"--tasks: threads: this build has no threads (the browser's); pumped is the only mode"};
        if (r.tasks == "threads") run.tasks = engine::TaskRunner::Mode::threads;
        else if (r.tasks == "pumped") run.tasks = engine::TaskRunner::Mode::pumped;
        else throw BadArgument{"--tasks: " + Shown(r.tasks) + " is not one of threads, pumped"};
    }
    if (r.levelOpt->count()) {
        const std::uint64_t level = Unsigned("--level", r.level);
        // The range check comes before the cast, so the 64-bit number fits an int.
        if (level < 1 || level > 9999) throw BadArgument{"--level: " + r.level + " is outside 1..9999"};
        run.level = static_cast<int>(level);
    }
    if (r.arena) {
        // A level and an arena run exclude each other, whereas --seed may go with --arena.
        if (r.levelOpt->count()) throw BadArgument{"--arena is a fight of its own; drop --level"};
        run.arena = game::ArenaMode::arena;
    }
    if (r.dailyOpt->count()) {
        // The date is validated before the conflicts are looked at, so a bad date is reported
        // first even if --level is present too.
        if (!game::DailyChallenge::ValidDate(r.daily))
            throw BadArgument{"--daily: " + Shown(r.daily) + " is not a date YYYY-MM-DD (from 1970-01-01)"};
        if (r.levelOpt->count()) throw BadArgument{"--daily is a fight of its own; drop --level"};
        if (r.arena) throw BadArgument{"--daily is an arena run already; drop --arena"};
        // The date alone fixes the seed, so a typed seed would have to be ignored; it is refused
        // instead.
        if (r.seedOpt->count()) throw BadArgument{"--daily takes its seed from the date; drop --seed"};
        run.arena = game::ArenaMode::daily;
        run.dailyDate = r.daily;
        run.keepDailyReplay = true;
    }
    if (r.autoplayOpt->count()) {
        const double skill =
            r.autoplayTyped ? Decimal("--autoplay", *r.autoplayTyped) : RunOptions::kDefaultAutoplaySkill;
        // Both ends are allowed: 0 and 1 pass, 1.01 and -0.1 do not. A bare --autoplay skips
        // Decimal and takes the default skill.
        if (skill < 0 || skill > 1) throw BadArgument{"--autoplay: skill " + r.autoplay + " is outside 0..1"};
        run.autoplaySkill = static_cast<float>(skill);
    }
    if (r.secondsOpt->count()) {
        const double s = Decimal("--seconds", r.seconds);
        // Zero is refused as well, since a run needs some length; the upper bound itself, 86400,
        // is accepted.
        if (s <= 0) throw BadArgument{"--seconds: " + r.seconds + " must be more than 0"};
        if (s > RunOptions::kMaxSeconds) throw BadArgument{"--seconds: " + r.seconds + " is more than a day (86400)"};
        run.seconds = s;
    }
    if (r.frameTimeOpt->count()) {
        const double dt = Decimal("--frame-time", r.frameTime);
        // Written as a negated range, so anything that does not compare inside the bounds is
        // refused.
        if (!(dt >= RunOptions::kMinFrameTime && dt <= RunOptions::kMaxFrameTime))
            throw BadArgument{"--frame-time: " + r.frameTime + " is outside [0.000001, 0.1] seconds"};
        run.frameTime = dt;
    }

    // The end of the run, when it is known, bounds the taps and the screenshot.
    const std::optional<double> end =
        run.seconds ? run.seconds : o.headless ? std::optional(RunOptions::kDefaultHeadlessSeconds) : std::nullopt;
    // Names the end of the run the way the user can recognise it: "--seconds 30" when typed, else
    // the headless default. It may be called only when end has a value, because a window run
    // without --seconds has no end to name.
    auto endText = [&] {
        if (run.seconds) return "--seconds " + r.seconds;
        char t[48];
        std::snprintf(t, sizeof t, "the default %g s", RunOptions::kDefaultHeadlessSeconds);
        return std::string(t);
    };

    if (r.tapsOpt->count()) {
        game::TapScript script = game::TapScript::Parse(r.taps);
        if (!script.ok()) throw BadArgument{"--taps: " + script.error};
        // Only the last tap is compared, which relies on the script being in time order. A tap
        // exactly at the end passes; with no known end, no tap is too late.
        if (end && !script.taps.empty() && script.taps.back().time > *end) {
            char t[32];
            std::snprintf(t, sizeof t, "%g", script.taps.back().time);
            throw BadArgument{"--taps: a tap at " + std::string(t) + " s comes after the run ends (" + endText() + ")"};
        }
        run.taps = std::move(script.taps);
    }

    const bool shot = r.screenshotOpt->count() > 0, at = r.atOpt->count() > 0;
    // The two options are useful only as a pair; the message names whichever half is missing.
    if (shot != at) throw BadArgument{shot ? "--screenshot needs --at S (when to take it)" : "--at needs --screenshot FILE"};
    if (shot) {
        if (o.headless) throw BadArgument{"--screenshot needs the game window; drop --headless"};
        if (r.screenshot.empty()) throw BadArgument{"--screenshot: the file name is empty"};
        const double s = Decimal("--at", r.at);
        if (s < 0) throw BadArgument{"--at: " + r.at + " is before the start of the run"};
        if (s > RunOptions::kMaxSeconds) throw BadArgument{"--at: " + r.at + " is more than a day (86400)"};
        // With --seconds 30, --at 30 passes and --at 31 is refused. In a window run without
        // --seconds only the one-day bound above applies.
        if (end && s > *end) throw BadArgument{"--at: " + r.at + " comes after the run ends (" + endText() + ")"};
        run.screenshotFile = r.screenshot;
        run.screenshotAt = s;
    }

    if (r.recordOpt->count()) {
        if (r.record.empty()) throw BadArgument{"--record: the file name is empty"};
        run.recordFile = r.record;
    }
    // Tested outside the replay block, because there the missing --replay could not be noticed.
    if (r.explain && !r.replayOpt->count()) throw BadArgument{"--explain needs --replay FILE (the run to explain)"};
    if (r.replayOpt->count()) {
        if (r.replay.empty()) throw BadArgument{"--replay: the file name is empty"};
        // The recording says how the run was made; nothing may change it, and
        // it plays in a data folder of its own, not the player's.
        const std::pair<CLI::Option*, const char*> fixed[] = {
            {r.seedOpt, "--seed"},         {r.levelOpt, "--level"},         {r.autoplayOpt, "--autoplay"},
            {r.tapsOpt, "--taps"},         {r.secondsOpt, "--seconds"},     {r.frameTimeOpt, "--frame-time"},
            {r.dataDirOpt, "--data-dir"},  {r.screenshotOpt, "--screenshot"}, {r.recordOpt, "--record"},
            {r.adsOpt, "--ads"},           {r.arenaOpt, "--arena"},         {r.dailyOpt, "--daily"}};
        // The first conflicting option in the list is the one named. --at needs no entry, since by
        // now it can only be present together with --screenshot. --dev, --headless and --tasks
        // stay allowed, as they are not in the list.
        for (const auto& [opt, name] : fixed)
            if (opt->count())
                throw BadArgument{std::string("--replay takes the run from the file; drop ") + name};
        run.replayFile = r.replay;
        run.explain = r.explain;
        // A replay runs without a window whether or not --headless was typed. This is set after
        // end was computed, so the default headless length is not applied to a replay.
        o.headless = true;
    }

    // A fixed step over the run's first end (the screenshot, else the seconds)
    // is a number of frames; the default step keeps a day under the bound.
    if (run.frameTime && (shot || end)) {
        // For example, --frame-time 0.000001 with --seconds 60 comes to about 60 million frames,
        // over the limit of 10 million, although each value is acceptable by itself.
        const double frames = RunOptions::FramesFor(shot ? run.screenshotAt : *end, *run.frameTime);
        if (frames > static_cast<double>(RunOptions::kMaxFrames)) {
            char t[96];
            std::snprintf(t, sizeof t, " asks for %.0f frames; a run may step at most %llu", frames,
                          static_cast<unsigned long long>(RunOptions::kMaxFrames));
            // The message names the option that set the length: --at when a screenshot is asked
            // for, otherwise the text from endText.
            throw BadArgument{"--frame-time " + r.frameTime + " with " + (shot ? "--at " + r.at : endText()) + t};
        }
    }
    return o;
}

// What was typed after "--autoplay=", for the last --autoplay given.
std::optional<std::string> TypedAutoplay(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--autoplay";
    std::optional<std::string> typed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // After a bare "--" the remaining arguments are no longer options, so the search stops.
        if (a == "--") break;
        // A later bare --autoplay cancels an earlier value: "--autoplay=0.5 --autoplay" yields
        // none, and the default skill applies. "--autoplay=" yields an empty text instead, which
        // Decimal refuses.
        if (a == flag) typed.reset();
        else if (a.substr(0, flag.size() + 1) == "--autoplay=") typed = std::string(a.substr(flag.size() + 1));
    }
    return typed;
}

}  // namespace

// The first element is taken as the program name, as in main. The pointers borrow from args, which
// outlives the call below.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    // An empty list still needs a program name in the first place, so one is supplied and the run
    // parses as if no options were typed.
    if (argv.empty()) argv.push_back("fightgame");
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult out;
    CLI::App app;
    app.name("fightgame");
    Raw raw;
    Define(app, raw);
    try {
        app.parse(argc, argv);
        // Runs before Check, which reads the skill from autoplayTyped and would otherwise take
        // every --autoplay as a bare one.
        raw.autoplayTyped = TypedAutoplay(argc, argv);
        out.options = Check(raw);
        // Reached only when both parsing and checking succeeded; on each caught error proceed is
        // not set here, and the exit code tells the caller how to end.
        out.proceed = true;
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError in CLI11, so its handler must stand before the
        // general one, or --help would be reported as a bad argument.
        out.output = app.help();
        out.exitCode = kExitOk;
    } catch (const CLI::ParseError& e) {
        out.error = std::string("fightgame: ") + e.what() + "\nRun with --help for more information.";
        out.exitCode = kExitBadArguments;
    } catch (const BadArgument& e) {
        out.error = "fightgame: " + e.message + "\nRun with --help for more information.";
        out.exitCode = kExitBadArguments;
    }
    return out;
}

}  // namespace desktop
