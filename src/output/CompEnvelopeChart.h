#pragma once
// What the compressor window's "Envelope" view draws, in the plane of
// evaporating (suction) × condensing (discharge) temperature: the region in
// which a compressor model is rated, the rating point and the points a solve
// of the unit ended at. Plain data in °C; the window converts and draws it.

#include <optional>
#include <vector>

namespace pelkaron {

struct TCompData;
struct TCompHeader;
struct TCUDataNum;
struct TGridDiagnostics;

/// A point of the plane, °C.
struct TEnvPoint {
    double Te = 0.0; ///< evaporating temperature
    double Tc = 0.0; ///< condensing temperature
    bool operator==(const TEnvPoint&) const = default;
};

/// The rated region of one compressor model.
struct TCompEnvelopeOutline {
    enum class TKind {
        None,       ///< a record without data: nothing to draw
        Table,      ///< rating tables: the region of the rated nodes
        Polynomial, ///< polynomials: only the file's limits (they carry no envelope)
    };
    TKind Kind = TKind::None;
    /// Closed outlines, each ending with its first point again. A table's
    /// rated region is the union of the table cells whose four nodes are
    /// rated (where the compressor interpolates, and where its envelope test
    /// passes); every separate part and every hole in it has an outline of its
    /// own, corners only (no point in the middle of a straight edge). A
    /// polynomial's outline is the rectangle of the file header's limits.
    std::vector<std::vector<TEnvPoint>> Loops;
    /// The rated nodes of a table (flag 0 and a capacity, not −99), row by row.
    std::vector<TEnvPoint> RatedNodes;
    /// A polynomial's limits are drawn dashed: they are no envelope.
    bool Dashed() const { return Kind == TKind::Polynomial; }
};

/// The outline of data (with the limits of the header of its file). A table
/// whose matrices do not match its axes has none (TKind::None).
TCompEnvelopeOutline CompEnvelopeOutline(const TCompData& data, const TCompHeader& header);

/// One solved point of a unit: where its balance lies and whether it is a valid point.
struct TEnvelopeMark {
    TEnvPoint Point;
    bool Valid = false;
    bool operator==(const TEnvelopeMark&) const = default;
};

/// The points of a solved grid: every valid cell at its column's Te and its
/// Tc; with diagnostics also the balances found that are not valid (outside
/// the envelope, say) at their Tc. Points without a balance have no place in
/// the plane and are left out. Column by column, ambient rows in order.
std::vector<TEnvelopeMark> SolvedEnvelopeMarks(const TCUDataNum& num, const TGridDiagnostics* diagnostics);

/// The plane's box around an outline, the rating point and the marks:
/// lowest and highest Te and Tc, °C. Nothing when there is nothing to show.
struct TEnvBox {
    double TeMin = 0.0;
    double TeMax = 0.0;
    double TcMin = 0.0;
    double TcMax = 0.0;
    bool operator==(const TEnvBox&) const = default;
};
std::optional<TEnvBox> EnvelopeBox(const TCompEnvelopeOutline& outline, const std::optional<TEnvPoint>& rating,
                                   const std::vector<TEnvelopeMark>& marks);

} // namespace pelkaron
