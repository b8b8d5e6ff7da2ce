#pragma once
// Reading and safely replacing whole files.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelkaron {

/// A file could not be written; what() names the file.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole contents of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

/// Replaces path with bytes: writes a temporary file in the same folder,
/// flushes it to disk and renames it over the target, so an interrupted write
/// never leaves half a file and a failed one leaves the old file as it was.
/// Throws FileWriteError with message (default "Unable to write to <path>").
void WriteFileAtomic(const std::string& path, std::string_view bytes);

} // namespace pelkaron
