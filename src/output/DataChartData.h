#pragma once
// The series of the data chart window: up to five rows of values over a step
// index (a coil's temperature profiles from its step-by-step simulation),
// which of them are shown, over which indices, and the ranges and texts the
// window shows for them.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace pelkaron {

class TDataChartData {
public:
    static constexpr int kMaxSeries = 5;

    /// The rows of values; rows beyond the fifth are dropped.
    void SetMatrix(std::vector<std::vector<double>> rows);
    const std::vector<std::vector<double>>& Matrix() const { return rows_; }
    int SeriesCount() const { return static_cast<int>(rows_.size()); }

    /// Whether a series is shown (none at first); an index outside 0..4 is ignored.
    void SetVisible(int series, bool visible);
    bool Visible(int series) const;

    /// The indices shown, first to last (both included).
    void SetIndexRange(int first, int last);
    int First() const { return first_; }
    int Last() const { return last_; }

    /// The points (j, value j) of a series for j from First to Last, as far
    /// as the series has values; values that are not numbers are left out.
    std::vector<std::pair<double, double>> Points(int series) const;

    /// The ranges of the chart: X from First to Last + 1; Y from the smallest
    /// shown value less 5 % of the span to the largest plus 5 %. With nothing
    /// shown, Y is left empty: yMin above yMax.
    struct TRanges {
        double xMin = 0.0;
        double xMax = 1.0;
        double yMin = 1.0;
        double yMax = -1.0;
    };
    TRanges Ranges() const;

private:
    std::vector<std::vector<double>> rows_;
    std::array<bool, kMaxSeries> visible_{};
    int first_ = 0;
    int last_ = -1;
};

/// The side texts of a coil's step-by-step profile: "Duty %0.3g kW", and the
/// fluid's (series 0) and the air's (series 1) first and last values as
/// "%0.1f - %0.1f °C" (empty for a series without values).
struct TProfileTexts {
    std::string duty;
    std::string fluid;
    std::string air;
};
TProfileTexts ProfileTexts(const TDataChartData& data, double duty_kW);

} // namespace pelkaron
