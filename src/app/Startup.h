#pragma once
// Start-up of the windowed program, in this order:
//   1. numbers as text use "." whatever the desktop's language (LC_NUMERIC=C)
//   2. the standard folders
//   3. the merge of delivered data files ("Install notice")
//   4. the sample ranges copied into a new user's folder (persist/SampleRanges.h)
//   5. the program's context: unit settings, company letterhead, owner
//   6. the refrigerant library and the compressor, which scans the compressor
//      folder (without compressor files the program keeps running, says so,
//      and offers to choose their folder)
//   7. the splash flag
// then main() makes the windows. Every object made here belongs to the
// context; nothing is global.

#include "persist/InstallMerge.h"
#include "persist/StandardFolders.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelkaron {

class MessageSink;
class TAppContext;

/// Sets LC_NUMERIC to "C" (after the QApplication is made, which sets the
/// locale from the environment).
void FixNumberFormat();

struct TStartupHooks {
    /// Answers the install merge's questions (the "Install notice" window).
    IMergeConfirmer* confirmer = nullptr;
    /// Receives every message of start-up and of the context (the message
    /// boxes when null).
    MessageSink* messages = nullptr;
    /// Asked for the folder of the compressor files when none were found;
    /// "" declines. Not asked when null.
    std::function<std::string()> chooseCompressorFolder;
};

/// The result of start-up: the context and what start-up did, in order.
struct TStartup {
    std::unique_ptr<TAppContext> context;
    /// The steps in the order they ran ("numbers", "folders", "install merge",
    /// "sample ranges", "context", "refrigerant library", "compressor", "splash flag").
    std::vector<std::string> steps;
    bool splash = false;
};

/// Runs the start-up steps over inputs.
TStartup RunStartup(const TFolderInputs& inputs, const TStartupHooks& hooks);

/// The message when no compressor file was found in folder.
std::string NoCompressorFilesMessage(const std::string& folder);

} // namespace pelkaron
