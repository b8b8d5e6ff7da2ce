// TCoil's auto-sizing: the searches for the face area, fin height, finned
// length, rows and fin density whose solved duty meets a target duty.

#include "equipment/Coil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>

namespace pelkaron {

namespace {

constexpr double kMinTarget = 0.01;  // kW: smaller targets are refused
constexpr double kMinArea = 0.00254; // m², the smallest face area the search tries
constexpr int kMaxRounds = 50;
constexpr double kDutyTolerance = 1e-4;     // kW
constexpr double kAreaTolerance = 1e-6;     // m²
constexpr double kFlatDuty = 1e-9;          // kW: the duty no longer follows the area
constexpr double kReachTolerance = 1.0;     // kW: a search stuck this far from the target failed
constexpr double kMinDutyPerAirflow = 10.0; // kW per m³/s
constexpr double kMaxDutyPerAirflow = 40.0;

// Thrown between two evaluations when the abort flag is set.
struct ESizingAborted {};

} // namespace

TExchangerStatus TCoil::SizingSolve()
{
    if (abort_ != nullptr && abort_->load(std::memory_order_relaxed))
        throw ESizingAborted{};
    try {
        return Solve();
    } catch (const std::exception&) {
        SetStatus(TExchangerStatus::DataError);
        return TExchangerStatus::DataError;
    }
}

void TCoil::SizingAirFlow(const std::optional<double>& keptAirVolume)
{
    if (keptAirVolume)
        SetAirVolume(*keptAirVolume);
    else
        SetFaceVelocity(DesignVf);
}

TExchangerStatus TCoil::SizeFaceArea(double target_kW, std::optional<double> keptAirVolume)
{
    return SizeArea(target_kW, keptAirVolume, false);
}

TExchangerStatus TCoil::SizeFinnedLength(double target_kW, std::optional<double> keptAirVolume)
{
    return SizeArea(target_kW, keptAirVolume, true);
}

struct TCoil::AreaSearch {
    double target_kW = 0.0;
    std::optional<double> keptAirVolume;
    bool keepHeight = false; // sizing the finned length at the coil's height
    double step = 0.0;       // m, one hairpin: the fin height moves in these
    double keptHeight = 0.0; // m
};

namespace {

/// The last two points of the face-area search: areas (m²) and the duty
/// errors they gave (kW).
struct SecantPoints {
    double A0 = 0.0, E0 = 0.0, A1 = 0.0, E1 = 0.0;
    double dA() const { return A0 - A1; }
    double dE() const { return E0 - E1; }
};

/// The status an area that no longer moves ends the search with: solved,
/// unless it stopped at a limit (a finned length held at its limit) far from
/// the target.
TExchangerStatus SettledStatus(double E1)
{
    return std::fabs(E1) > kReachTolerance ? TExchangerStatus::DataError : TExchangerStatus::None;
}

/// The status that ends the search after one of its secant rounds (the
/// solve's status solveStatus), or none when it goes on.
std::optional<TExchangerStatus> RoundEnd(TExchangerStatus solveStatus, const SecantPoints& p, int rounds)
{
    if (solveStatus != TExchangerStatus::None)
        return TExchangerStatus::DataError;
    if (std::fabs(p.E1) < kDutyTolerance)
        return TExchangerStatus::None;
    if (std::fabs(p.dA()) < kAreaTolerance)
        return SettledStatus(p.E1);
    if (std::fabs(p.dE()) < kFlatDuty && std::fabs(p.E1) > kReachTolerance)
        return TExchangerStatus::DataError;
    if (rounds > kMaxRounds)
        return TExchangerStatus::CountOut;
    return std::nullopt;
}

} // namespace

TExchangerStatus TCoil::SizeArea(double target_kW, std::optional<double> keptAirVolume, bool keepHeight)
{
    if (!(target_kW >= kMinTarget))
        return FinishSizing(TExchangerStatus::DataError);
    try {
        if (keptAirVolume)
            SetAirVolume(*keptAirVolume);
        const double V = keptAirVolume ? *keptAirVolume : target_kW / DutyPerAirflow;
        ResetSerpentine();
        AreaSearch search;
        search.target_kW = target_kW;
        search.keptAirVolume = keptAirVolume;
        search.keepHeight = keepHeight;
        search.step = 2.0 * geometry_.Rec().Sy;
        search.keptHeight = geometry_.Rec().fHeight;
        return SearchArea(search, V / DesignVf);
    } catch (const ESizingAborted&) {
        return FinishSizing(TExchangerStatus::Aborted);
    } catch (const std::exception&) {
        return FinishSizing(TExchangerStatus::DataError);
    }
}

TExchangerStatus TCoil::SearchArea(const AreaSearch& search, double A)
{
    // Two starting points 2 % apart, then damped secant steps.
    SecantPoints p;
    p.A0 = A;
    p.E0 = AreaError(search, p.A0);
    if (Status() != TExchangerStatus::None)
        return FinishSizing(TExchangerStatus::DataError);
    p.A1 = A * 0.98;
    p.E1 = AreaError(search, p.A1);
    if (Status() != TExchangerStatus::None)
        return FinishSizing(TExchangerStatus::DataError);
    if (std::fabs(p.dA()) < kAreaTolerance)
        return FinishAreaSizing(SettledStatus(p.E1));
    if (std::fabs(p.dE()) < kFlatDuty)
        return FinishSizing(TExchangerStatus::DataError);
    for (int rounds = 1;; ++rounds) {
        const double next = std::max(p.A1 - 0.9 * p.E1 * p.dA() / p.dE(), kMinArea);
        if (!std::isfinite(next))
            return FinishSizing(TExchangerStatus::CountOut);
        p.A0 = p.A1;
        p.E0 = p.E1;
        p.A1 = next;
        p.E1 = AreaError(search, p.A1);
        if (const std::optional<TExchangerStatus> status = RoundEnd(Status(), p, rounds))
            return FinishAreaSizing(*status);
    }
}

double TCoil::AreaError(const AreaSearch& search, double& A)
{
    double H = search.keptHeight;
    if (!search.keepHeight) {
        H = std::trunc(std::sqrt(A / DesignAspect) / search.step + 1.0) * search.step;
        H = std::clamp(H, MinHeight, MaxHeight);
        geometry_.SetHeight(H);
    }
    const double L = std::clamp(A / H, MinLength, MaxLength);
    geometry_.SetLength(L);
    if (search.keepHeight)
        A = L * H;
    GeometryChanged();
    SizingAirFlow(search.keptAirVolume);
    SizingSolve();
    return search.target_kW - Qt;
}

TExchangerStatus TCoil::FinishAreaSizing(TExchangerStatus status)
{
    if (status == TExchangerStatus::None)
        DutyPerAirflow = std::clamp(Qt / AirVolume(), kMinDutyPerAirflow, kMaxDutyPerAirflow);
    return FinishSizing(status);
}

TExchangerStatus TCoil::FinishSizing(TExchangerStatus status)
{
    SetStatus(status);
    return status;
}

TExchangerStatus TCoil::SizeFinHeight(double target_kW, std::optional<double> keptAirVolume)
{
    if (!(target_kW >= kMinTarget))
        return FinishSizing(TExchangerStatus::DataError);
    try {
        if (keptAirVolume)
            SetAirVolume(*keptAirVolume);
        const double V = keptAirVolume ? *keptAirVolume : target_kW / DutyPerAirflow;
        ResetSerpentine();
        const double step = 2.0 * geometry_.Rec().Sy; // one hairpin
        const double L = geometry_.Rec().fLength;
        const double A = V / DesignVf;
        SetHeight(A / L);

        double H = std::trunc(A / L / step + 1.0) * step;
        auto evaluate = [&] {
            SetHeight(H);
            SizingAirFlow(keptAirVolume);
            SizingSolve();
        };
        evaluate();
        if (Qt >= target_kW) {
            // Shrink to the first step within 1 % above the target; back up
            // one step when that falls more than 2 % short.
            while (Qt > 1.01 * target_kW && H - step > MinHeight) {
                H -= step;
                evaluate();
            }
            if (Qt < 0.98 * target_kW) {
                H += step;
                evaluate();
            }
        } else {
            while (Qt < target_kW && H < MaxHeight) {
                H += step;
                evaluate();
            }
        }
        return FinishAreaSizing(Status());
    } catch (const ESizingAborted&) {
        return FinishSizing(TExchangerStatus::Aborted);
    } catch (const std::exception&) {
        return FinishSizing(TExchangerStatus::DataError);
    }
}

TExchangerStatus TCoil::Choose(double target_kW, const std::optional<double>& keptAirVolume,
                               std::span<const SizeCandidate> candidates)
{
    if (!(target_kW >= kMinTarget))
        return FinishSizing(TExchangerStatus::DataError);
    try {
        SizingAirFlow(keptAirVolume);
        ResetSerpentine();
        auto evaluate = [&](const SizeCandidate& c) {
            if (c.rows > 0)
                geometry_.SetRows(c.rows);
            if (c.fpi > 0.0)
                geometry_.SetFpi(c.fpi);
            GeometryChanged();
            SizingAirFlow(keptAirVolume);
            SizingSolve();
            return std::fabs(Qt - target_kW);
        };
        // The first candidate starts as the best; a later one replaces it only
        // when strictly closer to the target.
        SizeCandidate best = candidates.front();
        double bestError = evaluate(best);
        for (const SizeCandidate& c : candidates.subspan(1)) {
            const double error = evaluate(c);
            if (error < bestError) {
                best = c;
                bestError = error;
            }
        }
        evaluate(best);
        return FinishSizing(Status());
    } catch (const ESizingAborted&) {
        return FinishSizing(TExchangerStatus::Aborted);
    } catch (const std::exception&) {
        return FinishSizing(TExchangerStatus::DataError);
    }
}

TExchangerStatus TCoil::ChooseRows(double target_kW, std::optional<double> keptAirVolume)
{
    static constexpr std::array<SizeCandidate, 5> kCandidates{{{4, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.0}, {6, 0.0}}};
    return Choose(target_kW, keptAirVolume, kCandidates);
}

TExchangerStatus TCoil::ChooseFins(double target_kW, std::optional<double> keptAirVolume)
{
    static constexpr std::array<SizeCandidate, 4> kCandidates{{{0, 10.0}, {0, 8.0}, {0, 10.0}, {0, 12.0}}};
    return Choose(target_kW, keptAirVolume, kCandidates);
}

TExchangerStatus TCoil::ChooseRowsAndFins(double target_kW, std::optional<double> keptAirVolume)
{
    // clang-format off
    static constexpr std::array<SizeCandidate, 17> kCandidates{{
        {4, 10.0},
        {3, 8.0}, {3, 10.0}, {3, 12.0}, {3, 14.0},
        {4, 8.0}, {4, 10.0}, {4, 12.0}, {4, 14.0},
        {5, 8.0}, {5, 10.0}, {5, 12.0}, {5, 14.0},
        {6, 8.0}, {6, 10.0}, {6, 12.0}, {6, 14.0},
    }};
    // clang-format on
    return Choose(target_kW, keptAirVolume, kCandidates);
}

} // namespace pelkaron
