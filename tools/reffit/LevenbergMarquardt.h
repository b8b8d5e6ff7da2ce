#pragma once
// Nonlinear least squares by the Levenberg-Marquardt method.

#include <functional>
#include <span>
#include <vector>

namespace pelkaron::reffit {

/// Residuals r(x) of a nonlinear least-squares problem; the solver minimises Σ r_i².
using ResidualFunction = std::function<std::vector<double>(std::span<const double> x)>;

/// Settings of LevenbergMarquardt.
struct LmOptions {
    int maxIterations = 200;
    /// Stops when an accepted step lowers Σ r² by less than this fraction.
    double relativeTolerance = 1e-14;
    /// Least step of the difference quotients for parameter j: this times
    /// typical[j] (typical empty: 1e-8 absolute).
    double stepFloor = 1e-7;
};

/// What the solver found.
struct LmResult {
    std::vector<double> x;
    double cost = 0;      // Σ r² at x
    double startCost = 0; // Σ r² at the start
    int iterations = 0;
    bool converged = false; // stopped by the tolerance, not by the iteration cap
};

/// Minimises Σ r_i(x)² from x0. The Jacobian comes from central differences
/// with the step 1e-6 |x_j| (at least stepFloor·typical[j]); each step solves
/// the damped linear problem [J; √λ D] δ = [−r; 0] by QR, with D the column
/// lengths of J (Moré's scaling, so parameters of very different size are
/// treated alike). λ falls after a successful step and grows after a failed
/// one. Never returns a point worse than x0; non-finite residuals count as a
/// failed step.
LmResult LevenbergMarquardt(const ResidualFunction& residuals, std::vector<double> x0,
                            std::span<const double> typical = {}, const LmOptions& options = {});

} // namespace pelkaron::reffit

namespace pelkaron::reffit {

/// Approaches the minimax solution, min over x of max_i |r_i(x)|: starts from
/// the least-squares solution, then repeats Levenberg-Marquardt on residuals
/// weighted by Lawson's rule (each round multiplies a point's weight by its
/// last |r_i|). Returns the iterate with the smallest largest |r_i| (cost is
/// still Σ r_i² there), so it never does worse than least squares.
LmResult LevenbergMarquardtMinimax(const ResidualFunction& residuals, std::vector<double> x0,
                                   std::span<const double> typical = {}, int rounds = 40);

/// Largest |r_i(x)|.
double MaxAbsResidual(const ResidualFunction& residuals, std::span<const double> x);

} // namespace pelkaron::reffit
