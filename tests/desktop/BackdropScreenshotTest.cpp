// Each backdrop through the window's screenshot path (--screenshot, the
// dummy video driver): the first level on each background index is drawn
// with its own sky and its own floor, and with scenery between them rather
// than a flat fill. Regions and colours, not exact pixels.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "fixtures/TempFolder.h"
#include "paths/BuildPaths.h"

namespace {

using testing_support::TempFolder;

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Mean colour of the rows [y0, y1) as fractions of the height.
    std::array<double, 3> Mean(double y0, double y1) const {
        std::array<double, 3> sum{};
        long n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = 0; x < width; ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c];
        for (double& s : sum) s /= static_cast<double>(std::max(n, 1L));
        return sum;
    }
    // Distinct colours in the rows [y0, y1).
    std::size_t Colours(double y0, double y1) const {
        std::set<std::uint32_t> seen;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        return seen.size();
    }
};

Shot Take(int level, const TempFolder& dir) {
    const std::string file = dir / ("level" + std::to_string(level) + ".png");
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --data-dir '" + dir.path() + "/data' --seed 1 --level " +
                            std::to_string(level) + " --screenshot '" + file + "' --at 1.5 >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Shot s;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << "cannot read " << file;
        return s;
    }
    image.format = PNG_FORMAT_RGBA;
    s.width = static_cast<int>(image.width);
    s.height = static_cast<int>(image.height);
    s.rgba.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, s.rgba.data(), 0, nullptr));
    return s;
}

double Difference(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

}  // namespace

TEST(BackdropScreenshot, EachBackgroundIndexShowsAPlaceOfItsOwn) {
    // The first level of each background index.
    std::ifstream in(std::string(build_paths::DataDir()) + "/levels.json");
    const nlohmann::json levels = nlohmann::json::parse(in);
    std::map<int, int> firstLevel;
    for (const auto& l : levels) firstLevel.emplace(l["background"].get<int>(), l["level"].get<int>());
    ASSERT_GE(firstLevel.size(), 3u);

    TempFolder dir;
    std::map<int, Shot> shots;
    for (const auto& [background, level] : firstLevel) shots[background] = Take(level, dir);
    for (const auto& [a, shotA] : shots) {
        ASSERT_GT(shotA.width, 0);
        SCOPED_TRACE("background " + std::to_string(a));
        // Scenery between the sky and the floor, not a flat fill.
        EXPECT_GT(shotA.Colours(0.25, 0.7), 12u);
        for (const auto& [b, shotB] : shots) {
            if (b <= a) continue;
            SCOPED_TRACE("against background " + std::to_string(b));
            EXPECT_GT(Difference(shotA.Mean(0.12, 0.3), shotB.Mean(0.12, 0.3)), 40) << "the skies look alike";
            EXPECT_GT(Difference(shotA.Mean(0.8, 1.0), shotB.Mean(0.8, 1.0)), 40) << "the floors look alike";
        }
    }
}
