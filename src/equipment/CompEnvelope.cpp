/*
 * Parses, checks and queries a compressor operating envelope held as a polygon of (suction,
 * discharge) corners. Parse splits the text on ';' into corners, drops repeated corners, builds
 * the polygon and then refuses it if Fault reports anything, so every envelope Parse returns has
 * passed Fault. Fault, Contains and the bounding-box getters walk points_ cyclically, joining the
 * last corner to the first. The helpers in the anonymous namespace supply the orientation,
 * segment-meeting and point-to-segment distance tests these methods share.
 */
#include "equipment/CompEnvelope.h"

#include "base/Format.h"
#include "base/StringHelpers.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

/// Twice the signed area of the triangle a, b, c: positive when c lies to the
/// left of a → b.
double Cross(const TEnvelopePoint& a, const TEnvelopePoint& b, const TEnvelopePoint& c)
{
    // Example: a=(0,0), b=(1,0), c=(0,1) gives 1·1 − 0·0 = 1, positive, so c lies to the left.
    return (b.S - a.S) * (c.D - a.D) - (b.D - a.D) * (c.S - a.S);
}

int Side(const TEnvelopePoint& a, const TEnvelopePoint& b, const TEnvelopePoint& c)
{
    const double x = Cross(a, b, c);
    // Only the sign is kept; an exact zero means collinear, with no tolerance, so points only
    // nearly in line count as a turn.
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

/// c lies in the box spanned by a and b (for c on the line through them: on the segment).
bool WithinBox(const TEnvelopePoint& a, const TEnvelopePoint& b, const TEnvelopePoint& c)
{
    return std::min(a.S, b.S) <= c.S && c.S <= std::max(a.S, b.S) && std::min(a.D, b.D) <= c.D &&
        c.D <= std::max(a.D, b.D);
}

/// The closed segments p1-p2 and q1-q2 have a point in common.
bool SegmentsMeet(const TEnvelopePoint& p1, const TEnvelopePoint& p2, const TEnvelopePoint& q1,
                  const TEnvelopePoint& q2)
{
    // d1 and d2 give the sides of q1-q2 on which p's ends lie; d3 and d4 give the same for q's
    // ends against p1-p2.
    const int d1 = Side(q1, q2, p1), d2 = Side(q1, q2, p2), d3 = Side(p1, p2, q1), d4 = Side(p1, p2, q2);
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other.
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    // Touching and overlapping cases: an end collinear with the other segment counts only if it
    // lies within it, which the box test settles once collinearity is known.
    return (d1 == 0 && WithinBox(q1, q2, p1)) || (d2 == 0 && WithinBox(q1, q2, p2)) ||
        (d3 == 0 && WithinBox(p1, p2, q1)) || (d4 == 0 && WithinBox(p1, p2, q2));
}

/// Distance of p from the segment a-b.
double DistanceToSegment(const TEnvelopePoint& p, const TEnvelopePoint& a, const TEnvelopePoint& b)
{
    const double dx = b.S - a.S, dy = b.D - a.D;
    const double length2 = dx * dx + dy * dy;
    // t is the foot of p on the line, as a fraction of a-b; a zero-length segment takes t = 0, so
    // the distance is measured to a.
    double t = length2 > 0 ? ((p.S - a.S) * dx + (p.D - a.D) * dy) / length2 : 0.0;
    // Clamping measures to the nearer end when the foot falls outside; e.g. a=(0,0), b=(2,0),
    // p=(3,1) gives t=1.5 → 1 and a distance of hypot(1,1) ≈ 1.414.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.S - (a.S + t * dx), p.D - (a.D + t * dy));
}

std::string Number(std::size_t k) { return IntToStr(static_cast<long long>(k)); }

enum class Bound { Lowest, Highest };

/// The lowest or the highest coordinate of the points; 0 without points.
double Extreme(const std::vector<TEnvelopePoint>& points, double TEnvelopePoint::*coordinate, Bound bound)
{
    // Starting from the first point keeps min and max right for values of any sign.
    double v = points.empty() ? 0.0 : points[0].*coordinate;
    for (const TEnvelopePoint& p : points)
        v = bound == Bound::Highest ? std::max(v, p.*coordinate) : std::min(v, p.*coordinate);
    return v;
}

} // namespace

