#include "simulation/BracketedRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelkaron {

TBracketedRoot FindBracketedRoot(const std::function<std::optional<double>(double)>& f, double a, double fa, double b,
                                 double fb, double tolerance, int maxEvaluations)
{
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    // b is the best point so far, c the point of the bracket's other end
    // (f(b) and f(c) of opposite signs), a the previous b; d is the last step
    // and e the one before it.
    double c = a, fc = fa;
    double d = b - a, e = d;
    int evaluations = 0;
    for (;;) {
        if ((fb > 0.0) == (fc > 0.0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double smallest = 2.0 * kEpsilon * std::fabs(b); // the least step that still moves b
        const double half = 0.5 * (c - b);
        if (std::fabs(half) <= smallest)
            return {TBracketedRoot::Outcome::NoRoot, b, evaluations};
        if (evaluations >= maxEvaluations)
            return {TBracketedRoot::Outcome::CountOut, b, evaluations};
        if (std::fabs(e) >= smallest && std::fabs(fa) > std::fabs(fb)) {
            // Interpolate: through three points inversely, or through two by
            // the secant; take it only when it lands well inside the bracket
            // and shrinks faster than the step before last.
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2.0 * half * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            if (2.0 * p < std::min(3.0 * half * q - std::fabs(smallest * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > smallest ? d : (half > 0.0 ? smallest : -smallest);
        const std::optional<double> value = f(b);
        ++evaluations;
        if (!value || !std::isfinite(*value))
            return {TBracketedRoot::Outcome::Stopped, b, evaluations};
        fb = *value;
        if (std::fabs(fb) <= tolerance)
            return {TBracketedRoot::Outcome::Found, b, evaluations};
    }
}

} // namespace pelkaron
