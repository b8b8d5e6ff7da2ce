#include "SuperheatFit.h"

#include "LeastSquares.h"
#include "LevenbergMarquardt.h"
#include "RefFit.h"
#include "ScalarSearch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelkaron::reffit {

namespace {

template <std::size_t N>
std::array<double, N> ToArray(const std::vector<double>& v)
{
    std::array<double, N> a{};
    std::copy_n(v.begin(), std::min(N, v.size()), a.begin());
    return a;
}

} // namespace

void FitSuperheatEnthalpy(TRefrigLib& lib, const std::vector<SuperheatRow>& rows, const FitDomain& d, TRefrigData& r)
{
    // With Hv = cubic − vh4, SuperheatEnthalpy = cubic + Hv·F: for a given
    // offset the relative error is linear in sh.
    auto system = [&](double vh4, Matrix& A, std::vector<double>& b) {
        A = Matrix(0, 0);
        b.clear();
        for (const SuperheatRow& row : rows) {
            const double cubic = lib.VaporEnthalpy(row.Ts);
            const double Hv = cubic - vh4;
            std::array<double, 6> terms = SuperheatTerms(row.superheat, row.Ts);
            for (double& e : terms)
                e *= Hv / row.h;
            A.AddRow(terms);
            b.push_back((row.h - cubic) / row.h);
        }
    };
    // Hv must stay positive over the saturation range: the search runs over
    // ln(min cubic − vh4) between 5 kJ/kg and 5 MJ/kg.
    double cubicMin = INFINITY;
    for (double T = d.TLow; T <= d.THigh + 1e-9; T += 1.0)
        cubicMin = std::min(cubicMin, lib.VaporEnthalpy(T));
    Matrix A;
    std::vector<double> b;
    auto objective = [&](double u) {
        system(cubicMin - std::exp(u), A, b);
        const LinearSolution s = SolveMinimax(A, b, std::vector<double>(b.size(), 1.0));
        return s.fullRank ? MaxAbsResidual(A, b, s.x) : INFINITY;
    };
    const ScalarMinimum best = MinimizeScalar(objective, std::log(5e3), std::log(5e6), 121);
    const double vh4 = cubicMin - std::exp(best.x);
    system(vh4, A, b);
    const LinearSolution s = SolveMinimax(A, b, std::vector<double>(b.size(), 1.0));
    if (!s.fullRank)
        throw std::runtime_error(r.RNumber + ": the superheated enthalpies cannot determine the superheat correction");
    r.vh[0] -= vh4;
    r.vh[4] = vh4;
    r.sh = ToArray<6>(s.x);
}

void FitSuperheatVolume(TRefrigLib& lib, const std::vector<SuperheatRow>& rows, TRefrigData& r)
{
    // As the program asks for it: at the pressure the library gives for the
    // dew temperature Ts, whose dew temperature is Ts again.
    Matrix A(0, 0);
    std::vector<double> b;
    for (const SuperheatRow& row : rows) {
        const double Ts = lib.DewTemperature(lib.SatPressure(row.Ts));
        const double vs = lib.VaporVolume(Ts);
        std::array<double, 6> terms = SuperheatTerms(row.T - Ts, Ts);
        for (double& e : terms)
            e *= vs / row.v;
        A.AddRow(terms);
        b.push_back(1.0 - vs / row.v);
    }
    const LinearSolution s = SolveMinimax(A, b, std::vector<double>(b.size(), 1.0));
    if (!s.fullRank)
        throw std::runtime_error(r.RNumber + ": the superheated volumes cannot determine the superheat correction");
    r.sv = ToArray<6>(s.x);
}

void FitIsentropic(TRefrigLib& lib, const std::vector<WorkPoint>& points, TRefrigData& r)
{
    struct Point {
        WorkPoint w;
        double P1, P2, v1; // from the library: what IsentropicWork will use
        double kNeeded;    // the exponent that gives the tabulated work
    };
    std::vector<Point> pts;
    for (const WorkPoint& w : points) {
        Point p{w, lib.SatPressure(w.Te), lib.SatPressure(w.Tc), 0, 0};
        p.v1 = lib.SuperheatVolume(p.P1, w.Te + w.superheat);
        // The work rises with n = (k − 1)/k; bisection on n in (0, 0.75).
        double lo = 1e-6, hi = 0.75;
        for (int it = 0; it < 100; ++it) {
            const double n = 0.5 * (lo + hi);
            (PolytropicWork(p.P1, p.v1, p.P2, 1.0 / (1.0 - n)) < w.work ? lo : hi) = n;
        }
        p.kNeeded = 1.0 / (1.0 - 0.5 * (lo + hi));
        pts.push_back(p);
    }

    // Start: the exponent at saturated suction from the points without
    // superheat (all points when there are too few), then the superheat factor.
    Matrix A(0, 0);
    std::vector<double> b;
    for (const Point& p : pts)
        if (p.w.superheat == 0) {
            A.AddRow(ExponentTerms(p.w.Te, p.w.Tc - p.w.Te));
            b.push_back(p.kNeeded);
        }
    if (A.Rows() < 12) {
        A = Matrix(0, 0);
        b.clear();
        for (const Point& p : pts) {
            A.AddRow(ExponentTerms(p.w.Te, p.w.Tc - p.w.Te));
            b.push_back(p.kNeeded);
        }
    }
    const LinearSolution ic = SolveLeastSquares(A, b);
    if (!ic.fullRank)
        throw std::runtime_error(r.RNumber + ": the work points cannot determine the isentropic exponent");
    auto k0 = [&](std::span<const double> c, const WorkPoint& w) {
        const std::array<double, 8> e = ExponentTerms(w.Te, w.Tc - w.Te);
        double k = 0;
        for (std::size_t j = 0; j < 8; ++j)
            k += c[j] * e[j];
        return k;
    };
    A = Matrix(0, 0);
    b.clear();
    for (const Point& p : pts)
        if (p.w.superheat > 0) {
            A.AddRow(ExponentSuperheatTerms(p.w.Te, p.w.superheat));
            b.push_back(p.kNeeded / k0(ic.x, p.w) - 1.0);
        }
    std::vector<double> sc(4, 0.0);
    if (A.Rows() >= 4) {
        const LinearSolution s = SolveLeastSquares(A, b);
        if (s.fullRank)
            sc = s.x;
    }

    // Refinement of all twelve on the relative error of the work itself.
    std::vector<double> x = ic.x;
    x.insert(x.end(), sc.begin(), sc.end());
    auto residuals = [&](std::span<const double> c) {
        std::vector<double> res(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& p = pts[i];
            const std::array<double, 4> e = ExponentSuperheatTerms(p.w.Te, p.w.superheat);
            double M = 1.0;
            for (std::size_t j = 0; j < 4; ++j)
                M += c[8 + j] * e[j];
            res[i] = PolytropicWork(p.P1, p.v1, p.P2, k0(c, p.w) * M) / p.w.work - 1.0;
        }
        return res;
    };
    std::vector<double> typical(x.size());
    for (std::size_t j = 0; j < x.size(); ++j)
        typical[j] = std::fabs(x[j]) > 0 ? std::fabs(x[j]) : 1e-12;
    const LmResult lm = LevenbergMarquardtMinimax(residuals, x, typical);
    std::copy_n(lm.x.begin(), 8, r.ic.begin());
    std::copy_n(lm.x.begin() + 8, 4, r.sc.begin());
}

} // namespace pelkaron::reffit
