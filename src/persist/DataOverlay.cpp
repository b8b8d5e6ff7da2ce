/*
 * Resolves shared data files that exist in a shipped folder and optionally in a per-user folder.
 * TDataOverlay turns a relative name into both paths. TSharedFile reads the user copy when it is a
 * regular file and the shipped file otherwise. Before a write, the shipped file is copied into the
 * user folder, so the user copy starts with the shipped content.
 */
#include "persist/DataOverlay.h"

#include "base/FileUtil.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string folder)
{
    // Lets names be appended by plain concatenation. An empty folder stays empty, which File
    // treats as having no user folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    // The error_code overload turns a failed status check into "not a file" instead of throwing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

} // namespace

std::string TSharedFile::ReadPath() const { return HasUserCopy() ? user_ : shipped_; }

bool TSharedFile::HasUserCopy() const { return IsFile(user_); }

std::string TSharedFile::PrepareWrite() const
{
    // When the paths coincide, or a user copy already exists, the write goes to the user path with
    // no copying.
    if (user_ == shipped_ || HasUserCopy())
        return user_;
    const std::string failed = "Unable to write to " + user_;
    std::error_code ec;
    fs::create_directories(fs::path(user_).parent_path(), ec);
    if (ec)
        throw EFileWriteError(failed);
    // With no shipped file there is nothing to copy, and the caller creates the user file fresh.
    if (!fs::exists(shipped_, ec))
        return user_;
    // A shipped file that exists but cannot be read must not turn into an
    // empty user copy that then hides it.
    const auto bytes = ReadFileBytes(shipped_);
    if (!bytes)
        throw EFileWriteError(failed + " (" + shipped_ + " cannot be read)");
    WriteFileAtomic(user_, *bytes);
    return user_;
}

TDataOverlay::TDataOverlay(std::string shippedFolder, std::string userFolder)
    : shipped_(WithSlash(std::move(shippedFolder))), user_(WithSlash(std::move(userFolder)))
{}

TSharedFile TDataOverlay::File(std::string_view name) const
{
    const fs::path relative{std::string(name)};
    // Empty names, absolute paths and any ".." component are rejected, so the joined path stays
    // textually under each folder.
    bool outside = name.empty() || relative.is_absolute();
    for (const fs::path& part : relative)
        outside = outside || part == "..";
    if (outside)
        throw std::invalid_argument("Not a shared data file name: " + std::string(name));
    const std::string shipped = shipped_ + std::string(name);
    // With no user folder, reads and writes both use the shipped path alone.
    if (user_.empty())
        return TSharedFile(shipped);
    return TSharedFile(shipped, user_ + std::string(name));
}

} // namespace pelkaron
