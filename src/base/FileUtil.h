#pragma once
// Reading and safely replacing whole files, and the advisory lock under which
// a file is read, changed and written back.

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelkaron {

/// A file could not be written; what() names the file.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Another program held a file's lock for longer than we were willing to
/// wait; what() names the file.
class EFileLockError : public EFileWriteError {
public:
    using EFileWriteError::EFileWriteError;
};

/// Whole contents of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

/// A bounded read: the contents, or why there are none.
struct FileBytes {
    std::optional<std::string> bytes;
    bool tooLarge = false; ///< the file is larger than the limit (and was not read)
};
/// Whole contents of a file of at most maxBytes bytes. A larger file is not
/// read at all (its size is checked first, and the read stops at the limit
/// should the file grow meanwhile).
FileBytes ReadFileBytes(const std::string& path, std::uint64_t maxBytes);

/// Replaces path with bytes: writes an unnamed temporary file in the target's
/// folder (a named ".name.XXXXXX" one where the file system cannot), flushes
/// it to disk and renames it over the target, so an interrupted write never
/// leaves half a file and a failed one leaves the old file as it was.
///
/// A symbolic link is followed and its target replaced; the new file keeps
/// the old one's mode and, where the process may set them, its owner and
/// group (a new file gets mode 0644). A file that is not writable for the user
/// is not replaced, and neither is one without any write permission bit, even
/// for root. Hard links to the old file keep the old contents.
/// Throws EFileWriteError "Unable to write to <path>".
void WriteFileAtomic(const std::string& path, std::string_view bytes);

/// The path a write to path replaces: path itself, or the file its chain of
/// symbolic links ends at (which need not exist yet).
std::string ResolveLinks(const std::string& path);

/// An exclusive advisory lock (flock) on an existing file, held for a whole
/// read, change and write of it, so that programs changing the same file one
/// after the other each see the other's result. Every writer of a file takes
/// it; readers need not (WriteFileAtomic never shows half a file). When the
/// file is replaced while we wait, the lock is taken on the new file. A file
/// that does not exist yet is not locked (there is nothing another writer
/// could lose).
class FileLock {
public:
    /// How long a writer waits for another one by default.
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    FileLock() = default;
    /// Locks path (links followed), waiting at most wait; throws EFileLockError
    /// "<path> is being changed by another program (waited N s)" when it
    /// could not, or EFileWriteError when the file exists but cannot be opened.
    explicit FileLock(const std::string& path, std::chrono::milliseconds wait = kDefaultWait);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// True while a lock is held.
    bool Locked() const { return fd_ >= 0; }
    /// Releases the lock (also done by the destructor).
    void Release();

private:
    int fd_ = -1;
};

} // namespace pelkaron
