#include "LeastSquares.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace pelkaron::cmpgen {

namespace {

// Powers of the first and second temperature of the nine terms p0 ... p8
// (Te, Tc) and of the ten terms C1 ... C10 (S, D), in coefficient order.
constexpr int kTePower9[9] = {0, 1, 2, 0, 0, 1, 2, 1, 2};
constexpr int kTcPower9[9] = {0, 0, 0, 1, 2, 1, 1, 2, 2};
constexpr int kSPower10[10] = {0, 1, 0, 2, 1, 0, 3, 2, 1, 0};
constexpr int kDPower10[10] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
// The fit works in T/10, which keeps the normal equations well scaled.
constexpr double kScale = 10.0;

/// The coefficients of the terms x^xPower[k]·y^yPower[k] that minimise the sum
/// of squared relative differences, from the normal equations.
template <std::size_t N>
std::array<double, N> FitRelative(const std::vector<FitPoint>& points, const int (&xPower)[N], const int (&yPower)[N])
{
    using Real = long double;
    Real m[N][N + 1] = {};
    for (const FitPoint& p : points) {
        Real basis[N];
        const Real x = p.Te / kScale, y = p.Tc / kScale;
        for (std::size_t k = 0; k < N; ++k)
            basis[k] = std::pow(x, xPower[k]) * std::pow(y, yPower[k]);
        const Real w = 1.0L / (static_cast<Real>(p.value) * p.value);
        for (std::size_t r = 0; r < N; ++r) {
            for (std::size_t c = 0; c < N; ++c)
                m[r][c] += w * basis[r] * basis[c];
            m[r][N] += w * basis[r] * p.value;
        }
    }
    // Gaussian elimination with partial pivoting.
    for (std::size_t col = 0; col < N; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < N; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        if (std::fabs(m[pivot][col]) < 1e-30L)
            throw std::runtime_error("too few points for a polynomial fit");
        if (pivot != col)
            for (std::size_t c = 0; c <= N; ++c)
                std::swap(m[pivot][c], m[col][c]);
        for (std::size_t r = col + 1; r < N; ++r) {
            const Real f = m[r][col] / m[col][col];
            for (std::size_t c = col; c <= N; ++c)
                m[r][c] -= f * m[col][c];
        }
    }
    Real solution[N];
    for (std::size_t r = N; r-- > 0;) {
        Real s = m[r][N];
        for (std::size_t c = r + 1; c < N; ++c)
            s -= m[r][c] * solution[c];
        solution[r] = s / m[r][r];
    }
    std::array<double, N> p{};
    for (std::size_t k = 0; k < N; ++k)
        p[k] = static_cast<double>(solution[k] / std::pow(static_cast<Real>(kScale), xPower[k] + yPower[k]));
    return p;
}

} // namespace

std::array<double, 9> FitPolynomial9(const std::vector<FitPoint>& points)
{
    return FitRelative(points, kTePower9, kTcPower9);
}

std::array<double, 10> FitPolynomial10(const std::vector<FitPoint>& points)
{
    return FitRelative(points, kSPower10, kDPower10);
}

} // namespace pelkaron::cmpgen
