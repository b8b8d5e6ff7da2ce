#include "persist/SampleRanges.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;

namespace {

/// The names of the range files directly in folder, sorted.
std::vector<std::string> SampleNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code typeError;
        if (it->is_regular_file(typeError) && SameText(p.extension().string(), ".qrd"))
            names.push_back(p.filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TSampleCopy CopySampleRanges(const std::string& samplesFolder, const std::string& userFolder, TSettingsStore& store,
                             MessageSink& messages)
{
    TSampleCopy result;
    if (samplesFolder.empty() || userFolder.empty())
        return result;
    for (const std::string& name : SampleNames(samplesFolder)) {
        if (store.ReadBool(kSampleRangesSection, name, false))
            continue;
        const std::string target = userFolder + name;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) {
            result.kept.push_back(name);
        } else {
            const std::string source = samplesFolder + name;
            const auto bytes = ReadFileBytes(source);
            if (!bytes) {
                messages.ShowMessage("Error reading file " + source);
                result.failed.push_back(name);
                continue;
            }
            try {
                WriteFileAtomic(target, *bytes);
            } catch (const EFileWriteError& e) {
                messages.ShowMessage(e.what());
                result.failed.push_back(name);
                continue;
            }
            result.copied.push_back(name);
        }
        try {
            store.WriteBool(kSampleRangesSection, name, true);
        } catch (const EFileWriteError&) {
            // Unlisted, the sample is found in the user folder at the next
            // start and kept: nothing is lost, and the settings' own write
            // errors are reported where the settings are saved.
        }
    }
    return result;
}

} // namespace pelkaron
