// Feeds damaged inputs to the library's readers; see ./dev --help.

#include "mutator.h"

#include "os/file.h"
#include "support/import_hook.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace fuzz;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

/// Well above the time after which a regular expression gives up by itself.
constexpr auto kLongestTrial = 3min;
constexpr auto kReportInterval = 30s;

// Without arguments, all readers share one minute, with a random seed and practically no limit on
// rounds.
struct Options {
    std::chrono::seconds time = 60s;
    unsigned rounds = UINT_MAX;
    unsigned seed = std::random_device()();
    std::string onlyReader;
    fs::path replay;
};

// `reader` refers to an element of the list given to Fuzz, as the mutator does, so that list must
// outlive the campaign and stay unchanged.
struct Campaign {
    const Reader& reader;
    Mutator mutator;
    unsigned rounds = 0;
    // Counts changed inputs only, not the samples of the first round.
    unsigned accepted = 0;
    std::chrono::duration<double> time{};
};

// Filled before each trial, so that Fail can name the input without asking for memory.
char s_szInputFile[MAX_PATH];
// Atomic because the thread in FailOnHang reads it while trials go on.
std::atomic<unsigned> s_nTrials;

/// Uses no heap, which may be what is broken.
[[noreturn]] void Fail(const char* reason)
{
    // wsprintfA writes at most 1024 characters, so the message fits however long the reason is.
    char message[1024];
    const int length = wsprintfA(message, "FAILED: %s\nTry it again: ./dev fuzz --replay %s\n", reason, s_szInputFile);
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, length, &written, nullptr);
    // TerminateProcess is not declared as never returning; the loop keeps the promise of
    // [[noreturn]].
    for (;;)
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

LONG WINAPI FailOnCrash(EXCEPTION_POINTERS* crash)
{
    char reason[64];
    wsprintfA(reason, "exception %08lX at %p", crash->ExceptionRecord->ExceptionCode,
              crash->ExceptionRecord->ExceptionAddress);
    Fail(reason);
}

// Fails when no trial has begun during a whole interval. A hang is therefore reported after three
// to six minutes, depending on when the trial began between two looks at the counter.
void FailOnHang()
{
    for (;;) {
        const unsigned trials = s_nTrials;
        std::this_thread::sleep_for(kLongestTrial);
        if (s_nTrials == trials)
            Fail("the reader hangs");
    }
}

void WatchForFailures()
{
    support::ValidateBlocksWhenFreed();
    SetUnhandledExceptionFilter(FailOnCrash);
    std::signal(SIGABRT, [](int) { Fail("the process was aborted"); });
    std::thread(FailOnHang).detach();
}

bool Try(const Reader& reader, const Trial& trial)
{
    // The counter and the file name are set before the reader runs, as a crash or a hang gives no
    // chance to do it later.
    ++s_nTrials;
    lstrcpynA(s_szInputFile, trial.file.generic_string().c_str(), MAX_PATH);
    try {
        return reader.read(trial);
    } catch (const std::exception& exception) {
        Fail(exception.what());
    }
}

/// The input is on the disk before it is tried, so it stays there however the process ends.
bool SaveAndTry(const Reader& reader, const Trial& trial)
{
    // Emptying the file first would make some file systems wait for the disk.
    norvane::UniqueFile file = norvane::OpenForWriting(trial.file.c_str(), OPEN_ALWAYS);
    // The old content is still there, so the end has to be set: 10 bytes written over 50 would
    // otherwise leave 40 of the former input. An error here is thrown to main and not reported as
    // a failure of the reader.
    if (!file || !norvane::WriteBytes(file.get(), trial.bytes) || !SetEndOfFile(file.get()))
        throw std::runtime_error("cannot write " + trial.file.string());
    // Closed first, as the readers open the file by its path.
    file.reset();
    return Try(reader, trial);
}

void RunRound(Campaign& campaign, unsigned seed, const support::Product& product)
{
    const Reader& reader = campaign.reader;
    // With seed 7 the reader "ka" gets build/fuzz/7.ka, and --replay finds the reader by that
    // extension. All inputs of a reader overwrite the same file.
    const fs::path file = "build/fuzz/" + std::to_string(seed) + '.' + reader.name;
    const Clock::time_point start = Clock::now();

    const auto isAccepted = [&](const std::string& input) { return SaveAndTry(reader, {input, file, product}); };
    // The samples are tried once, unchanged, before any damaged input.
    if (campaign.rounds++ == 0 && !std::ranges::all_of(reader.samples, isAccepted))
        Fail("a valid input is refused");

    for (int count = 0; count < reader.inputsPerRound; ++count) {
        if (const std::string input = campaign.mutator.Next(); isAccepted(input)) {
            campaign.mutator.Keep(input);
            ++campaign.accepted;
        }
    }
    // Not reached after a failure, which ends the process and leaves the input for a replay.
    fs::remove(file);
    campaign.time += Clock::now() - start;
}

