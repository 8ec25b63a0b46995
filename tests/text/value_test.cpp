#include <norvane/norvane.h>

#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/probe.h"

using namespace support;

namespace {

NValue Number(int number)
{
    NValue value;
    value.SetInt(number);
    return value;
}

TEST(Value, EachTypeHasItsTagAndAFieldOfItsOwn)
{
    NValue value;
    std::vector<unsigned> tags;
    const auto set = [&](auto setter, auto argument) {
        tags.push_back(value.GetValueType());
        (value.*setter)(argument);
    };
    set(&NValue::SetString, L"text");
    set(&NValue::SetBool, true);
    set(&NValue::SetByte, 200);
    set(&NValue::SetWord, 60'000);
    set(&NValue::SetDWord, 4'000'000'000u);
    set(&NValue::SetInt, -5);
    set(&NValue::SetInt64, 1ll << 40);
    set(&NValue::SetFloat, 1.5f);
    set(&NValue::SetDouble, 2.25);
    set(&NValue::SetUnknown, nullptr);
    set(&NValue::SetPointer, &tags);
    set(&NValue::SetBool, true);

    EXPECT_EQ(tags, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(value.GetByNString(), L"text");
    EXPECT_EQ(std::tuple(value.GetBool(), value.GetByte(), value.GetWord(), value.GetDWord(), value.GetInt()),
              std::tuple(true, 200, 60'000, 4'000'000'000u, -5));
    EXPECT_EQ(std::tuple(value.GetInt64(), value.GetFloat(), value.GetDouble(), value.GetPointer()),
              std::tuple(1ll << 40, 1.5f, 2.25, static_cast<void*>(&tags)));
}

TEST(Value, HoldsOneReferenceToAnInterfaceAlsoWhenGivenItAgain)
{
    bool destroyed = false;
    NValue value;
    Probe* const object = new Probe(destroyed);
    value.SetUnknown(object);
    value.SetUnknown(object);
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(NComPtr(value.GetUnknown()).Get(), object);
    EXPECT_EQ(ReferencesTo(object), 1);

    value.SetInt(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(value.GetUnknown(), nullptr);

    destroyed = false;
    NValue().SetUnknown(new Probe(destroyed));
    EXPECT_TRUE(destroyed);
}

template <class Handle>
class AllHandles : public testing::Test {};
using HandleTypes = testing::Types<NValue, NValueArray, NValueMap, NCharPtrArray>;
TYPED_TEST_SUITE(AllHandles, HandleTypes);

TYPED_TEST(AllHandles, AdoptPointersAndShareAmongCopies)
{
    const HeapWatch heap;
    {
        auto* const object = TypeParam::CreateInstance();
        TypeParam handle(object);
        handle = object;
        handle = std::as_const(handle);
        EXPECT_EQ(ReferencesTo(object), 1);

        TypeParam copy = handle;
        TypeParam assigned;
        assigned = handle;
        const TypeParam queried = TypeParam::CreateFromUnknown(object);
        EXPECT_EQ(ReferencesTo(object), 4);

        copy = TypeParam::CreateInstance();
        EXPECT_EQ(ReferencesTo(object), 3);

        standin::Embedded<NIService> stranger;
        for (IUnknown* const unusable : std::initializer_list<IUnknown*>{&stranger, nullptr})
            EXPECT_EQ(ReferencesTo(TypeParam::CreateFromUnknown(unusable)), 1);
    }
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

TEST(Value, AHandleWithoutAnObjectDoesNothing)
{
    HeapWatch heap;
    heap.RunOutAfter(0);
    NValue value = Number(5);
    EXPECT_EQ(NValue(value).GetInt(), 0);
    EXPECT_EQ(value.AlterInstance().GetByNString(), L"");
}

TEST(Value, AlterInstanceClearsAValueForItsOtherHoldersButNotAList)
{
    NValue value = Number(5);
    const NValue otherValue = value;
    value.AlterInstance().SetInt(6);
    EXPECT_EQ(otherValue.GetValueType(), ValueTag::Empty);

    NCharPtrArray list;
    list.Add(L"kept");
    const NCharPtrArray otherList = list;
    EXPECT_EQ(list.AlterInstance().GetCount(), 0u);
    EXPECT_EQ(otherList.GetByNString(0), L"kept");
}

TEST(ValueArray, KeepsItsElementsInOrder)
{
    const NValue first = Number(1);
    {
        NValueArray array;
        array.Add(first);
        array.Add(nullptr);
        EXPECT_EQ(array.GetCount(), 2u);
        EXPECT_EQ(NComPtr(array.GetAt(0)).Get(), first);
        EXPECT_EQ(NComPtr(array.GetAt(1))->GetValueType(), ValueTag::Empty);
        EXPECT_EQ(array.GetAt(2), nullptr);
        EXPECT_EQ(ReferencesTo(first), 2);
    }
    EXPECT_EQ(ReferencesTo(first), 1);
}

TEST(ValueMap, OrdersUniqueKeysByCodeUnit)
{
    NValueMap map;
    const NValue replaced = Number(-1);
    map.Add(L"b", replaced);
    const wchar_t* const ordered[] = {L"B", L"a", L"ab", L"b", L"\uFF21"};
    for (const int index : {3, 4, 0, 2, 1})
        map.Add(ordered[index], Number(index));

    ASSERT_EQ(map.GetCount(), 5u);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(NValue(map.GetKeyAt(index)).GetByNString(), ordered[index]);
        EXPECT_EQ(NValue(map.GetValueAt(index)).GetInt(), index);
        EXPECT_EQ(NValue(map.FindKey(ordered[index])).GetInt(), index);
    }
    EXPECT_EQ(ReferencesTo(replaced), 1);
    EXPECT_FALSE(map.FindKey(L"A") || map.GetKeyAt(5) || map.GetValueAt(5));
}

TEST(CharPtrArray, HandsOutCopies)
{
    NCharPtrArray list;
    list.Add(L"one");
    NCharPtrArray clone(list.Clone());
    clone.Add(L"two");
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(clone.GetByNString(0), L"one");

    wchar_t* text = nullptr;
    list.GetAt(0, &text);
    text[0] = L'X';
    NfxFree(text);
    EXPECT_EQ(list.GetByNString(0), L"one");
    list.GetAt(1, &text);
    EXPECT_EQ(text, nullptr);
}

TEST(PropertyData, ClearsAValueThatIsRemovedButNotOneThatIsReplaced)
{
    const NValue replaced = Number(1);
    const NValue removed = Number(2);
    NPropertyData bag;
    bag.SetProperty(L"name", replaced);
    bag.SetProperty(L"name", removed);
    bag.SetProperty(L"name", removed);
    bag.SetProperty(L"Name", nullptr);
    EXPECT_EQ(NComPtr(bag.GetProperty(L"name")).Get(), removed);
    EXPECT_EQ(NComPtr(bag.GetProperty(L"Name"))->GetValueType(), ValueTag::Empty);

    bag.RemoveProperty(L"name");
    EXPECT_FALSE(bag.IsPropetyExist(L"name") || bag.GetProperty(L"name"));
    EXPECT_TRUE(bag.IsPropetyExist(L"Name"));
    EXPECT_EQ(replaced.GetValueType(), ValueTag::Int);
    EXPECT_EQ(removed.GetValueType(), ValueTag::Empty);
    EXPECT_EQ(ReferencesTo(replaced) + ReferencesTo(removed), 2);
}

TEST(PropertyData, CopiesShareTheirValuesAndAssignmentNeverEmptiesTheSource)
{
    const NValue shared = Number(1);
    const NValue overwritten = Number(2);
    NPropertyData source;
    source.SetProperty(L"name", shared);
    source = std::as_const(source);

    NPropertyData copy = source;
    copy.SetProperty(L"own", overwritten);
    copy = source;
    EXPECT_EQ(shared.GetValueType(), ValueTag::Int);
    EXPECT_EQ(overwritten.GetValueType(), ValueTag::Empty);
    EXPECT_FALSE(copy.IsPropetyExist(L"own"));

    copy.ClearPropery();
    EXPECT_EQ(NComPtr(source.GetProperty(L"name")).Get(), shared);
    EXPECT_EQ(shared.GetValueType(), ValueTag::Empty);
}

} // namespace
