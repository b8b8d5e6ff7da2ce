/*
 * Turns the two air-state properties the user edited most recently into a psychrometric input
 * mode, falling back to dry bulb and wet bulb, mode 0, when no recent pair has one.
 */
#include "thermo/AirCombin.h"

#include "thermo/Psychrometrics.h"

namespace pelkaron {

TAirCombin::TAirCombin() : TCombin("tb") { SetPair('t', 'b'); }

void TAirCombin::PropertyEdited(int index)
{
    if (index < 1 || index >= static_cast<int>(kCodes.size()))
        return;
    if (Edited(kCodes[static_cast<size_t>(index)])) {
        mode_ = static_cast<std::uint8_t>(pairMode_);
    } else {
        mode_ = 0;
        SetPair('t', 'b');
    }
}

bool TAirCombin::PairUsable()
{
    int fields[2] = {-1, -1};
    int found = 0;
    for (size_t i = 0; i < kCodes.size() && found < 2; ++i)
        if (InPair(kCodes[i]))
            fields[found++] = static_cast<int>(i);
    if (found < 2)
        return false;
    // A negative mode rejects the pair, and Edited goes on to the next one.
    const int mode = PsyModeOfPair(fields[0], fields[1]);
    if (mode < 0)
        return false;
    pairMode_ = mode;
    return true;
}

} // namespace pelkaron
