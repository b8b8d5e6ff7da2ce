#pragma once
// Linear least squares for the refrigerant fits: a dense Householder QR with
// column scaling, weighted polynomial fits and a minimax refinement.

#include <cstddef>
#include <span>
#include <vector>

namespace pelkaron::reffit {

/// A dense matrix stored row by row: one row per observation, one column per
/// unknown.
class Matrix {
public:
    Matrix() = default;
    Matrix(std::size_t rows, std::size_t cols) : rows_(rows), cols_(cols), v_(rows * cols, 0.0) {}

    std::size_t Rows() const { return rows_; }
    std::size_t Cols() const { return cols_; }
    double& operator()(std::size_t r, std::size_t c) { return v_[r * cols_ + c]; }
    double operator()(std::size_t r, std::size_t c) const { return v_[r * cols_ + c]; }
    /// Appends a row of Cols() values (the first row sets Cols()).
    void AddRow(std::span<const double> row);

private:
    std::size_t rows_ = 0;
    std::size_t cols_ = 0;
    std::vector<double> v_;
};

/// The answer of a linear least-squares solve.
struct LinearSolution {
    std::vector<double> x;   // the unknowns
    double residualNorm = 0; // |A x − b|
    bool fullRank = false;   // false: the columns are (numerically) dependent, x is empty
};

/// Minimises |A x − b| (A with at least as many rows as columns). Each column
/// is first scaled to unit length, so unknowns of very different size (a
/// cubic's coefficients in °C) are found with full accuracy; then Householder
/// reflections reduce A to a triangle. A column whose remaining part is below
/// 1e-12 of its length makes the problem rank-deficient.
LinearSolution SolveLeastSquares(const Matrix& A, std::span<const double> b);

/// The same problem with a weight per row: minimises Σ (w_i (A x − b)_i)².
LinearSolution SolveWeighted(const Matrix& A, std::span<const double> b, std::span<const double> w);

/// Approaches the minimax solution, min over x of max_i |w_i (A x − b)_i|, by
/// Lawson's iteration: repeated weighted least squares in which each row's
/// weight grows with its residual. Starts from the least-squares solution and
/// returns the iterate with the smallest maximum residual, so it never does
/// worse than least squares.
LinearSolution SolveMinimax(const Matrix& A, std::span<const double> b, std::span<const double> w,
                            int iterations = 100);

/// Largest |(A x − b)_i|.
double MaxAbsResidual(const Matrix& A, std::span<const double> b, std::span<const double> x);

/// How a fit weighs its errors.
enum class FitNorm {
    LeastSquares, // the least sum of squares
    Minimax       // the least largest error (SolveMinimax)
};

/// Coefficients c0 … c_degree of the polynomial Σ c_k x^k with the least
/// errors w_i (p(x_i) − y_i) in the given norm (w empty: all weights 1).
/// Throws std::runtime_error when the points cannot determine the polynomial.
std::vector<double> FitPolynomial(std::span<const double> x, std::span<const double> y, int degree,
                                  std::span<const double> w = {}, FitNorm norm = FitNorm::LeastSquares);

/// Value of the polynomial Σ c_k x^k.
double EvalPolynomial(std::span<const double> c, double x);

} // namespace pelkaron::reffit
