#include "output/CompEnvelopeChart.h"

#include "equipment/CompData.h"
#include "equipment/CompHeader.h"
#include "equipment/Interpolator.h"
#include "simulation/CUData.h"
#include "simulation/UnitGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

namespace pelkaron {

namespace {

/// A node of the table in index space: x the column (Te), y the row (Tc).
struct TNode {
    int x = 0;
    int y = 0;
    bool operator==(const TNode&) const = default;
    auto operator<=>(const TNode&) const = default;
};

/// A boundary edge of the rated region, directed so that the region lies on its left.
struct TEdge {
    TNode from;
    TNode to;
    bool used = false;
};

class TTableRegion {
public:
    explicit TTableRegion(const TCompData& data)
        : data_(data), rows_(static_cast<int>(data.TcAxis.size())), cols_(static_cast<int>(data.TeAxis.size()))
    {}

    /// A rated node: flag 0 and a capacity.
    bool RatedNode(int row, int col) const
    {
        const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
        return data_.Flags[r][c] == 0 && data_.CapTable[r][c] != kMissingPoint;
    }
    /// A cell (between rows row, row + 1 and columns col, col + 1) whose four nodes are rated.
    bool RatedCell(int row, int col) const
    {
        if (row < 0 || col < 0 || row >= rows_ - 1 || col >= cols_ - 1)
            return false;
        return RatedNode(row, col) && RatedNode(row, col + 1) && RatedNode(row + 1, col) && RatedNode(row + 1, col + 1);
    }

    std::vector<TEdge> BoundaryEdges() const
    {
        std::vector<TEdge> edges;
        for (int i = 0; i + 1 < rows_; ++i) {
            for (int j = 0; j + 1 < cols_; ++j) {
                if (!RatedCell(i, j))
                    continue;
                // Counter-clockwise around the cell (x to the right, y up).
                if (!RatedCell(i - 1, j))
                    edges.push_back({{j, i}, {j + 1, i}});
                if (!RatedCell(i, j + 1))
                    edges.push_back({{j + 1, i}, {j + 1, i + 1}});
                if (!RatedCell(i + 1, j))
                    edges.push_back({{j + 1, i + 1}, {j, i + 1}});
                if (!RatedCell(i, j - 1))
                    edges.push_back({{j, i + 1}, {j, i}});
            }
        }
        return edges;
    }

    TEnvPoint At(const TNode& n) const
    {
        return {data_.TeAxis[static_cast<std::size_t>(n.x)], data_.TcAxis[static_cast<std::size_t>(n.y)]};
    }

private:
    const TCompData& data_;
    int rows_;
    int cols_;
};

/// Direction of an edge as a unit step.
TNode Step(const TEdge& e) { return {e.to.x - e.from.x, e.to.y - e.from.y}; }

/// Joins the edges into closed loops of nodes (the first node repeated at
/// the end). Where two parts of the region touch at one node only, a loop
/// turns left there, so that each part gets a loop of its own.
std::vector<std::vector<TNode>> JoinLoops(std::vector<TEdge>& edges)
{
    std::multimap<TNode, std::size_t> outgoing;
    for (std::size_t k = 0; k < edges.size(); ++k)
        outgoing.emplace(edges[k].from, k);
    std::vector<std::vector<TNode>> loops;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used)
            continue;
        std::vector<TNode> loop{edges[start].from};
        std::size_t k = start;
        while (true) {
            edges[k].used = true;
            const TNode at = edges[k].to;
            loop.push_back(at);
            if (at == edges[start].from)
                break;
            const TNode d = Step(edges[k]);
            // Turns in the order tried: left, straight on, right.
            const TNode turns[3] = {{-d.y, d.x}, d, {d.y, -d.x}};
            std::size_t next = edges.size();
            for (const TNode& turn : turns) {
                const auto [first, last] = outgoing.equal_range(at);
                for (auto it = first; it != last && next == edges.size(); ++it)
                    if (!edges[it->second].used && Step(edges[it->second]) == turn)
                        next = it->second;
                if (next != edges.size())
                    break;
            }
            if (next == edges.size())
                break; // cannot happen for the boundary of a union of cells
            k = next;
        }
        // Only the corners: drop nodes in the middle of a straight run.
        std::vector<TNode> corners;
        const std::size_t n = loop.size() - 1; // the last node repeats the first
        for (std::size_t a = 0; a < n; ++a) {
            const TNode& prev = loop[(a + n - 1) % n];
            const TNode& here = loop[a];
            const TNode& next = loop[(a + 1) % n];
            const long cross = static_cast<long>(here.x - prev.x) * (next.y - here.y) -
                static_cast<long>(here.y - prev.y) * (next.x - here.x);
            if (cross != 0)
                corners.push_back(here);
        }
        if (!corners.empty())
            corners.push_back(corners.front());
        loops.push_back(std::move(corners));
    }
    return loops;
}

} // namespace

