// Scan conversion of triangles into merged row spans.
#include "TriangleSpans.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void TriangleSpans::Fill(const SDL_FPoint* p, int count, int width, int height, std::vector<SDL_FRect>& out) {
    spans_.clear();
    int top = height, bottom = 0;
    for (int t = 0; t < count; ++t) {
        const SDL_FPoint* v = p + 3 * t;
        const float minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
        // Rows whose centre (row + 0.5) lies in [minY, maxY).
        const int first = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
        const int last = std::min(height, static_cast<int>(std::ceil(maxY - 0.5f)));
        float slope[3];  // x per y along each edge
        for (int e = 0; e < 3; ++e) {
            const SDL_FPoint a = v[e], b = v[(e + 1) % 3];
            slope[e] = a.y != b.y ? (b.x - a.x) / (b.y - a.y) : 0;
        }
        for (int row = first; row < last; ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            float lo = 0, hi = 0;
            int crossings = 0;
            for (int e = 0; e < 3; ++e) {
                const SDL_FPoint a = v[e], b = v[(e + 1) % 3];
                if ((a.y <= y) == (b.y <= y)) continue;  // the row's centre line misses this edge
                const float x = a.x + (y - a.y) * slope[e];
                if (crossings++ == 0) lo = hi = x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            if (crossings < 2) continue;
            // Columns whose centre lies in [lo, hi).
            const int from = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
            const int to = std::min(width, static_cast<int>(std::ceil(hi - 0.5f)));
            if (to <= from) continue;
            spans_.push_back({row, from, to});
            top = std::min(top, row);
            bottom = std::max(bottom, row + 1);
        }
    }
    if (spans_.empty()) return;
    // By row (a counting sort over the rows the shape spans), then by column
    // within a row: a row holds a few spans, one per triangle crossing it.
    rowStart_.assign(static_cast<std::size_t>(bottom - top + 1), 0);
    for (const Span& s : spans_) ++rowStart_[static_cast<std::size_t>(s.row - top + 1)];
    for (std::size_t i = 1; i < rowStart_.size(); ++i) rowStart_[i] += rowStart_[i - 1];
    sorted_.resize(spans_.size());
    fill_ = rowStart_;
    for (const Span& s : spans_) sorted_[static_cast<std::size_t>(fill_[static_cast<std::size_t>(s.row - top)]++)] = s;
    for (std::size_t r = 0; r + 1 < rowStart_.size(); ++r) {
        const auto begin = sorted_.begin() + rowStart_[r], end = sorted_.begin() + rowStart_[r + 1];
        if (end - begin > 1) std::sort(begin, end);
        for (auto it = begin; it != end;) {
            Span s = *it++;
            while (it != end && it->from <= s.to) s.to = std::max(s.to, (it++)->to);
            out.push_back({static_cast<float>(s.from), static_cast<float>(s.row), static_cast<float>(s.to - s.from), 1});
        }
    }
}

}  // namespace desktop
