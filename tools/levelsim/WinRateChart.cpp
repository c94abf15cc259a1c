/*
 * Draws win rates as curves over the levels and hands the finished pixels to the PNG writer. Write
 * puts down a title and a legend, then one panel for each of the first three upgrade states. Two
 * small functions place everything in a panel: levelX turns a row number of the table into a
 * column, rateY turns a rate into a height. Later drawing covers earlier drawing, so the grid goes
 * down before the curves.
 */
#include "WinRateChart.h"

#include <iterator>
#include <string>

#include "PixelCanvas.h"
#include "desktop/PngFile.h"

namespace levelsim {
namespace {

// In pixels. The marks under a plot end 20 + 200 + 28 + 14 = 262 rows into its panel, so the 300
// leave 38 free before the next.
constexpr int kWidth = 1280, kPanelHeight = 300, kTop = 80, kLeft = 90, kRight = 30;
constexpr int kPlotHeight = 200;  // of each panel; below it the kinds and the numbers
constexpr Rgb kBackground{255, 255, 255}, kInk{30, 30, 30}, kGrid{225, 225, 225};
// One a player, in kProfiles' order.
constexpr Rgb kProfileColours[] = {{20, 20, 20}, {30, 140, 60}, {235, 140, 20}, {210, 40, 40}, {130, 60, 200}};
static_assert(std::size(kProfileColours) == kProfiles.size(), "a colour for every player");
constexpr Rgb kKindColours[] = {{190, 190, 190}, {70, 120, 220}, {30, 180, 190}, {200, 40, 160}};

// The enum's value is the index, so its order must match both kKindColours and the legend's
// `kinds` in Write.
int KindIndex(LevelKind k) { return static_cast<int>(k); }

}  // namespace

bool WinRateChart::Write(const std::string& path, const LevelTable& table, std::string& error) {
    const auto& rows = table.rows();
    const int panels = static_cast<int>(kMainStates);
    PixelCanvas c(kWidth, kTop + panels * kPanelHeight + 30, kBackground);
    c.Text(kLeft, 12, "WIN RATE PER LEVEL AND PLAYER, ONE PANEL PER UPGRADE STATE", kInk, 3);
    int x = kLeft;
    for (std::size_t p = 0; p < kProfiles.size(); ++p) {
        c.Fill(x, 48, 24, 6, kProfileColours[p]);
        x += 30 + c.Text(x + 30, 44, kProfiles[p].name, kInk) + 20;
    }
    const char* kinds[] = {"ordinary", "double-hit", "survival", "boss"};
    for (int k = 0; k < 4; ++k) {
        c.Fill(x, 44, 14, 14, kKindColours[k]);
        x += 20 + c.Text(x + 20, 44, kinds[k], kInk) + 16;
    }

    const int plotWidth = kWidth - kLeft - kRight;
    const int n = static_cast<int>(rows.size());
    // Multiplies before dividing, so rounding does not add up: 5 levels over 1160 pixels land at
    // 90, 380, 670, 960 and 1250. A single level goes in the middle, which also avoids dividing by
    // zero.
    const auto levelX = [&](int i) { return kLeft + (n > 1 ? i * plotWidth / (n - 1) : plotWidth / 2); };
    for (int u = 0; u < panels; ++u) {
        const int top = kTop + u * kPanelHeight + 20;
        // Rows count downwards, so a higher rate gives a smaller y: in the first panel (top 100) a
        // rate of 0.25 lands at 100 + 200 - 50 = 250.
        const auto rateY = [&](double rate) { return top + kPlotHeight - static_cast<int>(rate * kPlotHeight + 0.5); };
        // data() is read up to a terminating zero, which the names have because they are string
        // literals.
        c.Text(kLeft, top - 20, std::string("UPGRADES: ") + kUpgradeStates[static_cast<std::size_t>(u)].name.data(), kInk);
        for (int pct = 0; pct <= 100; pct += 25) {
            const int y = rateY(pct / 100.0);
            c.Line(kLeft, y, kLeft + plotWidth, y, kGrid);
            const std::string label = std::to_string(pct) + "%";
            c.Text(kLeft - 12 - PixelCanvas::TextWidth(label), y - 7, label, kInk);
        }
        for (int i = 0; i < n; ++i) {
            const int lx = levelX(i);
            c.Line(lx, top, lx, top + kPlotHeight, kGrid);
            c.Fill(lx - 9, top + kPlotHeight + 8, 18, 14, kKindColours[KindIndex(rows[static_cast<std::size_t>(i)].kind)]);
            const std::string num = std::to_string(rows[static_cast<std::size_t>(i)].level.level);
            c.Text(lx - PixelCanvas::TextWidth(num) / 2, top + kPlotHeight + 28, num, kInk);
        }
        // The sloppy player first, the perfect one last and on top (mostly along 100 %).
        for (int p = static_cast<int>(kProfiles.size()) - 1; p >= 0; --p) {
            const Rgb colour = kProfileColours[p];
            for (int i = 0; i < n; ++i) {
                const int y = rateY(rows[static_cast<std::size_t>(i)].at(p, u).winRate());
                c.Fill(levelX(i) - 4, y - 4, 9, 9, colour);
                if (i > 0)
                    c.Line(levelX(i - 1), rateY(rows[static_cast<std::size_t>(i - 1)].at(p, u).winRate()), levelX(i), y,
                           colour, 3);
            }
        }
    }
    c.Text(kLeft + plotWidth / 2 - 30, kTop + panels * kPanelHeight, "LEVEL", kInk);
    if (desktop::PngFile::Write(path, c.width(), c.height(), c.rgba(), error)) return true;
    error = "chart: " + error;
    return false;
}

}  // namespace levelsim
