// levelsim: plays every level of the authored level list many times with
// the autoplay bot (five player profiles, twelve upgrade states, seeded) on
// every core, and prints the table, writes it as CSV and a chart; with
// --campaign it also plays each player's campaign from a new save.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "Bands.h"
#include "Campaign.h"
#include "CampaignBands.h"
#include "CampaignChart.h"
#include "CampaignTable.h"
#include "LevelRun.h"
#include "LevelTable.h"
#include "WinRateChart.h"
#include "WorkerPool.h"
#include "fight/LevelData.h"
#include "game/run/RunOptions.h"
#include "game/tuning/Tunables.h"
#include "paths/BuildPaths.h"

namespace {

// Returns the exit code, so callers can write `return Fail(...)`. 1 means the tool could not do
// its work; 2 is kept for levels out of their bands.
int Fail(const std::string& why) {
    std::fprintf(stderr, "levelsim: %s\n", why.c_str());
    return 1;
}

// Player names to PlayerProfile indexes; all players when `names` is empty.
bool ParsePlayers(const std::vector<std::string>& names, const char* option, std::vector<int>& out,
                  std::string& error) {
    // Order and repeats are kept: a player named twice gets an index twice, and so twice the runs.
    out.clear();
    for (const std::string& name : names) {
        int found = -1;
        for (int p = 0; p < levelsim::kPlayerCount; ++p)
            if (levelsim::PlayerProfile(p).name == name) found = p;
        // Names must match exactly, capitals included. `out` may already hold the players before
        // the unknown one, so callers must not use it after false.
        if (found < 0) {
            error = std::string(option) + ": no player \"" + name + "\" (perfect, careful, middling, sloppy, erratic, newcomer)";
            return false;
        }
        out.push_back(found);
    }
    if (out.empty())
        for (int p = 0; p < levelsim::kPlayerCount; ++p) out.push_back(p);
    return true;
}

}  // namespace

