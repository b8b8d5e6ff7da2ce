#include "base/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pelkaron {

namespace fs = std::filesystem;

namespace {

/// Reads what fd holds, at most limit bytes plus one (to tell a file that
/// grew past the limit). False on a read error.
bool ReadAll(int fd, std::uint64_t limit, std::string& out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > limit)
            return true;
    }
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

/// A name for a temporary file beside the target: ".name.XXXXXX".
std::string TemporaryName(const fs::path& folder, const std::string& name)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return (folder / ("." + name + "." + suffix)).string();
}

/// False when an existing file may not be replaced: not writable for the
/// user, or without any write permission bit (which root would ignore).
bool MayReplace(const std::string& path, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

/// Gives the temporary file the identity of the file it replaces.
void TakeIdentity(int fd, const struct stat* old)
{
    if (old == nullptr) {
        ::fchmod(fd, 0644);
        return;
    }
    // Owner and group first: changing them may clear set-id bits of the mode.
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid); // the group alone where we may
    }
    ::fchmod(fd, old->st_mode & 07777);
}

/// Gives the unnamed file fd the name temp in its folder; false when the
/// system cannot (no /proc, no privilege).
bool LinkUnnamed(int fd, const std::string& temp)
{
    if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

/// Flushes the folder's entry for a renamed file to disk (best effort).
void SyncFolder(const fs::path& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) { return ReadFileBytes(path, UINT64_MAX - 1).bytes; }

FileBytes ReadFileBytes(const std::string& path, std::uint64_t maxBytes)
{
    FileBytes result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return result;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return result;
    }
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.tooLarge = true;
        return result;
    }
    std::string bytes;
    if (S_ISREG(st.st_mode))
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    const bool ok = ReadAll(fd, maxBytes, bytes);
    ::close(fd);
    if (!ok)
        return result;
    if (bytes.size() > maxBytes) {
        result.tooLarge = true;
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

std::string ResolveLinks(const std::string& path)
{
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        const fs::path link = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p.string();
}

void WriteFileAtomic(const std::string& path, std::string_view bytes)
{
    const std::string failure = "Unable to write to " + path;
    const std::string target = ResolveLinks(path);
    const fs::path targetPath(target);
    fs::path folder = targetPath.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string name = targetPath.filename().string();

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !MayReplace(target, old))
        throw EFileWriteError(failure);

    // An unnamed file first: a write that is killed leaves nothing behind.
    std::string temp;
    bool named = false;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        temp = (folder / ("." + name + ".XXXXXX")).string();
        fd = ::mkstemp(temp.data());
        if (fd < 0)
            throw EFileWriteError(failure);
        named = true;
    }
    TakeIdentity(fd, exists ? &old : nullptr);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (ok && !named) {
        // The name exists only between here and the rename.
        for (int attempt = 0; attempt < 100 && !named; ++attempt) {
            temp = TemporaryName(folder, name);
            if (LinkUnnamed(fd, temp))
                named = true;
            else if (errno != EEXIST)
                break;
        }
        ok = named;
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        if (named)
            ::unlink(temp.c_str());
        throw EFileWriteError(failure);
    }
    SyncFolder(folder);
}

// ---- FileLock

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + wait;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                return; // nothing to lock yet
            throw EFileWriteError("Unable to write to " + path);
        }
        bool locked = false;
        bool busy = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            busy = errno == EWOULDBLOCK || errno == EINTR;
            if (!busy || Clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!locked) {
            ::close(fd);
            if (!busy)
                return; // a file system without locks: go on unlocked
            const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(wait).count();
            char waited[32];
            std::snprintf(waited, sizeof waited, "%g", seconds);
            throw EFileLockError(path + " is being changed by another program (waited " + waited + " s)");
        }
        // The file we locked may have been replaced while we waited: then
        // the lock that counts is the one on the file now at the path.
        struct stat held {};
        struct stat now {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
            held.st_ino == now.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
        if (Clock::now() >= deadline)
            throw EFileLockError(path + " is being changed by another program");
    }
}

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileLock::Release()
{
    if (fd_ >= 0) {
        ::close(fd_); // closing the last descriptor releases the flock
        fd_ = -1;
    }
}

} // namespace pelkaron
