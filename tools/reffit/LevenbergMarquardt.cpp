/*
 * Minimises the sum of squared residuals of a nonlinear function by Levenberg–Marquardt, and
 * approaches the smallest largest residual by wrapping that solver in Lawson reweighting. Each
 * iteration builds the Jacobian by central differences. It then solves the damped step as an
 * augmented linear least-squares problem with SolveLeastSquares, raising λ until a step lowers the
 * cost. LevenbergMarquardtMinimax reruns LevenbergMarquardt on residuals scaled by √u, each round
 * starting from the previous round's x. It keeps the x with the smallest largest unweighted
 * residual.
 */
#include "LevenbergMarquardt.h"

#include "LeastSquares.h"

#include <algorithm>
#include <cmath>

namespace pelkaron::reffit {

namespace {

double SumSquares(const std::vector<double>& r)
{
    double s = 0;
    for (double v : r)
        s += v * v;
    // Overflow or NaN becomes INFINITY, so a trial with such a cost is never accepted.
    return std::isfinite(s) ? s : INFINITY;
}

} // namespace

LmResult LevenbergMarquardt(const ResidualFunction& residuals, std::vector<double> x0, std::span<const double> typical,
                            const LmOptions& options)
{
    const std::size_t n = x0.size();
    LmResult out;
    out.x = std::move(x0);
    std::vector<double> r = residuals(out.x);
    out.cost = out.startCost = SumSquares(r);
    const std::size_t m = r.size();
    // x0 comes back unchanged, with zero iterations and converged false.
    if (n == 0 || m < n || !std::isfinite(out.cost))
        return out;

    // D only grows, so the damping scale never shrinks as the Jacobian changes.
    std::vector<double> D(n, 0.0); // Moré's scaling: the largest column length seen so far
    double lambda = 1e-3;
    Matrix J(m, n);
    std::vector<double> xt;
    for (int it = 0; it < options.maxIterations; ++it) {
        out.iterations = it + 1;
        // Jacobian by central differences.
        bool finite = true;
        for (std::size_t j = 0; j < n; ++j) {
            // Without a typical value of matching size, the floor is 0.1·stepFloor. With
            // typical[j] = 50 and stepFloor = 1e-6, the floor is 5e-5, which is used while |x_j| <
            // 50.
            const double floor = options.stepFloor * (typical.size() == n ? std::fabs(typical[j]) : 1e-1);
            // 1e-300 keeps h non-zero when x_j and the floor are both 0.
            const double h = std::max(1e-6 * std::fabs(out.x[j]), std::max(floor, 1e-300));
            xt = out.x;
            xt[j] = out.x[j] + h;
            const std::vector<double> rp = residuals(xt);
            xt[j] = out.x[j] - h;
            const std::vector<double> rm = residuals(xt);
            double len = 0;
            for (std::size_t i = 0; i < m; ++i) {
                J(i, j) = (rp[i] - rm[i]) / (2 * h);
                finite = finite && std::isfinite(J(i, j));
                len += J(i, j) * J(i, j);
            }
            D[j] = std::max(D[j], std::sqrt(len));
        }
        // A non-finite derivative stops the search with converged false.
        if (!finite)
            return out;

        // Try damped steps until one lowers the cost (or λ runs away).
        bool accepted = false;
        // λ falls by 3 (not below 1e-12) after an accepted step, rises by 4 after a rejected one
        // and by 10 after a rank failure; past 1e16 the search stops.
        while (!accepted && lambda < 1e16) {
            Matrix A(0, 0);
            std::vector<double> b;
            std::vector<double> row(n);
            for (std::size_t i = 0; i < m; ++i) {
                for (std::size_t j = 0; j < n; ++j)
                    row[j] = J(i, j);
                A.AddRow(row);
                b.push_back(-r[i]);
            }
            // The extra rows make the solve minimise |Jδ + r|² + λΣ(D_j δ_j)², the damped step,
            // and keep the augmented matrix full rank for λ > 0.
            for (std::size_t j = 0; j < n; ++j) {
                std::fill(row.begin(), row.end(), 0.0);
                row[j] = std::sqrt(lambda) * (D[j] > 0 ? D[j] : 1.0);
                A.AddRow(row);
                b.push_back(0.0);
            }
            const LinearSolution step = SolveLeastSquares(A, b);
            if (!step.fullRank) {
                lambda *= 10;
                continue;
            }
            xt = out.x;
            for (std::size_t j = 0; j < n; ++j)
                xt[j] += step.x[j];
            std::vector<double> rt = residuals(xt);
            // A residual vector whose length changed counts as an infinite cost and is rejected.
            const double cost = rt.size() == m ? SumSquares(rt) : INFINITY;
            if (cost < out.cost) {
                // A cost falling from 10 to 9.99 gives a gain of 0.001.
                const double gain = (out.cost - cost) / out.cost;
                out.x = xt;
                r = std::move(rt);
                out.cost = cost;
                lambda = std::max(lambda / 3, 1e-12);
                accepted = true;
                if (gain < options.relativeTolerance || cost == 0) {
                    out.converged = true;
                    return out;
                }
            } else {
                lambda *= 4;
            }
        }
        if (!accepted) {
            // No step lowers the cost any more: x is a (local) minimum.
            out.converged = true;
            return out;
        }
    }
    // maxIterations is exhausted: the last accepted x is returned, with converged false.
    return out;
}

} // namespace pelkaron::reffit

