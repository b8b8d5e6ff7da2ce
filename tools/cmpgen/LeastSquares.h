#pragma once
// Least-squares fits of the nine-term compressor polynomial of the compressor
// files and of the makers' ten-coefficient polynomial.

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

/// Coefficients C1 ... C10 of the ten-coefficient polynomial C1 + C2·S + C3·D
/// + C4·S² + C5·S·D + C6·D² + C7·S³ + C8·S²·D + C9·S·D² + C10·D³ (S the point's
/// Te, D its Tc, in whatever temperature unit they are given) with the least
/// sum of squared relative differences. Needs ten or more points spread over
/// four or more values of each temperature.
std::array<double, 10> FitPolynomial10(const std::vector<FitPoint>& points);

} // namespace pelkaron::cmpgen
