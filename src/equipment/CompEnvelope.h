#pragma once
// The operating envelope of a compressor as the makers publish it: a polygon
// of (suction, discharge) dew-point temperature pairs in order around the
// boundary. Used to turn published coefficients into rating tables whose
// flags mark the nodes outside the envelope.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// One corner of an envelope: suction (evaporating) and discharge (condensing)
/// dew-point temperature, in whatever temperature unit the envelope is given.
struct TEnvelopePoint {
    double S = 0.0;
    double D = 0.0;
    bool operator==(const TEnvelopePoint&) const = default;
};

/// A closed polygon of envelope corners (the last corner joins the first).
class TCompEnvelope {
public:
    TCompEnvelope() = default;
    /// The polygon of those corners as they stand (see Fault for checks).
    explicit TCompEnvelope(std::vector<TEnvelopePoint> points) : points_(std::move(points)) {}

    /// Reads "S D; S D; ..." (numbers with "." and blanks or a comma between
    /// the two of a corner; a final ";" and a last corner repeating the
    /// first are allowed, a corner repeating the one before it is dropped).
    /// Nothing, with fault saying what is wrong, for a text that is not such
    /// a list or whose polygon has a Fault.
    static std::optional<TCompEnvelope> Parse(std::string_view text, std::string& fault);

    /// What makes the polygon unusable, in words ("fewer than three
    /// corners", "its edges 1 and 3 cross", "it encloses no area"); empty
    /// for a sound polygon.
    std::string Fault() const;

    /// True when (S, D) lies inside the polygon or within tolerance of its
    /// boundary (same unit as the corners).
    bool Contains(double S, double D, double tolerance = 1e-9) const;

    const std::vector<TEnvelopePoint>& Points() const { return points_; }

    /// The bounding box of the corners.
    double SMin() const;
    double SMax() const;
    double DMin() const;
    double DMax() const;

    /// The polygon with every temperature t replaced by convert(t) (a change
    /// of temperature unit).
    TCompEnvelope Converted(double (*convert)(double)) const;

    bool operator==(const TCompEnvelope&) const = default;

private:
    std::vector<TEnvelopePoint> points_;
};

} // namespace pelkaron
