#pragma once

#include <exception>
#include <type_traits>

namespace norvane {

/// Answers what `work` answers, or `fallback` when it throws. Standard containers throw when memory runs out, and no
/// exception may leave the DLL or pass through a procedure that Windows calls, so their use begins with this.
template <class Work>
std::invoke_result_t<Work> NoThrow(std::invoke_result_t<Work> fallback, Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::exception&) {
        return fallback;
    }
}

/// The same with false, zero, null, an empty value or nothing as the fallback.
template <class Work>
std::invoke_result_t<Work> NoThrow(Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::exception&) {
        return std::invoke_result_t<Work>();
    }
}

} // namespace norvane
