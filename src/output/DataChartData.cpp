/*
 * Keeps up to kMaxSeries rows of values, each drawn as a series of (index, value) points.
 * SetMatrix, SetVisible and SetIndexRange set the state that Points reads. Ranges and ProfileTexts
 * both build on Points, so the index window and the dropping of non-finite values apply to both.
 */
#include "output/DataChartData.h"

#include "base/Format.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

void TDataChartData::SetMatrix(std::vector<std::vector<double>> rows)
{
    if (rows.size() > kMaxSeries)
        rows.resize(kMaxSeries);
    rows_ = std::move(rows);
}

void TDataChartData::SetVisible(int series, bool visible)
{
    if (series >= 0 && series < kMaxSeries)
        visible_[static_cast<size_t>(series)] = visible;
}

bool TDataChartData::Visible(int series) const
{
    return series >= 0 && series < kMaxSeries && visible_[static_cast<size_t>(series)];
}

void TDataChartData::SetIndexRange(int first, int last)
{
    first_ = std::max(first, 0);
    last_ = last;
}

std::vector<std::pair<double, double>> TDataChartData::Points(int series) const
{
    std::vector<std::pair<double, double>> points;
    if (series < 0 || series >= SeriesCount())
        return points;
    const std::vector<double>& row = rows_[static_cast<size_t>(series)];
    // Clips the window to the row, so a shorter or empty row just yields fewer points or none.
    const int last = std::min(last_, static_cast<int>(row.size()) - 1);
    for (int j = first_; j <= last; ++j)
        if (std::isfinite(row[static_cast<size_t>(j)]))
            points.emplace_back(j, row[static_cast<size_t>(j)]);
    return points;
}

TDataChartData::TRanges TDataChartData::Ranges() const
{
    TRanges r;
    r.xMin = first_;
    // The x range runs one past the last index and stays at least one wide when last is below
    // first.
    r.xMax = std::max(last_, first_) + 1;
    double lo = INFINITY;
    double hi = -INFINITY;
    for (int s = 0; s < SeriesCount(); ++s) {
        if (!Visible(s))
            continue;
        for (const auto& [j, v] : Points(s)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (lo > hi)
        return r; // nothing shown
    // Pads 5% on each side: values 10 ... 30 give 9 ... 31, while a single value gives yMin =
    // yMax.
    const double margin = 0.05 * (hi - lo);
    r.yMin = lo - margin;
    r.yMax = hi + margin;
    return r;
}

TProfileTexts ProfileTexts(const TDataChartData& data, double duty_kW)
{
    TProfileTexts texts;
    texts.duty = FormatValue("Duty %0.3g kW", duty_kW);
    const auto range = [&](int series) -> std::string {
        const auto points = data.Points(series);
        if (points.empty())
            return {};
        // Shows the first and last shown values, not the series' minimum and maximum.
        return Format("%0.1f - %0.1f \xC2\xB0"
                      "C",
                      {points.front().second, points.back().second});
    };
    texts.fluid = range(0);
    texts.air = range(1);
    return texts;
}

} // namespace pelkaron
