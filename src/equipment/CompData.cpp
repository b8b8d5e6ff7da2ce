/*
 * Reads and writes one compressor model record in the stream form, and evaluates the nine-term
 * polynomial. Read and Write walk the same field order, and the header text of the file decides
 * whether the rated suction gas temperature and the two flags are present. Tables are checked
 * against their axes while they are read, so a record that loads always has matrices of TcAxis ×
 * TeAxis. Read builds a local record and assigns it only at the end, so a throw leaves the target
 * unchanged.
 */
#include "equipment/CompData.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "equipment/CompHeader.h"
#include "persist/ComponentStream.h"

#include <stdexcept>

namespace pelkaron {

namespace {

/// A table that does not fit its axes.
[[noreturn]] void TableFault(const char* table, const std::string& what)
{
    // Messages read like "capacity table: row 2 has 3 values for 4 evaporating temperatures".
    throw std::runtime_error(std::string(table) + ": " + what);
}

TDoubleDynArray ReadFloatList(TStreamReader& in)
{
    TDoubleDynArray values;
    in.ReadListBegin();
    while (!in.EndOfList())
        values.push_back(in.ReadFloat());
    in.ReadListEnd();
    return values;
}

/// Reads a list of rows, each a list of values, into a matrix of rows × cols;
/// every row must hold exactly cols values and there must be exactly rows rows.
template <typename Matrix, typename ReadValue>
Matrix ReadMatrix(TStreamReader& in, std::size_t rows, std::size_t cols, const char* table, ReadValue readValue)
{
    // The matrix is sized rows × cols up front. For TcAxis {40, 50, 60} and TeAxis {−20, −10, 0,
    // 10}, that is 3 rows of 4.
    Matrix m(rows, typename Matrix::value_type(cols));
    in.ReadListBegin();
    std::size_t i = 0;
    while (!in.EndOfList()) {
        // Too many rows or values are caught before the write, so m is never indexed past its
        // size.
        if (i >= rows)
            TableFault(table,
                       "more rows than condensing temperatures (" + IntToStr(static_cast<long long>(rows)) + ")");
        in.ReadListBegin();
        std::size_t j = 0;
        while (!in.EndOfList()) {
            if (j >= cols)
                TableFault(table,
                           "row " + IntToStr(static_cast<long long>(i) + 1) +
                               " has more values than evaporating temperatures (" +
                               IntToStr(static_cast<long long>(cols)) + ")");
            m[i][j++] = readValue(in);
        }
        in.ReadListEnd();
        // A short row can only be detected once its list has ended.
        if (j != cols)
            TableFault(table,
                       "row " + IntToStr(static_cast<long long>(i) + 1) + " has " +
                           IntToStr(static_cast<long long>(j)) + " values for " +
                           IntToStr(static_cast<long long>(cols)) + " evaporating temperatures");
        ++i;
    }
    in.ReadListEnd();
    // Too few rows are likewise only known at the end of the outer list.
    if (i != rows)
        TableFault(table,
                   IntToStr(static_cast<long long>(i)) + " rows for " + IntToStr(static_cast<long long>(rows)) +
                       " condensing temperatures");
    return m;
}

void WriteFloatList(TStreamWriter& out, const TDoubleDynArray& values)
{
    out.WriteListBegin();
    for (double v : values)
        out.WriteFloat(v);
    out.WriteListEnd();
}

} // namespace

// Any header text other than the three version texts counts as the newest layout, which carries
// the field.
bool TCompData::HasSuctionGasField(std::string_view versionText)
{
    return !SameText(versionText, kCompFileText100) && !SameText(versionText, kCompFileText101) &&
        !SameText(versionText, kCompFileText102);
}

bool TCompData::HasFlagFields(std::string_view versionText) { return versionText != kCompFileText100; }

void TCompData::Read(TStreamReader& in, std::string_view versionText)
{
    TCompData r;
    r.ModelName = in.ReadString();
    r.Description = in.ReadString();
    r.Freq = in.ReadInteger();
    r.hrf = in.ReadFloat();
    r.RatedSuperheat = in.ReadFloat();
    // −300 is the "not used" mark that files without the field keep.
    r.RatedSuctionGas = -300.0;
    if (HasSuctionGasField(versionText))
        r.RatedSuctionGas = in.ReadFloat();
    r.RatedSubcooling = in.ReadFloat();
    // Records of version 1.00 hold no flags; they read as true.
    r.Flag1 = r.Flag2 = true;
    if (HasFlagFields(versionText)) {
        r.Flag1 = in.ReadBoolean();
        r.Flag2 = in.ReadBoolean();
    }
    // Any nonzero byte counts as true.
    r.HasPolynomial = in.ReadRawByte() != 0;
    r.HasTable = in.ReadRawByte() != 0;
    if (r.HasPolynomial) {
        // Both coefficient sets are present together or not at all.
        in.ReadRawDoubles(r.CapCoef);
        in.ReadRawDoubles(r.PowCoef);
    }
    if (r.HasTable) {
        r.TeAxis = ReadFloatList(in);
        r.TcAxis = ReadFloatList(in);
        // Locating a point needs a cell, so at least two temperatures per axis.
        if (r.TeAxis.size() < 2)
            TableFault("evaporating temperatures", "fewer than two");
        if (r.TcAxis.size() < 2)
            TableFault("condensing temperatures", "fewer than two");
        // Rows follow the condensing axis and columns the evaporating axis; Write relies on the
        // same order.
        const std::size_t rows = r.TcAxis.size(), cols = r.TeAxis.size();
        // The matrices are read as flags, then capacity, then power; Write keeps this order.
        r.Flags = ReadMatrix<TIntMat>(in, rows, cols, "flag table", [](TStreamReader& s) { return s.ReadInteger(); });
        r.CapTable = ReadMatrix<TFloatMat>(in, rows, cols, "capacity table",
                                           [](TStreamReader& s) { return s.ReadFloat(); });
        r.PowTable = ReadMatrix<TFloatMat>(in, rows, cols, "power table",
                                           [](TStreamReader& s) { return s.ReadFloat(); });
    }
    *this = std::move(r);
}

// Write mirrors Read field for field, so the versionText given here must be the one the file is
// later read with.
void TCompData::Write(TStreamWriter& out, std::string_view versionText) const
{
    out.WriteString(ModelName);
    out.WriteString(Description);
    out.WriteInteger(Freq);
    out.WriteFloat(hrf);
    out.WriteFloat(RatedSuperheat);
    if (HasSuctionGasField(versionText))
        out.WriteFloat(RatedSuctionGas);
    out.WriteFloat(RatedSubcooling);
    if (HasFlagFields(versionText)) {
        out.WriteBoolean(Flag1);
        out.WriteBoolean(Flag2);
    }
    out.WriteRawByte(HasPolynomial ? 1 : 0);
    out.WriteRawByte(HasTable ? 1 : 0);
    if (HasPolynomial) {
        out.WriteRawDoubles(CapCoef);
        out.WriteRawDoubles(PowCoef);
    }
    if (HasTable) {
        WriteFloatList(out, TeAxis);
        WriteFloatList(out, TcAxis);
        // Write does not check shapes; Read rejects a result whose matrices do not match the axes.
        out.WriteListBegin();
        for (const auto& row : Flags) {
            out.WriteListBegin();
            for (std::int32_t v : row)
                out.WriteInteger(v);
            out.WriteListEnd();
        }
        out.WriteListEnd();
        // Capacity and power use the same nested-list form, one list of values per row.
        for (const TFloatMat* m : {&CapTable, &PowTable}) {
            out.WriteListBegin();
            for (const auto& row : *m)
                WriteFloatList(out, row);
            out.WriteListEnd();
        }
    }
}

// Example: p0 = 20, p1 = 0.5, p3 = −0.1 and the rest 0, at Te = −10 and Tc = 40, gives 20 − 5 − 4
// = 11.
double Polynomial9(const std::array<double, 9>& p, double Te, double Tc)
{
    const double Te2 = Te * Te, Tc2 = Tc * Tc;
    return p[0] + p[1] * Te + p[2] * Te2 + p[3] * Tc + p[4] * Tc2 + p[5] * Te * Tc + p[6] * Te2 * Tc + p[7] * Te * Tc2 +
        p[8] * Te2 * Tc2;
}

} // namespace pelkaron
