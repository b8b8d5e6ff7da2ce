#pragma once
// A zero of a function of one variable inside a bracket where it changes sign,
// found by Brent's method: inverse quadratic and secant steps where they make
// progress, bisection where they do not, so the bracket always shrinks.

#include <functional>
#include <optional>

namespace pelkaron {

/// How FindBracketedRoot ended and where.
struct TBracketedRoot {
    enum class Outcome {
        Found,    ///< |f(x)| ≤ the tolerance; x was the last point evaluated
        NoRoot,   ///< the bracket shrank to neighbouring numbers without such a point: f jumps across zero
        CountOut, ///< the evaluations ran out first
        Stopped,  ///< f returned no finite value at x (a failed evaluation)
    };
    Outcome outcome;
    double x;
    int evaluations; ///< evaluations of f made by the search
};

/// Searches [a, b] for a point where |f| ≤ tolerance, given f(a) = fa and
/// f(b) = fb of opposite signs, each larger than the tolerance (the caller
/// has evaluated them). f returns the value at x, or nothing to stop the
/// search (a value that is not finite stops it too). Evaluates f at most maxEvaluations times; every point it returns
/// lies inside the bracket.
TBracketedRoot FindBracketedRoot(const std::function<std::optional<double>(double)>& f, double a, double fa, double b,
                                 double fb, double tolerance, int maxEvaluations);

} // namespace pelkaron
