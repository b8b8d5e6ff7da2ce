/*
 * A state point named "Node" plus its number, whose CompleteState recomputes the air state through
 * the point's own psychrometric object.
 */
#include "thermo/PsyPoint.h"

#include "base/Format.h"
#include "thermo/AirStateText.h"

namespace pelkaron {

TPsyPoint::TPsyPoint(int number, std::string caption)
    : TAirconItem("Node" + IntToStr(number), std::move(caption), number)
{}

std::string TPsyPoint::CompleteState(int mode)
{
    TAirState next;
    const int status = psy_.AirState(next, state_, mode);
    // On these two statuses nothing was computed, so state_ keeps its old values.
    if (status == psBadInput || status == psBadMode)
        return "Invalid air state";
    state_ = next;
    return ValidateAirState(state_, status);
}

} // namespace pelkaron
