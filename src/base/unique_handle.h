#pragma once

#include <norvane/base/platform.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace norvane {

template <auto Close>
struct CloseWith {
    template <class Handle>
    void operator()(Handle handle) const
    {
        Close(handle);
    }
};

/// Owns a handle that is null when there is none, and gives it to `Close` in the end.
template <class Handle, auto Close>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, CloseWith<Close>>;

using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;

/// Files, searches and snapshots report failure with INVALID_HANDLE_VALUE; an owner wants null.
inline HANDLE NullIfInvalid(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

/// Runs a step when the scope is left, by whatever way.
template <class Step>
class ScopeExit {
public:
    explicit ScopeExit(Step step) : m_fnStep(std::move(step)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_fnStep(); }

private:
    Step m_fnStep;
};

} // namespace norvane
