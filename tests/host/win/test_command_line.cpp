// The host's command line in this process under an allocator that fails on demand: a failed command ends
// with status 1 and a line on standard error, never with an exception, and leaves no record behind.
#include "host/commandline/CommandLine.h"
#include "tests/helpers/FailingAllocator.h"
#include "tests/host/win/PublishTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

namespace {

struct Outcome {
    int status { -1 };
    bool threw { false };
    long failures { 0 };
    std::string errors;
};

// One run with `allowed` allocations before they fail, standard error caught in a file meanwhile.
Outcome RunFailingAfter(long allowed, std::vector<std::wstring> args, const std::filesystem::path& errorFile)
{
    std::vector<wchar_t*> argv;
    for (std::wstring& arg : args)
        argv.push_back(arg.data());
    std::fflush(stderr);
    const int saved = _dup(_fileno(stderr));
    FILE* capture = _wfopen(errorFile.c_str(), L"wb");
    _dup2(_fileno(capture), _fileno(stderr));

    Outcome outcome;
    failing_allocator::FailAfter(allowed);
    try {
        outcome.status = RunCommandLine(static_cast<int>(argv.size()), argv.data());
    } catch (...) {
        outcome.threw = true;
    }
    outcome.failures = failing_allocator::g_failures;
    failing_allocator::Stop();

    std::fflush(stderr);
    _dup2(saved, _fileno(stderr));
    _close(saved);
    std::fclose(capture);
    outcome.errors = ReadBytes(errorFile);
    return outcome;
}

} // namespace

TEST(CommandLine, RunningOutOfMemoryEndsWithStatusOneAndAReport)
{
    const std::filesystem::path folder = FreshFolder(L"command-line");
    const std::filesystem::path record = folder / L"new.bin";
    long failedRuns = 0;
    for (long allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 10000) << "the command never succeeded";
        const Outcome run = RunFailingAfter(allowed, { L"corvane-host", L"new", record.wstring() }, folder / L"errors.txt");
        ASSERT_FALSE(run.threw) << "an exception left the command line after " << allowed << " allocations";
        if (run.failures == 0) {
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_GT(ReadBytes(record).size(), 100u);
            break;
        }
        ++failedRuns;
        EXPECT_EQ(run.status, 1) << allowed;
        EXPECT_FALSE(run.errors.empty()) << allowed;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
        EXPECT_FALSE(std::filesystem::exists(record)) << allowed;
    }
    EXPECT_GT(failedRuns, 0);
}