TCompEnvelopeOutline CompEnvelopeOutline(const TCompData& data, const TCompHeader& header)
{
    TCompEnvelopeOutline outline;
    if (data.HasPolynomial) {
        outline.Kind = TCompEnvelopeOutline::TKind::Polynomial;
        outline.Loops.push_back({{header.TeMin, header.TcMin},
                                 {header.TeMax, header.TcMin},
                                 {header.TeMax, header.TcMax},
                                 {header.TeMin, header.TcMax},
                                 {header.TeMin, header.TcMin}});
        return outline;
    }
    if (!data.HasTable || !TInterpolator::HasTableShape(data) || data.PowTable.size() != data.TcAxis.size())
        return outline;
    outline.Kind = TCompEnvelopeOutline::TKind::Table;
    const TTableRegion region(data);
    for (std::size_t i = 0; i < data.TcAxis.size(); ++i)
        for (std::size_t j = 0; j < data.TeAxis.size(); ++j)
            if (region.RatedNode(static_cast<int>(i), static_cast<int>(j)))
                outline.RatedNodes.push_back({data.TeAxis[j], data.TcAxis[i]});
    std::vector<TEdge> edges = region.BoundaryEdges();
    for (const std::vector<TNode>& loop : JoinLoops(edges)) {
        std::vector<TEnvPoint> points;
        points.reserve(loop.size());
        for (const TNode& n : loop)
            points.push_back(region.At(n));
        outline.Loops.push_back(std::move(points));
    }
    return outline;
}

std::vector<TEnvelopeMark> SolvedEnvelopeMarks(const TCUDataNum& num, const TGridDiagnostics* diagnostics)
{
    std::vector<TEnvelopeMark> marks;
    const std::size_t rows = std::min(num.Ta.size(), num.Valid.size());
    for (std::size_t j = 0; j < num.Te.size(); ++j) {
        for (std::size_t i = 0; i < rows; ++i) {
            if (j >= num.Valid[i].size())
                continue;
            if (num.Valid[i][j] == 0 && i < num.Tc.size() && j < num.Tc[i].size()) {
                marks.push_back({{num.Te[j], num.Tc[i][j]}, true});
                continue;
            }
            if (diagnostics == nullptr || i >= diagnostics->Tc.size() || j >= diagnostics->Tc[i].size())
                continue;
            const double tc = diagnostics->Tc[i][j];
            if (std::isfinite(tc))
                marks.push_back({{num.Te[j], tc}, false});
        }
    }
    return marks;
}

std::optional<TEnvBox> EnvelopeBox(const TCompEnvelopeOutline& outline, const std::optional<TEnvPoint>& rating,
                                   const std::vector<TEnvelopeMark>& marks)
{
    std::optional<TEnvBox> box;
    auto take = [&box](const TEnvPoint& p) {
        if (!std::isfinite(p.Te) || !std::isfinite(p.Tc))
            return;
        if (!box) {
            box = TEnvBox{p.Te, p.Te, p.Tc, p.Tc};
            return;
        }
        box->TeMin = std::min(box->TeMin, p.Te);
        box->TeMax = std::max(box->TeMax, p.Te);
        box->TcMin = std::min(box->TcMin, p.Tc);
        box->TcMax = std::max(box->TcMax, p.Tc);
    };
    for (const auto& loop : outline.Loops)
        for (const TEnvPoint& p : loop)
            take(p);
    for (const TEnvPoint& p : outline.RatedNodes)
        take(p);
    if (rating)
        take(*rating);
    for (const TEnvelopeMark& m : marks)
        take(m.Point);
    return box;
}

} // namespace pelkaron
