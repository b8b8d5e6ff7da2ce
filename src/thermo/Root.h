#pragma once
// A one-variable root finder (the Illinois variant of regula falsi), used by
// the refrigerant library to invert the superheated-vapour enthalpy.

#include <functional>

namespace pelkaron {

/// How a TRoot solve ended; the numbers are the solver's traditional codes.
enum class TRootStatus : int {
    None = 0,       ///< no solve yet (also while a solve runs)
    Converged = 4,  ///< |f| fell below the tolerance
    CountOut = 8,   ///< the iteration cap was reached
    FlatSlope = 14, ///< the secant slope vanished
};

/// Finds x with f(x) = 0, starting from two points. The function is set on
/// creation and may be replaced between solves. A captureless function or a
/// lambda holding one pointer is stored without allocation.
class TRoot {
public:
    using Function = std::function<double(double)>;

    explicit TRoot(Function f) : f_(std::move(f)) {}

    /// Replaces the function whose root is sought.
    void SetFunction(Function f) { f_ = std::move(f); }

    /// Convergence limit on |f|, in the function's own units (default 1e-6).
    double Tolerance = 1e-6;
    /// Iteration cap of one solve (default 50).
    int MaxIterations = 50;

    /// Searches from x0 and x0 + dx and returns the end point with the
    /// smaller residual |f|. It stops as soon as the newest point's residual is
    /// below Tolerance, or when the retained end point's (halved) residual is.
    double Solve(double x0, double dx);

    /// How the last solve ended (None before the first solve).
    TRootStatus Status() const { return status_; }
    /// Iterations done by the last solve.
    int Iterations() const { return iterations_; }

private:
    Function f_;
    TRootStatus status_ = TRootStatus::None;
    int iterations_ = 0;
};

} // namespace pelkaron
