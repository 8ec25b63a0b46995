#include "installer/worker_thread.h"

#include "base/no_throw.h"

#include <process.h>

namespace norvane {
namespace {

using Work = std::function<void()>;

unsigned WINAPI RunWork(void* argument)
{
    NoThrow(*std::unique_ptr<Work>(static_cast<Work*>(argument)));
    return 0;
}

} // namespace

UniqueKernelHandle StartWorkerThread(Work work)
{
    auto owned = std::make_unique<Work>(std::move(work));
    UniqueKernelHandle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunWork, owned.get(), 0, nullptr)));
    if (thread)
        owned.release();
    return thread;
}

} // namespace norvane
