#pragma once
// Minimising a function of one variable on an interval.

#include <functional>

namespace pelkaron::reffit {

/// Where a scalar search ended.
struct ScalarMinimum {
    double x = 0;
    double value = 0;
};

/// The minimum of f on [lo, hi]: f is sampled at scanPoints evenly spaced
/// points (at least 3), then the best sample's neighbourhood is narrowed by
/// golden-section steps until it is below tolerance·(hi − lo) wide. Finds the
/// global minimum when the samples are dense enough to land in its valley.
ScalarMinimum MinimizeScalar(const std::function<double(double)>& f, double lo, double hi, int scanPoints = 41,
                             double tolerance = 1e-10);

} // namespace pelkaron::reffit
