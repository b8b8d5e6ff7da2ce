#pragma once
// The range check of a numeric entry. The limits are held in base units and
// compared in display units; a value just outside a limit (within 0.5 % of a
// non-zero limit) is accepted as typed, anything further out is clamped.

namespace pelkaron {

/// Outcome of a range check.
struct RangeCheckResult {
    bool accepted; ///< false when the value had to be clamped
    double value;  ///< the value to show (display units), clamped when not accepted
};

/// Checks display value v against rangeLo .. rangeHi (base units), converted
/// to display units with factor and offset. Equal limits (within 1e-5) or both
/// limits 0 mean no range.
RangeCheckResult CheckRange(double v, double rangeLo, double rangeHi, double factor, double offset);

} // namespace pelkaron
