#include "bench.h"

#include <windows.h>

#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <ranges>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace bench {
namespace {

/// A race goes on until both sides have had this much time together, with at least the first number of runs and at
/// most the second: enough for a median that other programs on the machine hardly move.
constexpr double kEnoughMilliseconds = 1500;
constexpr int kLeastRuns = 9;
constexpr int kMostRuns = 99;

/// What main() answers when no case of this program has the name asked for, which is no failure where another
/// program has one.
constexpr int kNoCaseNamed = 2;

struct Entry {
    double limit;
    std::function<Figures()> measure;
};

std::map<std::string, Entry>& Cases()
{
    static std::map<std::string, Entry> cases;
    return cases;
}

fs::path Folder()
{
    return fs::temp_directory_path() / ("bench" + std::to_string(GetCurrentProcessId()));
}

double Milliseconds(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

/// The names of the cases fill a column that is `width` wide.
void PrintHeader(int width)
{
    std::printf("%s\n", BENCH_PART);
    std::printf("The measured work and its reference take turns. Times are the medians of their runs, \"ratio\" the\n"
                "median of the runs' own ratios, \"best\" the ratio of the fastest runs. A case meets its limit when\n"
                "its ratio is at most the limit.\n");
    std::printf("%-*s %12s %12s %8s %7s %7s\n", width, "measured / reference", "measured", "reference", "ratio", "best",
                "limit");
}

/// False when the case missed its target or failed.
bool Report(const std::string& name, const Entry& entry, int width)
{
    try {
        const auto [measured, reference, unit, medianRatio, bestRatio] = entry.measure();
        const double ratio = medianRatio > 0 ? medianRatio : measured / reference;
        char best[16] = "";
        if (bestRatio > 0)
            std::snprintf(best, sizeof best, "%7.3f", bestRatio);
        std::printf("%-*s %9.2f %s %9.2f %s %8.3f %7s %7.2f  %s\n", width, name.c_str(), measured, unit, reference,
                    unit, ratio, best, entry.limit, ratio <= entry.limit ? "met" : "MISSED");
        return ratio <= entry.limit;
    } catch (const std::exception& error) {
        std::printf("%-*s %s\n", width, name.c_str(), error.what());
        return false;
    }
}

} // namespace

Case::Case(const char* name, double limit, std::function<Figures()> measure)
{
    Cases()[name] = {limit, std::move(measure)};
}

Figures Race(const Work& measured, const Work& reference)
{
    std::vector<double> ours, theirs, ratios;
    double spent = 0;
    for (int run = 0; run < kMostRuns && (run < kLeastRuns || spent < kEnoughMilliseconds); ++run) {
        // Each goes first in every other run, so that neither always meets what the other leaves behind: a warm
        // cache, or a heap to tidy.
        if (run % 2) {
            theirs.push_back(Milliseconds(reference));
            ours.push_back(Milliseconds(measured));
        } else {
            ours.push_back(Milliseconds(measured));
            theirs.push_back(Milliseconds(reference));
        }
        ratios.push_back(ours.back() / theirs.back());
        spent += ours.back() + theirs.back();
    }
    return {Median(ours), Median(theirs), "ms", Median(ratios),
            *std::ranges::min_element(ours) / *std::ranges::min_element(theirs)};
}

Figures Scale(size_t size, const std::function<Work(size_t)>& prepare)
{
    return Race(prepare(10 * size), prepare(size));
}

double PeakMegabytes(const Work& work)
{
    auto running = std::async(std::launch::async, work);
    size_t peak = 0;
    do {
        PROCESS_MEMORY_COUNTERS memory{};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        peak = std::max<size_t>(peak, memory.WorkingSetSize);
    } while (running.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready);
    running.get();
    return static_cast<double>(peak) / kMegabyte;
}

void Require(bool condition)
{
    if (!condition)
        throw std::runtime_error("FAILED: the work gave a wrong result");
}

fs::path NewPath(const char* extension)
{
    static int count = 0;
    return Folder() / (std::to_string(++count) + extension);
}

fs::path NewFile(const char* extension, const std::string& bytes)
{
    const fs::path file = NewPath(extension);
    Require(!(std::ofstream(file, std::ios::binary) << bytes << std::flush).fail());
    return file;
}

std::string Generate(size_t size, const std::function<std::string(int)>& item)
{
    std::string bytes;
    for (int index = 0; bytes.size() < size; ++index)
        bytes += item(index);
    return bytes;
}

std::string Words(unsigned seed, int count)
{
    static constexpr const char* kWords[] = {"open",   "the",  "page",   "in",      "a",   "new",
                                             "window", "and",  "search", "history", "for", "bookmark",
                                             "folder", "with", "every",  "tab"};
    std::mt19937 random(seed);
    std::string text;
    for (int i = 0; i < count; ++i)
        text.append(i ? " " : "").append(kWords[random() % std::size(kWords)]);
    return text;
}

} // namespace bench

/// Runs the cases whose names contain the argument, or all of them. Answers 1 when one of them missed its limit or
/// failed, and kNoCaseNamed when none has such a name.
int main(int count, char** arguments)
{
    CoInitialize(nullptr);
    const std::string_view filter = count > 1 ? arguments[1] : "";
    const auto isAsked = [&](const auto& entry) { return entry.first.find(filter) != std::string::npos; };

    int width = 46;
    for (const auto& entry : bench::Cases() | std::views::filter(isAsked))
        width = std::max(width, static_cast<int>(entry.first.size()));

    int met = 0, missed = 0;
    for (const auto& [name, entry] : bench::Cases() | std::views::filter(isAsked)) {
        if (met + missed == 0)
            bench::PrintHeader(width);
        fs::create_directory(bench::Folder());
        ++(bench::Report(name, entry, width) ? met : missed);
        std::fflush(stdout);
        fs::remove_all(bench::Folder());
    }
    if (met + missed == 0) {
        std::printf("%s: no case's name contains \"%s\"\n", BENCH_PROGRAM, arguments[1]);
        return bench::kNoCaseNamed;
    }
    std::printf("%s: %d met, %d missed\n", BENCH_PROGRAM, met, missed);
    return missed ? 1 : 0;
}
