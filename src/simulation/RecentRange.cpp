/*
 * Writes the open range's unsaved changes into its own file, then opens path; the recent list
 * learns of the switch only after the open succeeds.
 */
#include "simulation/RecentRange.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "persist/RecentFiles.h"
#include "simulation/RangeSession.h"

namespace pelkaron {

bool OpenRangeKeepingWork(TRangeSession& session, TRecentFiles& recent, const std::string& path, MessageSink& messages,
                          bool mayDropUnnamed)
{
    const std::string previous = session.CurrentFile();
    const bool unsaved = !session.RangeSaved() || !session.ModelSaved();
    if (unsaved) {
        // An unnamed range has no file to save into; its changes are dropped only when the caller
        // allows.
        if (previous.empty()) {
            if (!mayDropUnnamed)
                return false;
        } else {
            try {
                session.SaveUnsaved(previous);
            } catch (const EFileWriteError& e) {
                // After a failed save nothing is opened, keeping the changes in the session.
                messages.ShowMessage(std::string(e.what()) + "\n" + path +
                                     " was not opened, so that your changes are kept.");
                return false;
            }
        }
    }
    if (!session.OpenRange(path))
        return false;
    recent.CurrentFileChanged(previous, path);
    return true;
}

} // namespace pelkaron
