/*
 * Keeps the saved, modified, solved and data-error flags of one edited model and rewrites panels 0
 * and 1 after each change; SavePrompt and Decide then read the saved flag and the data file's name
 * to settle what closing needs.
 */
#include "simulation/ZolvaState.h"

namespace pelkaron {

TZolvaState::TZolvaState() { ShowFlags(); }

void TZolvaState::SetSaved()
{
    saved_ = true;
    modified_ = false;
    ShowFlags();
}

void TZolvaState::SetModified()
{
    modified_ = true;
    saved_ = false;
    // An edit discards an earlier solve and its data error, so panel 1 falls back to "Not Solved".
    solved_ = false;
    dataError_ = false;
    ShowFlags();
}

void TZolvaState::ClearModified()
{
    modified_ = false;
    ShowFlags();
}

void TZolvaState::SetSolved(bool solved)
{
    solved_ = solved;
    dataError_ = false;
    ShowFlags();
}

void TZolvaState::SetSolveFailed()
{
    solved_ = false;
    dataError_ = true;
    ShowFlags();
}

void TZolvaState::SetDataFileName(const std::string& path)
{
    dataFileName_ = path;
    // ShowFlags never writes panel 2, so the file name stays until the next call here.
    panels_[2] = FileNameOnly(path);
}

const std::string& TZolvaState::Panel(int index) const
{
    static const std::string none;
    // Any index outside 0..2 gets a reference to one static empty string instead of a panel.
    return index >= 0 && index < 3 ? panels_[index] : none;
}

void TZolvaState::ShowFlags()
{
    panels_[0] = modified_ ? "Modified" : "Ready...";
    panels_[1] = solved_ ? "Solved..." : dataError_ ? "Data Error..." : "Not Solved";
}

TSavePrompt TZolvaState::SavePrompt() const
{
    if (saved_)
        return {};
    std::string name = FileNameOnly(dataFileName_);
    if (name.empty())
        name = kUntitled;
    return {true, name + " not saved.\rSave now?"};
}

TCloseStep TZolvaState::Decide(TSaveAnswer answer) const
{
    if (saved_)
        return TCloseStep::Proceed;
    switch (answer) {
    case TSaveAnswer::Cancel: return TCloseStep::Stay;
    case TSaveAnswer::No: return TCloseStep::Proceed;
    // A path ending in a slash also leaves no file name, so it leads to SaveAs.
    case TSaveAnswer::Yes: return FileNameOnly(dataFileName_).empty() ? TCloseStep::SaveAs : TCloseStep::Save;
    }
    return TCloseStep::Stay;
}

std::string FileNameOnly(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace pelkaron
