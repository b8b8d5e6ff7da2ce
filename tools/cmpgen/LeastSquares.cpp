#include "LeastSquares.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace pelkaron::cmpgen {

namespace {

// Powers of Te and Tc of the nine terms, in coefficient order.
constexpr int kTePower[9] = {0, 1, 2, 0, 0, 1, 2, 1, 2};
constexpr int kTcPower[9] = {0, 0, 0, 1, 2, 1, 1, 2, 2};
// The fit works in Te/10 and Tc/10, which keeps the normal equations well scaled.
constexpr double kScale = 10.0;

} // namespace

std::array<double, 9> FitPolynomial9(const std::vector<FitPoint>& points)
{
    using Real = long double;
    Real m[9][10] = {};
    for (const FitPoint& p : points) {
        Real basis[9];
        const Real x = p.Te / kScale, y = p.Tc / kScale;
        for (int k = 0; k < 9; ++k)
            basis[k] = std::pow(x, kTePower[k]) * std::pow(y, kTcPower[k]);
        const Real w = 1.0L / (static_cast<Real>(p.value) * p.value);
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c)
                m[r][c] += w * basis[r] * basis[c];
            m[r][9] += w * basis[r] * p.value;
        }
    }
    // Gaussian elimination with partial pivoting.
    for (int col = 0; col < 9; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 9; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        if (std::fabs(m[pivot][col]) < 1e-30L)
            throw std::runtime_error("too few points for a nine-term fit");
        if (pivot != col)
            for (int c = 0; c < 10; ++c)
                std::swap(m[pivot][c], m[col][c]);
        for (int r = col + 1; r < 9; ++r) {
            const Real f = m[r][col] / m[col][col];
            for (int c = col; c < 10; ++c)
                m[r][c] -= f * m[col][c];
        }
    }
    Real solution[9];
    for (int r = 8; r >= 0; --r) {
        Real s = m[r][9];
        for (int c = r + 1; c < 9; ++c)
            s -= m[r][c] * solution[c];
        solution[r] = s / m[r][r];
    }
    std::array<double, 9> p{};
    for (int k = 0; k < 9; ++k)
        p[static_cast<std::size_t>(k)] =
            static_cast<double>(solution[k] / std::pow(static_cast<Real>(kScale), kTePower[k] + kTcPower[k]));
    return p;
}

} // namespace pelkaron::cmpgen