namespace pelkaron::reffit {

double MaxAbsResidual(const ResidualFunction& residuals, std::span<const double> x)
{
    double worst = 0;
    for (double r : residuals(x))
        worst = std::isfinite(r) ? std::max(worst, std::fabs(r)) : INFINITY;
    return worst;
}

LmResult LevenbergMarquardtMinimax(const ResidualFunction& residuals, std::vector<double> x0,
                                   std::span<const double> typical, int rounds)
{
    LmResult best = LevenbergMarquardt(residuals, std::move(x0), typical);
    double bestMax = MaxAbsResidual(residuals, best.x);
    std::vector<double> r = residuals(best.x);
    const std::size_t m = r.size();
    // Lawson weights start uniform and sum to 1.
    std::vector<double> u(m, 1.0 / static_cast<double>(m));
    std::vector<double> x = best.x;
    for (int round = 0; round < rounds && bestMax > 0 && std::isfinite(bestMax); ++round) {
        double sum = 0;
        for (std::size_t i = 0; i < m; ++i) {
            // r holds the unweighted residuals of the previous round's x, whether or not that x
            // was kept.
            u[i] *= std::fabs(r[i]);
            sum += u[i];
        }
        if (!(sum > 0))
            break;
        double top = 0;
        for (double& ui : u)
            top = std::max(top, ui /= sum);
        for (double& ui : u)
            ui = std::max(ui, 1e-14 * top);
        // The inner cost becomes Σ u_i r_i²; residuals beyond the first m stay unweighted.
        const ResidualFunction weighted = [&](std::span<const double> xx) {
            std::vector<double> rr = residuals(xx);
            for (std::size_t i = 0; i < rr.size() && i < m; ++i)
                rr[i] *= std::sqrt(u[i]);
            return rr;
        };
        const LmResult step = LevenbergMarquardt(weighted, x, typical);
        x = step.x;
        r = residuals(x);
        const double worst = MaxAbsResidual(residuals, x);
        if (worst < bestMax) {
            bestMax = worst;
            best.x = x;
            // best.cost is the unweighted sum of squares, and iterations count only the kept
            // rounds. converged and startCost remain from the first run.
            best.cost = 0;
            for (double v : r)
                best.cost += v * v;
            best.iterations += step.iterations;
        }
    }
    return best;
}

} // namespace pelkaron::reffit
