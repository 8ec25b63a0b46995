#include <norvane/norvane.h>

#include "support/host_test.h"
#include "support/import_hook.h"

#include <thread>

using namespace support;
using NfxThreadSafe::SlowString;

namespace {

template <class String>
class BothStrings : public testing::Test {};
using StringTypes = testing::Types<NString, SlowString>;
TYPED_TEST_SUITE(BothStrings, StringTypes);

TYPED_TEST(BothStrings, NullAndTheTerminatorAreTheEmptyText)
{
    const wchar_t* const null = nullptr;
    for (TypeParam text : {TypeParam(), TypeParam(null), TypeParam(L'\0')}) {
        text += null;
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_STREQ(text.c_str(), L"");
        text += L'\0';
        EXPECT_EQ(text.GetLength(), 1u) << "an appended zero is a character";
        text = L'\0';
        EXPECT_TRUE(text.IsEmpty());
    }
}

TYPED_TEST(BothStrings, AppendTheZeroCharacterForAListOfTexts)
{
    constexpr std::wstring_view kFilter(L"Text files\0*.txt\0", 17);
    for (const bool shared : {false, true}) {
        TypeParam filter = L"Text files";
        const TypeParam copy = shared ? filter : TypeParam();
        filter += L'\0';
        filter += L"*.txt";
        filter += L'\0';
        EXPECT_EQ(filter.GetLength(), kFilter.size());
        EXPECT_EQ(std::wstring_view(filter.c_str(), filter.GetLength() + 1), std::wstring(kFilter) + L'\0');
        EXPECT_EQ(copy.GetLength(), shared ? 10u : 0u);
    }
}

TYPED_TEST(BothStrings, CompareExactly)
{
    const TypeParam text = L"Abc";
    EXPECT_TRUE(text == L"Abc");
    for (const wchar_t* other : {L"abc", L"Ab", L"Abcd", L""})
        EXPECT_FALSE(text == other);
}

TYPED_TEST(BothStrings, ACopyDoesNotFollowItsSourceAndNothingLeaks)
{
    const HeapWatch heap;
    {
        TypeParam source = L"ab";
        const TypeParam copy = source;
        TypeParam assigned = L'x';
        assigned = source;
        source += L'c';
        assigned += copy;
        EXPECT_STREQ(source.c_str(), L"abc");
        EXPECT_STREQ(copy.c_str(), L"ab");
        EXPECT_STREQ(assigned.c_str(), L"abab");
        EXPECT_EQ((assigned = L'y').GetLength(), 1u);
    }
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TYPED_TEST(BothStrings, TakeTheirOwnTextAsItWas)
{
    TypeParam text = L"abc";
    text += text;
    text += text.c_str() + 5;
    EXPECT_STREQ(text.c_str(), L"abcabcc");
    text = text.c_str() + 2;
    text = std::as_const(text);
    EXPECT_STREQ(text.c_str(), L"cabcc");
}

TYPED_TEST(BothStrings, GrowByDoubling)
{
    TypeParam text = L"abc";
    const HeapWatch heap;
    const struct {
        const wchar_t* appended;
        int allocations;
        size_t capacity;
    } steps[] = {{L"d", 1, 8}, {L"efg", 1, 8}, {L"h", 2, 16}, {L"123456789012345678901234", 3, 64}};
    for (const auto& [appended, allocations, capacity] : steps) {
        text += appended;
        EXPECT_EQ(heap.Allocations(), allocations);
        EXPECT_EQ(heap.LastSize(), capacity * sizeof(wchar_t));
    }
}

TYPED_TEST(BothStrings, StayUsableWhenMemoryRunsOut)
{
    for (const int allocationsLeft : {0, 1}) {
        TypeParam full = L"abc";
        HeapWatch heap;
        heap.RunOutAfter(allocationsLeft);
        TypeParam starved = L"text";
        full += L"def";
        EXPECT_TRUE(TypeParam(starved).IsEmpty());
        EXPECT_STREQ(starved.c_str(), L"");
        EXPECT_STREQ(full.c_str(), L"abc");
        EXPECT_EQ(heap.LiveBlocks(), 0);

        heap.RunOutAfter(10);
        starved += L"again";
        EXPECT_STREQ(starved.c_str(), L"again");
    }
}

TEST(String, CopiesShareTheTextUntilOneIsAppendedTo)
{
    const NString source = L"abc";
    NString assigned;
    HeapWatch heap;
    NString copy = source;
    assigned = copy;
    EXPECT_EQ(heap.Allocations(), 0);
    EXPECT_EQ(assigned.c_str(), source.c_str());

    copy += L'd';
    EXPECT_EQ(heap.LastSize(), (2 * 4 + 2) * sizeof(wchar_t));

    heap.RunOutAfter(1);
    assigned += L'd';
    EXPECT_EQ(assigned.c_str(), source.c_str());
    EXPECT_EQ(source, L"abc");
}

TEST(SlowString, LosesNothingThatTwoThreadsAppend)
{
    SlowString text;
    const auto append = [&] {
        for (int i = 0; i < 10'000; ++i)
            text += L'x';
    };
    std::thread other(append);
    append();
    other.join();
    EXPECT_EQ(text.GetLength(), 20'000u);
    EXPECT_EQ(wcslen(text.c_str()), 20'000u);
}

TEST(SlowString, CopiesAnAutomationStringUpToItsFirstZero)
{
    const BSTR source = SysAllocStringLen(L"ab\0cd", 5);
    EXPECT_EQ(SlowString::CopyFromBstr(source).GetLength(), 2u);
    SysFreeString(source);
}

TEST(StringIds, CountFromOneAndLastAsLongAsAnyManager)
{
    auto first = std::make_unique<NStringIdManager>();
    EXPECT_EQ(first->StringToId(L"open"), 1u);
    EXPECT_EQ(first->StringToId(L"Open"), 2u);
    EXPECT_EQ(first->StringToId(L"open"), 1u);
    EXPECT_EQ(first->IdToString(0), nullptr);
    EXPECT_EQ(first->IdToString(3), nullptr);

    const wchar_t* const text = first->IdToString(2);
    auto copy = std::make_unique<NStringIdManager>(*first);
    first.reset();
    for (int i = 0; i < 100; ++i)
        copy->StringToId(std::to_wstring(i).c_str());
    EXPECT_EQ(copy->IdToString(2), text);
    EXPECT_STREQ(text, L"Open");

    copy.reset();
    EXPECT_EQ(NStringIdManager().IdToString(1), nullptr);
}

} // namespace
