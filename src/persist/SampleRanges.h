#pragma once
// The sample ranges a new user finds in their own folder: at the first start
// the range files of the shipped samples folder are copied into the user data
// folder, where "Open Range" begins. Each sample is copied once: the settings
// remember it, so a sample the user changed, renamed or deleted is never
// copied again, and a file of the same name the user already has is never
// replaced. A sample added by a later version is copied at the next start.

#include "persist/SettingsStore.h"

#include <string>
#include <vector>

namespace pelkaron {

class MessageSink;

/// The settings section that lists the samples already handed out (key = the
/// file name, value 1).
inline constexpr const char* kSampleRangesSection = "SampleRanges";

/// What CopySampleRanges did, by file name.
struct TSampleCopy {
    std::vector<std::string> copied; ///< copied now
    std::vector<std::string> kept;   ///< a file of that name was there already (left as it is)
    std::vector<std::string> failed; ///< not written (tried again at the next start)
};

/// Copies every "*.qrd" of samplesFolder that store does not list yet into
/// userFolder (both ending with "/"), and lists it in store. A sample that
/// cannot be read or written is reported on messages ("Unable to write to
/// <path>") and not listed, so the next start tries again. Nothing happens
/// when either folder is "" or samplesFolder does not exist.
TSampleCopy CopySampleRanges(const std::string& samplesFolder, const std::string& userFolder, TSettingsStore& store,
                             MessageSink& messages);

} // namespace pelkaron
