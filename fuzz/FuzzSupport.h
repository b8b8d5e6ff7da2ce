#pragma once
// Helpers shared by the fuzz targets: a scratch folder in memory for readers
// that take a file name, the shipped sample data, and a check that stops the
// run when a property every input must keep is broken.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelkaron::fuzz {

/// The fuzzer's bytes as text.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process on a memory file system (/dev/shm when there is
/// one), created on first use and removed when the process ends.
const std::string& ScratchDir();

/// Writes bytes to ScratchDir()/name, replacing it, and returns the path.
std::string WriteScratch(const std::string& name, std::string_view bytes);

/// The source tree's data folder (the shipped sample data).
std::string SourceDataDir();

/// The text up to the first line break, and the rest after it.
void SplitFirstLine(std::string_view text, std::string_view& first, std::string_view& rest);

/// Prints what went wrong and aborts, so the fuzzer keeps the input.
[[noreturn]] void CheckFailed(const char* what, const char* file, int line);

} // namespace pelkaron::fuzz

/// Aborts the run when cond is false: a property that must hold for every input.
#define FUZZ_CHECK(cond) ((cond) ? static_cast<void>(0) : ::pelkaron::fuzz::CheckFailed(#cond, __FILE__, __LINE__))
