// levelsim: plays every level of the authored level list many times with
// the autoplay bot (five player profiles, twelve upgrade states, seeded) on
// every core, and prints the table, writes it as CSV and a chart.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "Bands.h"
#include "LevelRun.h"
#include "LevelTable.h"
#include "WinRateChart.h"
#include "WorkerPool.h"
#include "fight/LevelData.h"
#include "game/RunOptions.h"
#include "game/Tunables.h"
#include "paths/BuildPaths.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "levelsim: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays every level with the autoplay bot and sums the runs up per level."};
    std::string authored = game::RunOptions::DefaultAuthoredDir();
    int seeds = 20;
    std::uint64_t firstSeed = 1;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> upgrades, onlyLevels;
    std::vector<std::string> profileNames;
    std::string csvPath, pngPath;
    bool checkBands = false, quiet = false;
    double slack = 0;
    app.add_option("--authored", authored, "authored data folder (levels.json, ...)")->check(CLI::ExistingDirectory);
    app.add_option("--seeds", seeds, "runs of each level, profile and upgrade state")->check(CLI::Range(1, 100000));
    app.add_option("--first-seed", firstSeed, "seed of the first run; the others count up from it");
    app.add_option("--jobs", jobs, "worker processes (default: every core)")->check(CLI::Range(1, 1024));
    std::string states;
    for (std::size_t u = 0; u < levelsim::kUpgradeStates.size(); ++u)
        states += (u ? ", " : "") + std::to_string(u) + " " + std::string(levelsim::kUpgradeStates[u].name);
    app.add_option("--upgrades", upgrades, "upgrade states to play: " + states + " (default all)")
        ->check(CLI::Range(0, static_cast<int>(levelsim::kUpgradeStates.size()) - 1));
    app.add_option("--levels", onlyLevels, "levels to play (default all)")->check(CLI::PositiveNumber);
    app.add_option("--profiles", profileNames, "players to play: perfect careful middling sloppy (default all)");
    app.add_option("--csv", csvPath, "write the table as CSV here");
    app.add_option("--png", pngPath, "write the win-rate chart as PNG here");
    app.add_flag("--check-bands", checkBands, "exit 2 when a level leaves the bands (README, Level simulator)");
    app.add_option("--slack", slack, "with --check-bands: loosen the comparisons of two levels by this much")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--quiet", quiet, "no table on stdout");
    CLI11_PARSE(app, argc, argv);
    if (upgrades.empty())
        for (int u = 0; u < static_cast<int>(levelsim::kUpgradeStates.size()); ++u) upgrades.push_back(u);

    game::Tunables tunables;
    std::string error;
    if (!game::Tunables::Load(authored + "/tunables.json", tunables, error)) return Fail(error);
    std::vector<Level> levels;
    try {
        levels = LevelData::LoadFile(authored + "/levels.json", tunables.backgroundsCount);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::vector<int> profiles;
    for (const std::string& name : profileNames) {
        const auto it = std::find_if(levelsim::kProfiles.begin(), levelsim::kProfiles.end(),
                                     [&](const levelsim::NamedProfile& p) { return p.name == name; });
        if (it == levelsim::kProfiles.end())
            return Fail("--profiles: no player \"" + name + "\" (perfect, careful, middling, sloppy)");
        profiles.push_back(static_cast<int>(it - levelsim::kProfiles.begin()));
    }
    if (profiles.empty())
        for (int p = 0; p < static_cast<int>(levelsim::kProfiles.size()); ++p) profiles.push_back(p);
    for (const int n : onlyLevels)
        if (n > static_cast<int>(levels.size()))
            return Fail("--levels " + std::to_string(n) + ": the level list has " + std::to_string(levels.size()) +
                        " levels");
    if (!levelsim::LevelRun::Prepare(authored, error)) return Fail(error);

    std::vector<levelsim::RunSpec> specs;
    for (const Level& l : levels) {
        if (!onlyLevels.empty() && std::find(onlyLevels.begin(), onlyLevels.end(), l.level) == onlyLevels.end())
            continue;
        for (const int p : profiles)
            for (const int u : upgrades)
                for (int s = 0; s < seeds; ++s) specs.push_back({l.level, p, u, firstSeed + static_cast<std::uint64_t>(s)});
    }
    // The longest runs first, so no worker is left with one at the end.
    std::stable_sort(specs.begin(), specs.end(), [&](const levelsim::RunSpec& a, const levelsim::RunSpec& b) {
        return levels[static_cast<std::size_t>(a.level - 1)].survival > levels[static_cast<std::size_t>(b.level - 1)].survival;
    });

    const auto t0 = std::chrono::steady_clock::now();
    std::vector<levelsim::RunRecord> records;
    if (!levelsim::WorkerPool::Run(specs, jobs, records, error)) return Fail(error);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double simulated = 0;
    for (const auto& r : records) simulated += r.gameSeconds;

    const levelsim::LevelTable table = levelsim::LevelTable::Build(levels, records);
    if (!quiet) table.Print(std::cout);
    std::fprintf(stderr, "levelsim: %zu runs, %.0f game s in %.2f wall s on %d workers: %.0f game s per wall s\n",
                 records.size(), simulated, wall, jobs, simulated / wall);
    if (!csvPath.empty()) {
        std::ofstream csv(csvPath);
        table.WriteCsv(csv);
        if (!csv.flush()) return Fail(csvPath + ": cannot be written");
    }
    if (!pngPath.empty() && !levelsim::WinRateChart::Write(pngPath, table, error)) return Fail(error);
    if (checkBands) {
        const std::vector<std::string> out = levelsim::Bands::Check(table, slack);
        for (const std::string& line : out) std::fprintf(stderr, "out of band: %s\n", line.c_str());
        if (!out.empty()) return 2;
        std::fprintf(stderr, "levelsim: every level inside the bands\n");
    }
    return 0;
}