std::optional<TCompEnvelope> TCompEnvelope::Parse(std::string_view text, std::string& fault)
{
    std::vector<TEnvelopePoint> points;
    std::size_t item = 0;
    std::size_t start = 0;
    // Using <= lets the empty piece after a trailing ';' be seen and handled below; start passes
    // size only after the last piece.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view corner = Trim(text.substr(start, end - start));
        start = end + 1;
        ++item;
        // An empty piece is accepted only as the last one. An empty text gives one such piece and
        // no corners, which Fault then reports.
        if (corner.empty()) {
            if (start > text.size())
                break; // a final ";"
            fault = "corner " + Number(item) + " is empty";
            return std::nullopt;
        }
        // Two numbers separated by blanks or a comma.
        std::vector<std::string_view> numbers;
        std::size_t k = 0;
        // Splits on runs of blanks and commas, so "10, 40", "10 40" and "10,,40" each give two
        // numbers; empty tokens are never added.
        while (k < corner.size()) {
            while (k < corner.size() && (IsBlank(corner[k]) || corner[k] == ','))
                ++k;
            const std::size_t first = k;
            while (k < corner.size() && !IsBlank(corner[k]) && corner[k] != ',')
                ++k;
            if (k > first)
                numbers.push_back(corner.substr(first, k - first));
        }
        TEnvelopePoint p;
        if (numbers.size() != 2 || !TryStrToFloat(numbers[0], p.S) || !TryStrToFloat(numbers[1], p.D)) {
            fault = "corner " + Number(item) + " \"" + std::string(corner) +
                "\" is not a pair of temperatures \"suction discharge\"";
            return std::nullopt;
        }
        // A corner equal to the one before it is skipped, so "0 40; 0 40; 10 50" keeps two
        // corners.
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    }
    // Runs after repeats are dropped; size > 1 stops a single corner from removing itself.
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back(); // the boundary closed by repeating the first corner
    TCompEnvelope envelope(std::move(points));
    fault = envelope.Fault();
    if (!fault.empty())
        return std::nullopt;
    return envelope;
}

std::string TCompEnvelope::Fault() const
{
    const std::size_t n = points_.size();
    if (n < 3)
        return "the envelope has fewer than three corners";
    // For each corner b with neighbours a and c: collinear, with a positive dot product of b→a and
    // b→c, means c lies back along the edge just drawn, e.g. (0,0), (10,0), (5,0) gives a dot
    // product of 50; b is reported by its one-based number.
    for (std::size_t i = 0; i < n; ++i) {
        const TEnvelopePoint& a = points_[i];
        const TEnvelopePoint& b = points_[(i + 1) % n];
        const TEnvelopePoint& c = points_[(i + 2) % n];
        // An edge that turns straight back over the one before it.
        if (Cross(a, b, c) == 0 && (a.S - b.S) * (c.S - b.S) + (a.D - b.D) * (c.D - b.D) > 0)
            return "the envelope turns back on itself at corner " + Number((i + 1) % n + 1);
    }
    // Compares every pair of edges that do not share a corner; edge i runs from corner i to i+1,
    // and j starts at i+2 to skip the next edge.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours through the closing corner
            // points_[i + 1] stays in range because j < n forces i <= n - 3; edges are reported
            // one-based.
            if (SegmentsMeet(points_[i], points_[i + 1], points_[j], points_[(j + 1) % n]))
                return "the envelope crosses itself: its edges " + Number(i + 1) + " and " + Number(j + 1) +
                    " meet (edge k runs from corner k to the next)";
        }
    // Shoelace sum, twice the signed area; e.g. (0,0), (1,0), (0,1) gives 0 + 1 + 0 = 1. Taking
    // fabs accepts either direction around the boundary.
    double area2 = 0;
    for (std::size_t i = 0; i < n; ++i)
        area2 += points_[i].S * points_[(i + 1) % n].D - points_[(i + 1) % n].S * points_[i].D;
    // The negated comparison also rejects a NaN sum.
    if (!(std::fabs(area2) > 0))
        return "the envelope encloses no area";
    return {};
}

bool TCompEnvelope::Contains(double S, double D, double tolerance) const
{
    const std::size_t n = points_.size();
    // A polygon of fewer than three corners contains no point, however close.
    if (n < 3)
        return false;
    const TEnvelopePoint p{S, D};
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const TEnvelopePoint& a = points_[i];
        const TEnvelopePoint& b = points_[(i + 1) % n];
        // A point within tolerance of any edge is inside whatever the crossing count says, so
        // corners and edges themselves count as inside.
        if (DistanceToSegment(p, a, b) <= tolerance)
            return true;
        // Casts a ray toward growing S. An edge counts only when its ends lie on different sides
        // of height D, with one end above D and the other at or below it. A corner on the ray is
        // thus counted once, horizontal edges never, and the division below never has a zero
        // denominator.
        if ((a.D > D) != (b.D > D)) {
            // s is the S at which the edge meets height D; each crossing to the right of the point
            // flips inside.
            const double s = a.S + (D - a.D) * (b.S - a.S) / (b.D - a.D);
            if (S < s)
                inside = !inside;
        }
    }
    return inside;
}

double TCompEnvelope::SMin() const { return Extreme(points_, &TEnvelopePoint::S, Bound::Lowest); }

double TCompEnvelope::SMax() const { return Extreme(points_, &TEnvelopePoint::S, Bound::Highest); }

double TCompEnvelope::DMin() const { return Extreme(points_, &TEnvelopePoint::D, Bound::Lowest); }

double TCompEnvelope::DMax() const { return Extreme(points_, &TEnvelopePoint::D, Bound::Highest); }

TCompEnvelope TCompEnvelope::Converted(double (*convert)(double)) const
{
    std::vector<TEnvelopePoint> points;
    points.reserve(points_.size());
    for (const TEnvelopePoint& p : points_)
        points.push_back({convert(p.S), convert(p.D)});
    // The corners keep their order, and the new polygon is not checked with Fault.
    return TCompEnvelope(std::move(points));
}

} // namespace pelkaron