void Fuzz(const std::vector<Reader>& readers, const Options& options, const support::Product& product)
{
    // Printed first, so that the seed is known even if the run fails.
    std::printf("Seed %u\n", options.seed);
    fs::create_directories("build/fuzz");
    // Each campaign has a generator of its own, so the order of turns, which depends on timing,
    // does not alter the inputs of a reader.
    std::vector<Campaign> campaigns;
    for (const Reader& reader : readers)
        campaigns.push_back({reader, Mutator(reader, options.seed)});

    // The reader that has had the least time goes next, or a few slow patterns would use up that of all the others.
    const auto isDone = [&](const Campaign& campaign) { return campaign.rounds == options.rounds; };
    // false sorts before true, so a finished campaign comes after all unfinished ones, however
    // little time it has had.
    const auto turnOf = [&](const Campaign& campaign) { return std::pair(isDone(campaign), campaign.time); };
    const Clock::time_point start = Clock::now();
    auto nextReport = kReportInterval;
    // Looked at between rounds only, so a run can exceed its time by one round.
    while (Clock::now() - start < options.time && !std::ranges::all_of(campaigns, isDone)) {
        RunRound(*std::ranges::min_element(campaigns, {}, turnOf), options.seed, product);
        if (Clock::now() - start >= nextReport) {
            std::printf("%u inputs so far\n", s_nTrials.load());
            nextReport += kReportInterval;
        }
    }

    std::printf("%-12s%10s%10s%10s\n", "reader", "inputs", "accepted", "seconds");
    // The samples are left out here, whereas the progress reports count them: 4 rounds of "ka"
    // give 8 inputs, but 11 trials.
    for (const auto& [reader, mutator, rounds, accepted, time] : campaigns)
        std::printf("%-12s%10u%10u%10.1f\n", reader.name.c_str(), rounds * reader.inputsPerRound, accepted,
                    time.count());
    std::printf("Nothing failed.\n");
}

// An empty text, which stands for a missing value, is refused. A number too large for unsigned
// long makes stoul throw, and main prints that as well.
unsigned NumberIn(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos)
        throw std::invalid_argument('"' + text + "\" is not understood; see ./dev --help");
    return std::stoul(text);
}

Options ParseOptions(char** arguments)
{
    Options options;
    // The argument list ends with a null pointer, which is never stepped over; a missing value
    // becomes an empty text.
    const auto take = [&] { return std::string(*arguments ? *arguments++ : ""); };
    while (*arguments) {
        const std::string argument = take();
        if (argument == "--seed") {
            options.seed = NumberIn(take());
        } else if (argument == "--rounds") {
            options.rounds = NumberIn(take());
            // Lifts the time limit, unless a number of seconds follows: "--rounds 5 20" keeps both
            // limits, "20 --rounds 5" only the rounds. The maximum is that of the clock, as more
            // seconds would overflow when compared with its ticks.
            options.time = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max());
        } else if (argument == "--reader") {
            options.onlyReader = take();
        } else if (argument == "--replay") {
            options.replay = take();
            if (!fs::is_regular_file(options.replay) || !options.replay.has_extension())
                throw std::invalid_argument("--replay needs a file whose extension names a reader");
            options.onlyReader = options.replay.extension().string().substr(1);
        } else {
            options.time = std::chrono::seconds(NumberIn(argument));
        }
    }
    return options;
}

/// All of them for an empty name.
std::vector<Reader> ReadersNamed(const std::string& name)
{
    std::vector<Reader> readers = FormatReaders();
    std::ranges::move(InstallerReaders(), std::back_inserter(readers));
    std::erase_if(readers, [&](const Reader& reader) { return !name.empty() && reader.name != name; });
    if (readers.empty())
        throw std::invalid_argument("there is no reader \"" + name + '"');
    return readers;
}

// Stands in for FlushFileBuffers and reports success, so its signature has to match.
BOOL WINAPI SkipWaitForDisk(HANDLE)
{
    return TRUE;
}

} // namespace

int main(int, char** arguments)
try {
    // TerminateProcess would discard text still in a buffer.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const Options options = ParseOptions(arguments + 1);
    const std::vector<Reader> readers = ReadersNamed(options.onlyReader);

    const support::TempFolder folder;
    const support::Product product(folder / L"product");
    // Has to stay alive until the last trial.
    const support::ImportHook quickWrites("FlushFileBuffers", SkipWaitForDisk);
    WatchForFailures();

    if (options.replay.empty()) {
        Fuzz(readers, options, product);
    } else {
        // Reads the given file where it is, without writing or removing it.
        const bool accepted = Try(readers.front(), {support::ReadBytes(options.replay), options.replay, product});
        std::printf("Nothing failed. The input was %s.\n", accepted ? "accepted" : "refused");
    }
    return EXIT_SUCCESS;
} catch (const std::exception& exception) {
    // Exceptions from a reader end in Fail, so what arrives here comes from the arguments or the
    // set-up.
    std::fprintf(stderr, "fuzz: %s\n", exception.what());
    return EXIT_FAILURE;
}
