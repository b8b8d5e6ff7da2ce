/*
 * Holds one scratch folder per process, created on the first ScratchDir call through a
 * function-local static and deleted by that object's destructor when the process exits.
 * WriteScratch places files there with an atomic write. SplitFirstLine cuts the text at the first
 * newline, and CheckFailed prints the failed condition and aborts.
 */
#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "base/Format.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace pelkaron::fuzz {

namespace {

namespace fs = std::filesystem;

struct Scratch {
    std::string path;
    Scratch()
    {
        std::error_code ec;
        fs::path base = fs::exists("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        // The process id in the name keeps parallel fuzz processes apart, and remove_all clears a
        // leftover folder of the same name.
        fs::path dir = base / ("pelkaron-fuzz-" + IntToStr(::getpid()));
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        path = dir.string();
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

const std::string& ScratchDir()
{
    static Scratch scratch;
    return scratch.path;
}

std::string WriteScratch(const std::string& name, std::string_view bytes)
{
    const std::string path = ScratchDir() + "/" + name;
    WriteFileAtomic(path, bytes);
    return path;
}

std::string SourceDataDir() { return PELKARON_SOURCE_DATA_DIR; }

void SplitFirstLine(std::string_view text, std::string_view& first, std::string_view& rest)
{
    // For "a\nb" first is "a" and rest is "b"; for "a\n" rest is empty; without any newline all of
    // the text goes to first.
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
        first = text;
        rest = {};
    } else {
        first = text.substr(0, nl);
        rest = text.substr(nl + 1);
    }
}

void CheckFailed(const char* what, const char* file, int line)
{
    const std::string text = Format("FUZZ_CHECK failed: %s (%s:%d)\n", {what, file, line});
    std::fputs(text.c_str(), stderr);
    // The abort turns the failed check into a crash, which the fuzzer records together with its
    // input.
    std::abort();
}

} // namespace pelkaron::fuzz
