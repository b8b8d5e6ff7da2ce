// The command line's solve of each sample range, as a user runs it: the
// program started, the range read, every model solved on one thread, the
// results written into a scratch copy of the range file and printed as text,
// CSV or JSON (into /dev/null). Over the models' own grids and over 21 × 21
// grids, where the output is largest. The time is the program's own processor
// time (user and system), which other work on the machine disturbs far less
// than the wall clock; the counter wall_ms gives the wall clock.
// PELKARON_BENCH_CLI names another pelkaron-cli to time (an older build, to
// compare).

#include "BenchSupport.h"

#include "base/Format.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace pelkaron;
using namespace pelkaron::bench;

namespace {

namespace fs = std::filesystem;

std::string CliPath()
{
    const char* other = std::getenv("PELKARON_BENCH_CLI");
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(PELKARON_CLI);
}

/// Runs argv with standard output and error into /dev/null; its exit code, or
/// -1 when it could not be started or did not exit normally. cpu_s: the
/// processor time it took, s.
int Run(const std::vector<std::string>& argv, double& cpu_s)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    cpu_s = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

/// pelkaron-cli solve of a scratch copy of range, printing in mode ("text",
/// "csv" or "json"), over the models' own grids or 21 × 21 grids.
void BM_CliSolve(benchmark::State& state, const std::string& range, const std::string& mode, bool largest)
{
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-cli-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    const std::string copy = (dir / range).string();
    fs::copy_file(SampleRange(range), copy, fs::copy_options::overwrite_existing);
    std::vector<std::string> argv{CliPath(), "solve", copy, "--data", DataDir().string()};
    if (mode != "text")
        argv.push_back("--" + mode);
    if (largest)
        argv.insert(argv.end(), {"--te", "10,-2,20", "--ta", "20,1.5,20"});
    double wall_s = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double cpu_s = 0.0;
        if (Run(argv, cpu_s) != 0)
            state.SkipWithError(("pelkaron-cli solve failed: " + argv[0]).c_str());
        wall_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(cpu_s);
    }
    state.counters["wall_ms"] = benchmark::Counter(1e3 * wall_s, benchmark::Counter::kAvgIterations);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

const int kRegistered = [] {
    for (const char* range : {"Sample.qrd", "SampleR448A.qrd"})
        for (const bool largest : {false, true})
            for (const char* mode : {"text", "csv", "json"})
                benchmark::RegisterBenchmark(
                    (std::string(largest ? "BM_CliSolve21x21/" : "BM_CliSolve/") + range + "/" + mode).c_str(),
                    BM_CliSolve, std::string(range), std::string(mode), largest)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace
