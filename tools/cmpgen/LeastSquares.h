#pragma once
// Least-squares fit of the nine-term compressor polynomial.

#include <array>
#include <vector>

namespace pelkaron::cmpgen {

/// One data point of a fit: evaporating and condensing temperature (°C) and value.
struct FitPoint {
    double Te;
    double Tc;
    double value;
};

/// Coefficients p0 ... p8 of the nine-term polynomial (see Polynomial9) that
/// minimise the sum of squared relative differences ((f − value) / value)² over
/// the points, so small and large values near the envelope's corners count alike. Needs at least nine
/// points spread over three or more values of each temperature.
std::array<double, 9> FitPolynomial9(const std::vector<FitPoint>& points);

} // namespace pelkaron::cmpgen
