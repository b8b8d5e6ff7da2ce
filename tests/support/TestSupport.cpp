/*
 * Provides the shared test helpers: self-removing scratch folders, whole-file reading and writing,
 * and running a program in a child process. RunProgram builds on the other two. The child's
 * standard output and error go to files in a TempDir, which are read back once the child has ended
 * and removed along with the folder when RunProgram returns. RunCli is RunProgram aimed at the
 * path compiled in as PELKARON_CLI_PATH.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace pelkaron::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // Shared by every TempDir in the process, so two folders made by one process differ even when
    // the random part repeats; the process id keeps parallel test processes apart.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    // create_directory returns false when the name already exists, so the loop draws another name
    // until it makes a new folder.
    for (;;) {
        auto name = "pelkaron-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000) + "-" +
            std::to_string(counter++);
        path_ = fs::temp_directory_path() / name;
        if (fs::create_directory(path_))
            break;
    }
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing when the folder is already gone
    // or cannot be removed.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return (path_ / name).generic_string(); }

fs::path SourceDataDir() { return fs::path(PELKARON_SOURCE_DATA_DIR); }
fs::path TestDataDir() { return fs::path(PELKARON_TEST_DATA_DIR); }

std::string ReadFileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

CliResult RunProgram(const std::string& program, const std::vector<std::string>& args)
{
    CliResult result;
    TempDir scratch;
    const std::string outPath = scratch.file("out.txt");
    const std::string errPath = scratch.file("err.txt");
    // argv[0] is the program path itself, and execv needs the list ended by a null pointer; the
    // char pointers point into words, which lives until the function returns.
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // In the child, descriptors 1 and 2 are replaced by the two files, so everything the program
    // prints lands there. If execv returns, the program could not start; the child then ends with
    // 127 through _exit, which skips destructors, so the scratch folder is not removed from inside
    // the child.
    if (pid == 0) {
        ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit gives its own status, and a signal gives 128 plus the signal number: a kill by
    // signal 9 reports 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Both files are read before scratch goes out of scope and deletes them.
    result.out = ReadFileText(outPath);
    result.err = ReadFileText(errPath);
    return result;
}

CliResult RunCli(const std::vector<std::string>& args) { return RunProgram(PELKARON_CLI_PATH, args); }

} // namespace pelkaron::test
