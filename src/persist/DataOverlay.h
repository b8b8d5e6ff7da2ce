#pragma once
// The shared data folder of an installed program is read-only. Whatever the
// program changes there (a "Default" item added to the coil makers database,
// the database edited by the user, page files) goes into a user copy of the
// same name in the user's own data folder for shared files,
// $XDG_DATA_HOME/Dorvaquinex/Pelkaron/ (~/.local/share when unset), and from
// then on that copy is read before the shipped one.
//
//   TDataOverlay overlay(shippedFolder, userFolder);
//   TXMLFile xml(overlay.ReadPath("CoilMakers.xml"));          // user copy first
//   WriteFileAtomic(overlay.PrepareWrite("CoilMakers.xml"), text); // never the shipped one

#include <string>
#include <string_view>

namespace pelkaron {

/// One shared file: its shipped copy and the user copy that overrides it.
class TSharedFile {
public:
    TSharedFile() = default;
    /// A file that has no shipped copy apart from itself: both paths are path
    /// (reads and writes go to path, as for any ordinary file).
    explicit TSharedFile(std::string path) : shipped_(path), user_(std::move(path)) {}
    TSharedFile(std::string shippedPath, std::string userPath)
        : shipped_(std::move(shippedPath)), user_(std::move(userPath))
    {}

    const std::string& ShippedPath() const { return shipped_; }
    const std::string& UserPath() const { return user_; }
    /// The user copy when it exists, else the shipped copy.
    std::string ReadPath() const;
    /// True when the user copy exists (and is what ReadPath gives).
    bool HasUserCopy() const;
    /// The path to write: the user copy, made first (with its folders) as a
    /// copy of the shipped file when it does not exist yet, so that a writer
    /// that changes part of the file keeps the rest. Without a shipped file
    /// the user copy is not made (the writer makes it). Throws EFileWriteError
    /// "Unable to write to <user copy>" when the folder or the copy cannot be
    /// made, or the shipped file exists but cannot be read.
    std::string PrepareWrite() const;

    bool operator==(const TSharedFile&) const = default;

private:
    std::string shipped_;
    std::string user_;
};

/// The rule for every file of the shared data folder.
class TDataOverlay {
public:
    TDataOverlay() = default;
    /// Both folders end with "/" (one is added when missing). An empty user
    /// folder means no overlay: reads and writes go to the shipped folder.
    TDataOverlay(std::string shippedFolder, std::string userFolder);

    const std::string& ShippedFolder() const { return shipped_; }
    const std::string& UserFolder() const { return user_; }

    /// The shared file name (a path relative to the shared data folder, "/"
    /// separated: "CoilMakers.xml", "Pages/A4.ini"). Throws
    /// std::invalid_argument for an absolute name or one with a ".." part.
    TSharedFile File(std::string_view name) const;
    /// File(name).ReadPath().
    std::string ReadPath(std::string_view name) const { return File(name).ReadPath(); }
    /// File(name).PrepareWrite().
    std::string PrepareWrite(std::string_view name) const { return File(name).PrepareWrite(); }

private:
    std::string shipped_;
    std::string user_;
};

} // namespace pelkaron
