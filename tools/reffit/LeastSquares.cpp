/*
 * Solves dense linear least-squares problems and builds polynomial fits on them. SolveLeastSquares
 * scales each column to unit length, reduces with Householder reflections applied to b in step,
 * back-substitutes and unscales. SolveWeighted multiplies rows by their weights first.
 * SolveMinimax reruns SolveWeighted with Lawson weights and keeps the iterate with the smallest
 * largest residual. FitPolynomial builds a power-basis matrix through AddRow and hands it to one
 * of the two. Failures come back as fullRank false with x empty, except in FitPolynomial, which
 * throws.
 */
#include "LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelkaron::reffit {

void Matrix::AddRow(std::span<const double> row)
{
    // Only a matrix with no rows and no storage, such as Matrix(0, 0), takes its width from the
    // first row. Matrix(m, n) with m > 0 keeps n and appends after its m zero rows.
    if (rows_ == 0 && v_.empty())
        cols_ = row.size();
    if (row.size() != cols_)
        throw std::logic_error("Matrix::AddRow: row of the wrong length");
    v_.insert(v_.end(), row.begin(), row.end());
    ++rows_;
}

LinearSolution SolveLeastSquares(const Matrix& A, std::span<const double> b)
{
    const std::size_t m = A.Rows();
    const std::size_t n = A.Cols();
    LinearSolution out;
    // Every early return leaves fullRank false and x empty.
    if (n == 0 || m < n || b.size() != m)
        return out;

    // Column scaling: every column gets unit length.
    Matrix R = A;
    std::vector<double> scale(n, 1.0);
    for (std::size_t c = 0; c < n; ++c) {
        double s = 0;
        for (std::size_t r = 0; r < m; ++r)
            s += R(r, c) * R(r, c);
        s = std::sqrt(s);
        // A zero, NaN or infinite column makes the problem unsolvable here.
        if (!(s > 0) || !std::isfinite(s))
            return out;
        scale[c] = s;
        for (std::size_t r = 0; r < m; ++r)
            R(r, c) /= s;
    }
    // b is reflected together with R, so after the loop qtb holds Qᵀb.
    std::vector<double> qtb(b.begin(), b.end());

    // Householder reduction: column k below the diagonal becomes zero.
    std::vector<double> v(m);
    std::vector<double> diag(n);
    for (std::size_t k = 0; k < n; ++k) {
        double norm = 0;
        for (std::size_t r = k; r < m; ++r)
            norm += R(r, k) * R(r, k);
        norm = std::sqrt(norm);
        // After unit scaling, 1e-12 is relative to the column's original length.
        if (norm < 1e-12)
            return out; // this column lies in the span of the earlier ones
        // alpha takes the sign opposite to R(k,k), so v[k] = R(k,k) − alpha adds magnitudes and
        // avoids cancellation. Column k itself is not rewritten; diag[k] holds its new diagonal
        // value alpha.
        const double alpha = R(k, k) > 0 ? -norm : norm;
        double vv = 0;
        for (std::size_t r = k; r < m; ++r) {
            v[r] = R(r, k);
            if (r == k)
                v[r] -= alpha;
            vv += v[r] * v[r];
        }
        diag[k] = alpha;
        if (vv > 0) {
            for (std::size_t c = k + 1; c < n; ++c) {
                double dot = 0;
                for (std::size_t r = k; r < m; ++r)
                    dot += v[r] * R(r, c);
                // Applies the reflection I − 2vvᵀ/(vᵀv) to each column right of k.
                const double f = 2.0 * dot / vv;
                for (std::size_t r = k; r < m; ++r)
                    R(r, c) -= f * v[r];
            }
            double dot = 0;
            for (std::size_t r = k; r < m; ++r)
                dot += v[r] * qtb[r];
            const double f = 2.0 * dot / vv;
            for (std::size_t r = k; r < m; ++r)
                qtb[r] -= f * v[r];
        }
    }

    // Back substitution on the triangle, then undo the column scaling.
    out.x.assign(n, 0.0);
    // Back substitution reads diag for the diagonal and the reflected R entries above it.
    for (std::size_t k = n; k-- > 0;) {
        double s = qtb[k];
        for (std::size_t c = k + 1; c < n; ++c)
            s -= R(k, c) * out.x[c];
        out.x[k] = s / diag[k];
    }
    // The solve found y = scale·x for the scaled columns; dividing recovers x.
    for (std::size_t c = 0; c < n; ++c)
        out.x[c] /= scale[c];
    double res = 0;
    // The last m − n entries of Qᵀb are the part of b that no column combination reaches; their
    // length is |A x − b|.
    for (std::size_t r = n; r < m; ++r)
        res += qtb[r] * qtb[r];
    out.residualNorm = std::sqrt(res);
    out.fullRank = true;
    return out;
}

