#include "thermo/Root.h"

#include <cmath>

namespace pelkaron {

double TRoot::Solve(double x0, double dx)
{
    double x1 = x0 + dx;
    double f0 = f_(x0);
    double f1 = f_(x1);
    // The Illinois step halves f0 to pull the next secant point towards the
    // retained end; r0 keeps that end's true residual for the final choice.
    double r0 = f0;
    iterations_ = 0;
    status_ = TRootStatus::None;
    if (std::fabs(f1) < Tolerance || std::fabs(f0) < Tolerance)
        status_ = TRootStatus::Converged;

    while (status_ == TRootStatus::None) {
        if (x0 == x1) {
            status_ = TRootStatus::Converged;
            break;
        }
        const double slope = (f0 - f1) / (x0 - x1);
        if (!(std::fabs(slope) >= 1e-20)) { // also a NaN slope
            status_ = TRootStatus::FlatSlope;
            break;
        }
        const double x2 = x1 - f1 / slope;
        const double f2 = f_(x2);
        if (f1 * f2 < 0) {
            x0 = x1;
            f0 = f1;
            r0 = f1;
        } else {
            f0 /= 2;
        }
        x1 = x2;
        f1 = f2;
        ++iterations_;
        if (iterations_ >= MaxIterations)
            status_ = TRootStatus::CountOut;
        if (std::fabs(f1) < Tolerance || std::fabs(f0) < Tolerance)
            status_ = TRootStatus::Converged;
    }
    // The newest point when it is at least as good, else the retained end.
    return std::fabs(f1) <= std::fabs(r0) || std::isnan(r0) ? x1 : x0;
}

} // namespace pelkaron
