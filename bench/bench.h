#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

using Work = std::function<void()>;

/// Two measurements in one unit. What counts is their ratio, since the machine and the emulator cancel out of it.
struct Figures {
    double measured;
    double reference;
    const char* unit = "ms";
    /// Where the two above are the medians of many runs: the median of the runs' own ratios, which holds when the load
    /// of the machine changes during the race, and the ratio of the fastest runs. Otherwise 0, and what counts is
    /// measured / reference.
    double ratio = 0;
    double bestRatio = 0;
};

/// One line of the report, declared as a constant in any source of the benchmark:
///
///     const Case kSorting("sorting / std::sort", 1.0, [] { return Race(SortOurs, SortTheirs); });
struct Case {
    /// `limit` is the highest ratio that meets the target.
    Case(const char* name, double limit, std::function<Figures()> measure);
};

/// The median time of each, from runs that take turns so that both meet the same load, with the median and the best of
/// the ratios. Short work runs more often, so that its median holds while other programs come and go.
Figures Race(const Work& measured, const Work& reference);

/// Ten times the input may cost twelve times the time.
inline constexpr double kLinear = 12;

/// Races the work that `prepare` makes for ten times `size` against that for `size`.
Figures Scale(size_t size, const std::function<Work(size_t size)>& prepare);

/// The most that the process has in memory while it does `work`.
double PeakMegabytes(const Work& work);

/// Ends the case when its work went wrong: a failure is often fast.
void Require(bool condition);

/// A path that no other call answers, in a folder that is removed after the case.
std::filesystem::path NewPath(const char* extension);
std::filesystem::path NewFile(const char* extension, const std::string& bytes);

/// `item(0)`, `item(1)` and so on, until there are `size` bytes.
std::string Generate(size_t size, const std::function<std::string(int index)>& item);

/// A few words of English, the same for the same `seed`.
std::string Words(unsigned seed, int count);

inline constexpr size_t kMegabyte = 1024 * 1024;

} // namespace bench
