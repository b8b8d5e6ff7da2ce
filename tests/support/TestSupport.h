#pragma once
// Helpers shared by the tests: scratch folders, the data folders of the source
// tree and running the command-line program.

#include <filesystem>
#include <string>
#include <vector>

namespace pelkaron::test {

/// A fresh folder under the system's temporary folder, removed with its
/// contents when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// path() / name as a string with "/" separators.
    std::string file(const std::string& name) const;

private:
    std::filesystem::path path_;
};

/// The source tree's data/ folder (the shipped sample data).
std::filesystem::path SourceDataDir();
/// tests/data/ (fixtures of the tests).
std::filesystem::path TestDataDir();

/// Whole contents of a file; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
/// Writes text to a file, replacing it.
void WriteFileText(const std::filesystem::path& path, const std::string& text);

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs a program (a full path) with the given arguments, no shell involved;
/// its output and errors are caught.
CliResult RunProgram(const std::string& program, const std::vector<std::string>& args);
/// Runs pelkaron-cli with the given arguments (no shell involved).
CliResult RunCli(const std::vector<std::string>& args);

} // namespace pelkaron::test
