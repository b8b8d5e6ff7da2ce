#pragma once
// Opening a range file from the recent-files list (or any other way of
// opening one while a range is open): what the user has not saved of the
// open range is written into its file first, and the list learns which file
// is open now.

#include <string>

namespace pelkaron {

class MessageSink;
class TRangeSession;
class TRecentFiles;

/// Saves what is unsaved of the open range into its file, then opens path.
/// An unnamed range (no file yet) cannot be saved here: when it has changes,
/// mayDropUnnamed decides (the window asks the user); false keeps it open. A
/// save that fails is reported ("Unable to write to <file>") and nothing is
/// opened, so no work is lost. On success the previous file joins recent and
/// path leaves it. Returns true when path is the open range afterwards.
bool OpenRangeKeepingWork(TRangeSession& session, TRecentFiles& recent, const std::string& path, MessageSink& messages,
                          bool mayDropUnnamed = false);

} // namespace pelkaron
