#pragma once
// The psychrometric function library: complete moist-air states (TAirState)
// from the barometric pressure and two known properties.
//
// A TPsychrometrics object carries only the status of its last computation, so
// it costs nothing to create: every object that computes air states (a coil, a
// state point, a solve running in its own thread) keeps its own, and no two
// threads share one.

#include "thermo/AirState.h"

namespace pelkaron {

/// Status of the last computation of a TPsychrometrics object.
enum TPsyStatusCode : int {
    psOk = 0,          ///< the state is physical and complete
    psBadInput = 1,    ///< a value is not a number, or the pressure is not above zero
    psOutOfRange = 2,  ///< a temperature or pressure lies outside the equations' range (clamped)
    psNonPhysical = 3, ///< no physical state: above saturation, negative humidity, wet bulb above dry bulb
    psNoSolution = 4,  ///< the two properties do not fix one state
    psBadMode = 5,     ///< the mode names no usable pair
};

/// A short description of a status code, for messages.
const char* PsyStatusText(int status);

/// The two fields (TAirState field indices) that input mode `mode` names, first
/// the one earlier in the record; false when the mode is not usable.
bool PsyModeFields(int mode, int& field1, int& field2);
/// The input mode of an unordered pair of fields, or -1 when the pair is not usable.
int PsyModeOfPair(int field1, int field2);

/// The moist-air library. The modes are the numbers of the pairs of properties
/// that define a state: 0 db,wb  1 db,ha  2 db,wa  3 db,rh  4 db,td  5 db,pv
/// 7 db,ro  8 wb,ha  9 wb,wa  10 wb,rh  11 wb,td  12 wb,pv  13 wb,ps  14 wb,ro
/// 15 ha,wa  16 ha,rh  17 ha,td  18 ha,pv  19 ha,ps  25 wa,rh  26 wa,ps
/// 28 rh,td  29 rh,pv  30 rh,ps  31 td,ps  32 pv,ps.
///
/// Every call completes the record and sets the status. A pair with no
/// physical state still gives the state the equations give for it (relative
/// humidity above 1, negative humidity ratio, values clamped to the range of
/// the equations) with a non-zero status; input that cannot be computed at all
/// (not a number, pressure not above zero, unknown mode) leaves the record as
/// it was. No call ever returns a NaN or an infinity.
class TPsychrometrics {
public:
    /// Completes `state` for pressure pa (kPa) and the pair (x1, x2) of `mode`
    /// (x1 the first field the mode names). Field ma is left as it was.
    /// Returns the status (also kept for PsyStatus).
    int SetState(TAirState& state, double pa, double x1, double x2, int mode);

    /// out = the state for pa of `in` and the two fields of `in` that `mode`
    /// names; ma is carried over from `in`. `out` and `in` may be the same record.
    /// Returns the status (also kept for PsyStatus).
    int AirState(TAirState& out, const TAirState& in, int mode);

    /// True when AirState(out, in, mode) of a usable mode depends on nothing
    /// of `in` but its pressure pa (kPa), the mode's pair (x1, x2) and ma: all
    /// three are numbers and pa lies inside the library's range (so it is kept
    /// as it is). The state then comes out the same whenever it is computed.
    static bool IsSelfContained(double pa, double x1, double x2);

    /// Wet bulb, °C, of air at pa (kPa) and dry bulb db (°C) with the second
    /// property x of `mode` (a mode whose first field is the dry bulb; 3: x = rh).
    double WetBulb(double pa, double db, double x, int mode);

    /// 0 when the last computation succeeded, otherwise a TPsyStatusCode.
    int PsyStatus() const { return status_; }

    /// Altitude of the standard atmosphere at `pressure` (kPa), m.
    double Altitude(double pressure);

    /// Standard barometric pressure at `altitude` (m), kPa.
    double AtmPressure(double altitude);

private:
    int status_ = psOk;
};

} // namespace pelkaron
