/*
 * Gives googletest a PrintTo overload in the record's namespace, so a failed TModelRec comparison
 * prints every field. Doubles print with %0.17g, so values that differ only in their last bits
 * still show apart. The output is built by two Format calls concatenated into one brace-enclosed
 * line.
 */
#pragma once
// Readable test failure output for the coil records.

#include "base/Format.h"
#include "equipment/ModelRec.h"

#include <ostream>

namespace pelkaron {

inline void PrintTo(const TModelRec& r, std::ostream* os)
{
    *os << Format("{%s, tube %d, \"%s\", code %d, H %0.17g, L %0.17g, rows %d, fpi %0.17g, circ %0.17g, "
                  "cb %d, serp %d, Sx %0.17g, Sy %0.17g, tp %d, ",
                  {r.Mnf, r.Tube, r.Model, r.Code, r.fHeight, r.fLength, r.Rows, r.fpi, r.Circ, r.cb, r.Serp, r.Sx,
                   r.Sy, r.tp})
        << Format("ID %0.17g, OD %0.17g, tf %0.17g, fc %0.17g, ft %0.17g, rifle %d, sections %d, "
                  "Mf %d, Mt %d, Mc %d, tc %0.17g}",
                  {r.ID, r.OD, r.tf, r.fc, r.ft, r.Rifle ? 1 : 0, r.Sections, r.Mf, r.Mt, r.Mc, r.tc});
}

} // namespace pelkaron