// Works in two stages that share the options, the level list and the worker pool: first the table
// of single runs, then, if asked for, the campaigns. Everything is loaded and checked before the
// first worker starts, except ads.json, which only the campaign needs.
int main(int argc, char** argv) {
    CLI::App app{"Plays every level with the autoplay bot and sums the runs up per level."};
    std::string authored = game::RunOptions::DefaultAuthoredDir();
    int seeds = 20;
    std::uint64_t firstSeed = 1;
    // hardware_concurrency() may return 0 when the number of cores is unknown; the tool then runs
    // one worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> upgrades, onlyLevels;
    std::vector<std::string> profileNames;
    std::string csvPath, pngPath;
    bool checkBands = false, quiet = false, campaign = false, campaignOnly = false;
    int campaignSeeds = 20;
    std::string campaignCsv, campaignPng, campaignTxt;
    std::vector<std::string> campaignNames;
    double slack = 0;
    app.add_option("--authored", authored, "authored data folder (levels.json, ...)")->check(CLI::ExistingDirectory);
    app.add_option("--seeds", seeds, "runs of each level, profile and upgrade state")->check(CLI::Range(1, 100000));
    app.add_option("--first-seed", firstSeed, "seed of the first run; the others count up from it");
    app.add_option("--jobs", jobs, "worker processes (default: every core)")->check(CLI::Range(1, 1024));
    std::string states;
    // The help text is built from the table itself: "0 none, 1 half, 2 full, 3 range1" and so on.
    for (std::size_t u = 0; u < levelsim::kUpgradeStates.size(); ++u)
        states += (u ? ", " : "") + std::to_string(u) + " " + std::string(levelsim::kUpgradeStates[u].name);
    app.add_option("--upgrades", upgrades, "upgrade states to play: " + states + " (default all)")
        ->check(CLI::Range(0, static_cast<int>(levelsim::kUpgradeStates.size()) - 1));
    // Only zero and negative numbers are turned away here; the upper limit is checked once the
    // level list is loaded.
    app.add_option("--levels", onlyLevels, "levels to play (default all)")->check(CLI::PositiveNumber);
    app.add_option("--profiles", profileNames,
                   "players to play: perfect careful middling sloppy erratic, and newcomer in the campaign (default all)");
    app.add_option("--csv", csvPath, "write the table as CSV here");
    app.add_option("--png", pngPath, "write the win-rate chart as PNG here");
    app.add_flag("--check-bands", checkBands, "exit 2 when a level leaves the bands (README, Level simulator)");
    app.add_option("--slack", slack, "with --check-bands: loosen the comparisons of two levels by this much")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--quiet", quiet, "no table on stdout");
    app.add_flag("--campaign", campaign, "also play each player's campaign from a new save");
    app.add_flag("--campaign-only", campaignOnly, "play the campaign and not the table");
    app.add_option("--campaign-seeds", campaignSeeds, "campaigns of each player")->check(CLI::Range(1, 10000));
    app.add_option("--campaign-profiles", campaignNames, "players of the campaign (default: those of --profiles)");
    app.add_option("--campaign-csv", campaignCsv, "write the campaign's table as CSV here");
    app.add_option("--campaign-png", campaignPng, "write the campaign's time chart as PNG here");
    app.add_option("--campaign-txt", campaignTxt, "write the campaign's table as text here");
    // Returns from main by itself on a bad option and after --help.
    CLI11_PARSE(app, argc, argv);
    if (upgrades.empty())
        for (int u = 0; u < static_cast<int>(levelsim::kUpgradeStates.size()); ++u) upgrades.push_back(u);

    game::Tunables tunables;
    std::string error;
    // Has to come before the levels, whose loader takes the number of backgrounds from here.
    if (!game::Tunables::Load(authored + "/tunables.json", tunables, error)) return Fail(error);
    std::vector<Level> levels;
    // The level loader reports trouble by throwing, unlike the other loaders here, which return
    // false and fill `error`.
    try {
        levels = LevelData::LoadFile(authored + "/levels.json", tunables.backgroundsCount);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::vector<int> profiles, campaignPlayers;
    if (!ParsePlayers(profileNames, "--profiles", profiles, error)) return Fail(error);
    if (!ParsePlayers(campaignNames.empty() ? profileNames : campaignNames, "--campaign-profiles", campaignPlayers,
                      error))
        return Fail(error);
    // The erratic player is there for the table's endless runs; a campaign plays it only when asked.
    if (campaignNames.empty() && profileNames.empty())
        campaignPlayers.erase(std::remove(campaignPlayers.begin(), campaignPlayers.end(), levelsim::kErratic),
                              campaignPlayers.end());
    // --campaign-only implies --campaign; from here on it is consulted only to leave the table's
    // runs out.
    campaign = campaign || campaignOnly;
    // The newcomer plays only the campaign's first level.
    std::vector<int> tableProfiles;
    // With `--profiles newcomer` this list stays empty, so no table is played or printed.
    for (const int p : profiles)
        if (p != levelsim::kNewcomer) tableProfiles.push_back(p);
    // Stops with a message, as a number past the end would otherwise match no level and be dropped
    // silently.
    for (const int n : onlyLevels)
        if (n > static_cast<int>(levels.size()))
            return Fail("--levels " + std::to_string(n) + ": the level list has " + std::to_string(levels.size()) +
                        " levels");
    // Must run before the pool forks, so the workers inherit what it loaded instead of each
    // loading it again.
    if (!levelsim::LevelRun::Prepare(authored, error)) return Fail(error);

    std::vector<levelsim::RunPlan> specs;
    // An empty list stands in for the levels under --campaign-only, so there are no specs and the
    // table stage below is passed over.
    for (const Level& l : campaignOnly ? std::vector<Level>{} : levels) {
        if (!onlyLevels.empty() && std::find(onlyLevels.begin(), onlyLevels.end(), l.level) == onlyLevels.end())
            continue;
        // By default 5 players x 12 states x 20 seeds = 1200 runs a level. The seeds are the same
        // for every combination, 1 to 20 unless --first-seed moves them, so a rerun plays the same
        // specs.
        for (const int p : tableProfiles)
            for (const int u : upgrades)
                for (int s = 0; s < seeds; ++s) specs.push_back({l.level, p, u, firstSeed + static_cast<std::uint64_t>(s)});
    }
    // The longest runs first, so no worker is left with one at the end.
    std::stable_sort(specs.begin(), specs.end(), [&](const levelsim::RunPlan& a, const levelsim::RunPlan& b) {
        // Finds a level by its number minus one, so the list must be numbered 1, 2, 3 and so on
        // without gaps. Levels with equal `survival` keep the order they were added in.
        return levels[static_cast<std::size_t>(a.level - 1)].survival > levels[static_cast<std::size_t>(b.level - 1)].survival;
    });

    int status = 0;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<levelsim::RunRecord> records;
    // With no specs this succeeds at once without starting a worker and leaves `records` empty.
    if (!levelsim::WorkerPool::Run(specs, jobs, records, error)) return Fail(error);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double simulated = 0;
    for (const auto& r : records) simulated += r.gameSeconds;

    if (!specs.empty()) {
        const levelsim::LevelTable table = levelsim::LevelTable::Build(levels, records);
        if (!quiet) table.Print(std::cout);
        // Goes to stderr so that stdout holds nothing but the tables. The last figure is the speed
        // over all workers: 7200 game seconds in 60 wall seconds make 120.
        std::fprintf(stderr, "levelsim: %zu runs, %.0f game s in %.2f wall s on %d workers: %.0f game s per wall s\n",
                     records.size(), simulated, wall, jobs, simulated / wall);
        if (!csvPath.empty()) {
            std::ofstream csv(csvPath);
            table.WriteCsv(csv);
            // One test covers a file that could not be opened and a write that failed, as the
            // stream stays in its failed state after either.
            if (!csv.flush()) return Fail(csvPath + ": cannot be written");
        }
        if (!pngPath.empty() && !levelsim::WinRateChart::Write(pngPath, table, error)) return Fail(error);
        // A level out of its band sets the status without returning, so the campaign is still
        // played and reported.
        if (checkBands) {
            const std::vector<std::string> out = levelsim::Bands::Check(table, slack);
            for (const std::string& line : out) std::fprintf(stderr, "out of band: %s\n", line.c_str());
            if (!out.empty()) status = 2;
            else std::fprintf(stderr, "levelsim: every level inside the bands\n");
        }
    }
    if (!campaign) return status;

    levelsim::CoinAdOffer ads;
    // Loaded only now, so a run of the table alone works without an ads.json.
    if (!levelsim::CoinAdOffer::Load(authored + "/ads.json", ads, error)) return Fail(error);
    std::vector<levelsim::CampaignSpec> campaigns;
    // The last field is 1 for the newcomer, who plays only the first level, and 0 for the other
    // players.
    for (const int p : campaignPlayers)
        for (int s = 0; s < campaignSeeds; ++s)
            campaigns.push_back({p, firstSeed + static_cast<std::uint64_t>(s), p == levelsim::kNewcomer ? 1 : 0});
    // The slowest players first, so no worker is left with one at the end.
    std::stable_sort(campaigns.begin(), campaigns.end(),
                     [](const levelsim::CampaignSpec& a, const levelsim::CampaignSpec& b) {
                         // The newcomer has the highest index but the shortest campaign, so it
                         // counts as -1 and goes last: sloppy, middling, careful, perfect,
                         // newcomer by default.
                         return (a.profile == levelsim::kNewcomer ? -1 : a.profile) >
                                (b.profile == levelsim::kNewcomer ? -1 : b.profile);
                     });
    const auto c0 = std::chrono::steady_clock::now();
    std::vector<levelsim::CampaignRecord> played;
    // The lambda can hold references to the specs, levels and ads because a forked child has its
    // own image of the parent's memory. Only the returned record travels back.
    if (!levelsim::WorkerPool::RunJobs<levelsim::CampaignRecord>(
            campaigns.size(), jobs,
            [&](std::size_t i) { return levelsim::Campaign::Play(campaigns[i], levels, ads); }, played, error))
        return Fail(error);
    // RunJobs reports only trouble with the workers and does not look inside the records, so the
    // check that Run makes for the table's runs is made here.
    for (const auto& r : played) {
        if (r.error[0]) return Fail(std::string(levelsim::PlayerProfile(r.spec.profile).name) + " campaign: " + r.error);
        if (!r.done) return Fail(std::string(levelsim::PlayerProfile(r.spec.profile).name) + " campaign was not played");
    }
    // Spec order is the sort's; the table wants them by player and seed.
    std::stable_sort(played.begin(), played.end(), [](const levelsim::CampaignRecord& a, const levelsim::CampaignRecord& b) {
        // By player index first and seed second, which puts perfect at the front and the newcomer
        // at the end again.
        return a.spec.profile != b.spec.profile ? a.spec.profile < b.spec.profile : a.spec.seed < b.spec.seed;
    });
    double playedTries = 0;
    for (const auto& r : played) playedTries += r.tries;
    std::fprintf(stderr, "levelsim: %zu campaigns, %.0f tries in %.2f wall s on %d workers\n", played.size(),
                 playedTries, std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count(), jobs);
    const levelsim::CampaignTable ctable = levelsim::CampaignTable::Build(levels, played);
    // --quiet silences only stdout; the files asked for below are written all the same.
    if (!quiet) {
        std::cout << '\n';
        ctable.Print(std::cout);
    }
    // The same text as on stdout, without the blank line that sets it apart from the first table.
    if (!campaignTxt.empty()) {
        std::ofstream txt(campaignTxt);
        ctable.Print(txt);
        if (!txt.flush()) return Fail(campaignTxt + ": cannot be written");
    }
    if (!campaignCsv.empty()) {
        std::ofstream csv(campaignCsv);
        ctable.WriteCsv(csv);
        if (!csv.flush()) return Fail(campaignCsv + ": cannot be written");
    }
    // Without a path the chart is never drawn, as the test stops at the empty name.
    if (!campaignPng.empty() && !levelsim::CampaignChart::Write(campaignPng, ctable, error)) return Fail(error);
    // --slack is not passed on: it loosens only the table's comparisons. The status is changed
    // only on a finding, so a 2 from the table's check survives a campaign inside its bands.
    if (checkBands) {
        const std::vector<std::string> out = levelsim::CampaignBands::Check(ctable);
        for (const std::string& line : out) std::fprintf(stderr, "out of band: campaign: %s\n", line.c_str());
        if (!out.empty()) status = 2;
        else std::fprintf(stderr, "levelsim: the campaign inside the bands\n");
    }
    // 0 here, or 2 when either check found something out of band; failures have already returned
    // 1.
    return status;
}
