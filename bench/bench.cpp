#include "bench.h"

#include <windows.h>

#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace bench {
namespace {

constexpr int kRuns = 7;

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

/// False when the case missed its target or failed.
bool Report(const std::string& name, const Entry& entry)
{
    try {
        const auto [measured, reference, unit] = entry.measure();
        const double ratio = measured / reference;
        std::printf("%-46s %9.2f %s %9.2f %s %8.3f %7.2f  %s\n", name.c_str(), measured, unit, reference, unit, ratio,
                    entry.limit, ratio <= entry.limit ? "met" : "MISSED");
        return ratio <= entry.limit;
    } catch (const std::exception& error) {
        std::printf("%-46s %s\n", name.c_str(), error.what());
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
    Figures best = {HUGE_VAL, HUGE_VAL};
    for (int run = 0; run < kRuns; ++run) {
        best.measured = std::min(best.measured, Milliseconds(measured));
        best.reference = std::min(best.reference, Milliseconds(reference));
    }
    return best;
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

/// Runs the cases whose names contain the argument, or all of them.
int main(int count, char** arguments)
{
    CoInitialize(nullptr);
    std::printf("%-46s %12s %12s %8s %7s\n", "measured / reference", "measured", "reference", "ratio", "limit");

    bool allMet = true;
    for (const auto& [name, entry] : bench::Cases()) {
        if (count > 1 && name.find(arguments[1]) == name.npos)
            continue;
        fs::create_directory(bench::Folder());
        allMet &= bench::Report(name, entry);
        std::fflush(stdout);
        fs::remove_all(bench::Folder());
    }
    return allMet ? 0 : 1;
}
