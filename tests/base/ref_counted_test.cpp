/*
 * Checks the life of counted objects, their answers to QueryInterface and IDispatch, and how the
 * smart pointer releases them. A Probe sets the flag it was given when it is destroyed, and
 * ReferencesTo() tells the current count. Two tests make Release() itself fault and expect the
 * caller to carry on with the thread's handler list in order.
 */
#include <norvane/norvane.h>

#include "support/host_test.h"
#include "support/probe.h"

using namespace support;

namespace {

TEST(RefCounted, LivesUntilItsLastReference)
{
    bool destroyed = false;
    NIPlugin* const object = NfxCreate<Probe>(destroyed);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(RefCounted, AnswersItsIdentifiersWithOnePointerAndNoOthers)
{
    constexpr GUID kValueId = {0xC7FB4A4A, 0x1381, 0x4EEC, {0x8A, 0x25, 0x0C, 0x6D, 0x7E, 0x91, 0xFD, 0x83}};
    // Only the last byte differs, 0x84 instead of 0x83, so a comparison that stops early would be
    // caught.
    GUID nearMiss = kValueId;
    ++nearMiss.Data4[7];

    bool destroyed = false;
    const NComPtr<NIPlugin> record(NfxCreate<Probe>(destroyed));
    const NValue value;
    const struct {
        IUnknown* object;
        GUID id;
        bool answered;
    } cases[] = {
        {value, kValueId, true},  {value, IID_IUnknown, true},        {value, IID_IDispatch, true},
        {value, nearMiss, false}, {record.Get(), IID_IUnknown, true}, {record.Get(), IID_IDispatch, false},
    };
    for (const auto& [object, id, answered] : cases) {
        // The pointer starts out as something other than null, so the test sees that a refusal
        // clears it. An answer adds a reference, which makes two, and the guarded release at the
        // end of the round takes it back.
        void* out = &out;
        EXPECT_EQ(object->QueryInterface(id, &out), answered ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(out, answered ? object : nullptr);
        EXPECT_EQ(ReferencesTo(object), answered ? 2 : 1);
        NfxGuardedRelease(static_cast<IUnknown*>(out));
    }
}

TEST(RefCounted, KnowsNoDispatchMember)
{
    const NValue value;
    IDispatch* const dispatch = value;
    // The 7 must survive: the call reports success without writing a count.
    UINT count = 7;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, nullptr), S_OK);
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, nullptr, 1, 0, nullptr), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST(ComPtr, SurvivesAFaultInsideRelease)
{
    struct Faulty : standin::Embedded<NIService> {
        // The call is counted before the read through null faults. The volatile members keep the
        // compiler from dropping that read or the count.
        ULONG STDMETHODCALLTYPE Release() override
        {
            calls = calls + 1;
            return *nowhere;
        }
        volatile int calls = 0;
        volatile ULONG* volatile nowhere = nullptr;
    } faulty;
    // An object of a module that was unloaded.
    auto* const gone = static_cast<IUnknown*>(VirtualAlloc(nullptr, 1, MEM_RESERVE, PAGE_NOACCESS));

    // On 32-bit Windows the thread's exception handlers form a list that starts here. The same
    // head afterwards shows that no abandoned call left its record linked.
    const auto* const handlers = reinterpret_cast<NT_TIB*>(NtCurrentTeb())->ExceptionList;
    for (int round = 0; round < 3; ++round) {
        // The pointers take over a reference without calling AddRef(), which matters for the
        // second one: touching its object at all faults. Both destructors run at the end of each
        // round, so three rounds give three calls.
        const NComPtr<IUnknown> first(&faulty);
        const NComPtr<IUnknown> second(gone);
    }
    EXPECT_EQ(+faulty.calls, 3);
    EXPECT_EQ(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->ExceptionList, handlers);
    VirtualFree(gone, 0, MEM_RELEASE);
}

TEST(ComPtr, LetsTheCallsThatAFaultAbandonsCleanUp)
{
    // What a compiler makes of __try and __finally.
    static int cleanUps;
    struct Faulty : standin::Embedded<NIService> {
        static EXCEPTION_DISPOSITION NTAPI Finally(EXCEPTION_RECORD* exception, void*, CONTEXT*, void*)
        {
            // A handler is called once while the system searches for one that accepts the fault,
            // and again while the stack unwinds. Only the second call counts as a clean-up.
            cleanUps += (exception->ExceptionFlags & EXCEPTION_UNWINDING) != 0;
            return ExceptionContinueSearch;
        }

        ULONG STDMETHODCALLTYPE Release() override
        {
            auto& handlers = reinterpret_cast<NT_TIB*>(NtCurrentTeb())->ExceptionList;
            // The record lies in this stack frame. The raise never returns, so the line that
            // unlinks it is not reached and the unwinding has to do it.
            EXCEPTION_REGISTRATION_RECORD record{handlers, Finally};
            handlers = &record;
            RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
            handlers = record.Next;
            return 0;
        }
    } faulty;

    // A static keeps its value when the test is repeated in one process.
    cleanUps = 0;
    NfxGuardedRelease(&faulty);
    EXPECT_EQ(cleanUps, 1);
}

TEST(ComPtr, ReleasesEachReferenceOnce)
{
    bool destroyed = false;
    NComPtr<NIPlugin> holder(NfxCreate<Probe>(destroyed));
    {
        // The copy makes two references. Assigning the same object again must give up the old one,
        // or there would be three, and the move adds none.
        NComPtr<NIPlugin> copy = holder;
        copy = holder;
        const NComPtr<NIPlugin> moved = std::move(copy);
        EXPECT_EQ(ReferencesTo(holder.Get()), 2);
    }
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(*holder.ReleaseAndGetAddress(), nullptr);
    EXPECT_TRUE(destroyed);
}

} // namespace