LinearSolution SolveWeighted(const Matrix& A, std::span<const double> b, std::span<const double> w)
{
    if (w.size() != A.Rows() || b.size() != A.Rows())
        return {};
    Matrix Aw = A;
    std::vector<double> bw(b.size());
    for (std::size_t r = 0; r < A.Rows(); ++r) {
        for (std::size_t c = 0; c < A.Cols(); ++c)
            Aw(r, c) *= w[r];
        // Scaling row r by w[r] multiplies its squared error by w[r]².
        bw[r] = b[r] * w[r];
    }
    return SolveLeastSquares(Aw, bw);
}

namespace {

/// Largest |w_i (A x − b)_i| and every row's |w_i (A x − b)_i|.
double MaxResidual(const Matrix& A, std::span<const double> b, std::span<const double> w, const std::vector<double>& x,
                   std::vector<double>& abs)
{
    abs.assign(A.Rows(), 0.0);
    double worst = 0;
    for (std::size_t r = 0; r < A.Rows(); ++r) {
        double s = -b[r];
        for (std::size_t c = 0; c < A.Cols(); ++c)
            s += A(r, c) * x[c];
        abs[r] = std::fabs(w[r] * s);
        worst = std::max(worst, abs[r]);
    }
    return worst;
}

} // namespace

LinearSolution SolveMinimax(const Matrix& A, std::span<const double> b, std::span<const double> w, int iterations)
{
    LinearSolution best = SolveWeighted(A, b, w);
    if (!best.fullRank)
        return best;
    std::vector<double> abs;
    double bestMax = MaxResidual(A, b, w, best.x, abs);
    const std::size_t m = A.Rows();
    // Lawson update: residuals 1 and 3 turn u = {0.5, 0.5} into {0.5, 1.5}, normalised to {0.25,
    // 0.75}.
    std::vector<double> u(m, 1.0 / static_cast<double>(m)); // Lawson's weights, summing to 1
    std::vector<double> ww(m);
    for (int it = 0; it < iterations && bestMax > 0; ++it) {
        double sum = 0;
        for (std::size_t r = 0; r < m; ++r) {
            // abs holds the residuals of the last solved iterate, even when that iterate was not
            // kept, so the weights follow the newest iterate.
            u[r] *= abs[r];
            sum += u[r];
        }
        if (!(sum > 0))
            break;
        double top = 0;
        for (std::size_t r = 0; r < m; ++r) {
            u[r] /= sum;
            top = std::max(top, u[r]);
        }
        for (std::size_t r = 0; r < m; ++r) {
            u[r] = std::max(u[r], 1e-14 * top); // no row drops out entirely
            // The square root is needed because SolveWeighted squares each row weight.
            ww[r] = w[r] * std::sqrt(u[r]);
        }
        LinearSolution next = SolveWeighted(A, b, ww);
        if (!next.fullRank)
            break;
        const double worst = MaxResidual(A, b, w, next.x, abs);
        if (worst < bestMax) {
            bestMax = worst;
            best = std::move(next);
        }
    }
    // Report the plain residual norm of the answer.
    double res = 0;
    // residualNorm is recomputed with the caller's w only, replacing the value from the
    // Lawson-weighted solve.
    MaxResidual(A, b, w, best.x, abs);
    for (double a : abs)
        res += a * a;
    best.residualNorm = std::sqrt(res);
    return best;
}

std::vector<double> FitPolynomial(std::span<const double> x, std::span<const double> y, int degree,
                                  std::span<const double> w, FitNorm norm)
{
    if (degree < 0 || x.size() != y.size() || (!w.empty() && w.size() != x.size()))
        throw std::invalid_argument("FitPolynomial: inconsistent arguments");
    Matrix A(0, 0);
    // Each row is 1, x, x², …; degree 2 at x = 2 gives (1, 2, 4).
    std::vector<double> row(static_cast<std::size_t>(degree) + 1);
    for (double xi : x) {
        double p = 1;
        for (double& e : row) {
            e = p;
            p *= xi;
        }
        A.AddRow(row);
    }
    std::vector<double> ones;
    // ones must stay in scope, because w then views it.
    if (w.empty()) {
        ones.assign(x.size(), 1.0);
        w = ones;
    }
    LinearSolution s = norm == FitNorm::Minimax ? SolveMinimax(A, y, w) : SolveWeighted(A, y, w);
    // This is reached, for example, when a degree-2 fit has only two distinct x values or fewer
    // points than coefficients.
    if (!s.fullRank)
        throw std::runtime_error("too few distinct points for a polynomial of that degree");
    return s.x;
}

double MaxAbsResidual(const Matrix& A, std::span<const double> b, std::span<const double> x)
{
    // Unweighted, unlike MaxResidual.
    double worst = 0;
    for (std::size_t r = 0; r < A.Rows(); ++r) {
        double s = -b[r];
        for (std::size_t c = 0; c < A.Cols(); ++c)
            s += A(r, c) * x[c];
        worst = std::max(worst, std::fabs(s));
    }
    return worst;
}

double EvalPolynomial(std::span<const double> c, double x)
{
    // Horner form; an empty list gives 0.
    double v = 0;
    for (std::size_t k = c.size(); k-- > 0;)
        v = v * x + c[k];
    return v;
}

} // namespace pelkaron::reffit
