/*
 * Draws the campaign table as a line chart, with levels across and minutes of play upwards, and
 * writes it as a PNG. The time scale is fixed first from the latest win, because the grid, labels
 * and curves all share it. Grid and labels are painted before the curves, which then lie over
 * them.
 */
#include "CampaignChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "PixelCanvas.h"
#include "desktop/PngFile.h"

namespace levelsim {
namespace {

constexpr int kWidth = 1280, kHeight = 620, kTop = 80, kLeft = 90, kRight = 30, kPlotHeight = 440;
constexpr Rgb kBackground{255, 255, 255}, kInk{30, 30, 30}, kGrid{225, 225, 225};
constexpr Rgb kProfileColours[] = {{20, 20, 20}, {30, 140, 60}, {235, 140, 20}, {210, 40, 40}, {120, 120, 120}, {120, 70, 200}};

}  // namespace

bool CampaignChart::Write(const std::string& path, const CampaignTable& table, std::string& error) {
    const int n = static_cast<int>(table.levels().size());
    double top = 30;  // minutes at the top of the plot
    for (const CampaignProfile& p : table.profiles())
        for (const CampaignCell& c : p.levels) top = std::max(top, c.minutesAtWin());
    // Rounds up to a full grid step, so 95 minutes gives 120. The start value of 30 keeps the
    // division in minuteY from meeting zero.
    top = std::ceil(top / 30) * 30;

    PixelCanvas c(kWidth, kHeight, kBackground);
    c.Text(kLeft, 12, "CAMPAIGN: MINUTES OF PLAY BY THE FIRST WIN OF EACH LEVEL", kInk, 3);
    int x = kLeft;
    for (const CampaignProfile& p : table.profiles()) {
        c.Fill(x, 48, 24, 6, kProfileColours[p.profile % 6]);
        // Text returns the width it drew, which places the next legend entry.
        x += 30 + c.Text(x + 30, 44, PlayerProfile(p.profile).name, kInk) + 20;
    }
    const int plotWidth = kWidth - kLeft - kRight;
    // A single level sits in the middle, as n - 1 would divide by zero.
    const auto levelX = [&](int i) { return kLeft + (n > 1 ? i * plotWidth / (n - 1) : plotWidth / 2); };
    // Pixel rows grow downwards, hence the subtraction: with top at 120, minute 60 lands on row
    // 300.
    const auto minuteY = [&](double m) { return kTop + kPlotHeight - static_cast<int>(m / top * kPlotHeight + 0.5); };
    for (int m = 0; m <= static_cast<int>(top); m += 30) {
        const int y = minuteY(m);
        c.Line(kLeft, y, kLeft + plotWidth, y, kGrid);
        const std::string label = std::to_string(m);
        c.Text(kLeft - 12 - PixelCanvas::TextWidth(label), y - 7, label, kInk);
    }
    for (int i = 0; i < n; ++i) {
        const int lx = levelX(i);
        c.Line(lx, kTop, lx, kTop + kPlotHeight, kGrid);
        const std::string num = std::to_string(table.levels()[static_cast<std::size_t>(i)].level);
        c.Text(lx - PixelCanvas::TextWidth(num) / 2, kTop + kPlotHeight + 10, num, kInk);
    }
    // Runs backwards so that the first profile is painted last and stays visible where curves
    // overlap.
    for (auto it = table.profiles().rbegin(); it != table.profiles().rend(); ++it) {
        const Rgb colour = kProfileColours[it->profile % 6];
        // A px of -1 means no point yet, so the first win gets a marker but no line.
        int px = -1, py = 0;
        for (int i = 0; i < n && i < static_cast<int>(it->levels.size()); ++i) {
            const CampaignCell& cell = it->levels[static_cast<std::size_t>(i)];
            // The curve ends at the first level without a win instead of bridging the gap.
            if (!cell.won) break;
            const int lx = levelX(i), y = minuteY(cell.minutesAtWin());
            c.Fill(lx - 4, y - 4, 9, 9, colour);
            if (px >= 0) c.Line(px, py, lx, y, colour, 3);
            px = lx;
            py = y;
        }
    }
    c.Text(kLeft + plotWidth / 2 - 30, kTop + kPlotHeight + 34, "LEVEL", kInk);
    c.Text(10, kTop - 24, "MIN", kInk);
    if (desktop::PngFile::Write(path, c.width(), c.height(), c.rgba(), error)) return true;
    error = "chart: " + error;
    return false;
}

}  // namespace levelsim
