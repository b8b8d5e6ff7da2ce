#pragma once
// A moist-air state point: the item the moist-air state window edits.

#include "thermo/AirState.h"
#include "thermo/AirconItem.h"
#include "thermo/Psychrometrics.h"

#include <string>

namespace pelkaron {

/// A state point: an item holding one TAirState, with its own psychrometric
/// library object (so points in different threads never share a status).
class TPsyPoint : public TAirconItem {
public:
    /// The point "Node" + number; the caption defaults to that name.
    explicit TPsyPoint(int number = 1, std::string caption = {});

    TAirState& State() { return state_; }
    const TAirState& State() const { return state_; }

    /// Recomputes the state from its pressure and the two fields `mode` names
    /// (TPsychrometrics::AirState), then validates it. Returns "" on success,
    /// "Invalid air state" when nothing could be computed (the state is then
    /// unchanged), or the message of ValidateAirState (the state is then the
    /// computed one, for the window to show).
    std::string CompleteState(int mode);

    /// Status of the point's last computation (TPsyStatusCode).
    int PsyStatus() const { return psy_.PsyStatus(); }

private:
    TAirState state_;
    TPsychrometrics psy_;
};

} // namespace pelkaron
