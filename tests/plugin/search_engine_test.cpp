/*
 * Checks the search engine records and the two kinds of item that can be attached to them. The
 * first tests cover the plain texts and the numbers stored as words. The later ones cover who owns
 * an item's references and how copies of an item list behave.
 */
#include <norvane/plugin/search_engine.h>

#include "handed_out.h"
#include "support/host_test.h"

using namespace support;

namespace {

// Opens these two members so that a test can read and set the stored words directly.
struct Engine : NSearchEngine2 {
    using NSearchEngine2::m_strEncode;
    using NSearchEngine2::m_strMethod;
};

TEST(SearchEngine, KeepsEachTextApart)
{
    using E = NISearchEngine2;
    // Pairs each setter with its getter. Only the locale starts as a null pointer, which HandedOut
    // shows as "(none)"; the others start as empty texts.
    const struct {
        void (E::*set)(const wchar_t*);
        void (E::*get)(wchar_t**);
        const wchar_t *initial, *text;
    } fields[] = {
        {&E::SetActionName, &E::GetActionName, L"", L"action"},
        {&E::SetName, &E::GetName, L"", L"name"},
        {&E::SetRequest, &E::GetRequest, L"", L"request"},
        {&E::SetShortcut, &E::GetShortcut, L"", L"shortcut"},
        {&E::SetIcon, &E::GetIcon, L"", L"icon"},
        {&E::SetGuid, &E::GetGuid, L"", L"guid"},
        {&E::SetCategoryGuid, &E::GetCategoryGuid, L"", L"category"},
        {&E::SetLocale, &E::GetLocale, L"(none)", L"ja"},
        {&E::SetModuleData, &E::GetModuleData, L"", L"data"},
    };
    const NComPtr<E> engine(NSearchEngine2::CreateInstance());
    for (const auto& field : fields) {
        EXPECT_EQ(HandedOut(engine, field.get), field.initial);
        (engine.Get()->*field.set)(field.text);
    }
    // Read again only after all fields are set, so a setter that writes into another's field is
    // noticed.
    for (const auto& field : fields)
        EXPECT_EQ(HandedOut(engine, field.get), field.text);
    EXPECT_TRUE(!engine->GetEmbed() && engine->GetSmartSearchEnabled() && !engine->IsPreInstall());
}

TEST(SearchEngine, StoresEncodeAndMethodAsWords)
{
    // Each number goes to both setters. 1 is no known encoding, so it is stored as NONE and read
    // back as 0, yet it is the method POST.
    const struct {
        unsigned value;
        const wchar_t* encodeWord;
        unsigned encode;
        const wchar_t* methodWord;
        unsigned method;
    } cases[] = {
        {0x10, L"EUC", 0x10, L"GET", 0},
        {0x100, L"UTF8", 0x100, L"GET", 0},
        {0x1000, L"URL_ENCODE", 0x1000, L"GET", 0},
        {1, L"NONE", 0, L"POST", 1},
    };
    Engine engine;
    for (const auto& [value, encodeWord, encode, methodWord, method] : cases) {
        engine.SetEncode(value);
        engine.SetMethod(value);
        EXPECT_STREQ(engine.m_strEncode.c_str(), encodeWord);
        EXPECT_STREQ(engine.m_strMethod.c_str(), methodWord);
        EXPECT_EQ(engine.GetEncode(), encode);
        EXPECT_EQ(engine.GetMethod(), method);
    }

    // The encoding must match in case, while the method need not.
    engine.m_strEncode = L"utf8";
    engine.m_strMethod = L"pOst";
    EXPECT_EQ(engine.GetEncode(), 0u);
    EXPECT_EQ(engine.GetMethod(), 1u);
}

TEST(SearchEngine, EachEngineHoldsOneReferenceToItsItem)
{
    const NComPtr<NISearchItem> combo(NSearchItemCombo::CreateInstance());
    const NComPtr<NISearchItem> list(NSearchItemList::CreateInstance());
    {
        Engine engine;
        EXPECT_EQ(engine.GetItem(), nullptr);
        engine.SetItem(combo.Get());
        EXPECT_EQ(engine.GetItemType(), 0x10u);
        // GetItem hands out a reference of its own, which the temporary takes over and releases.
        EXPECT_EQ(NComPtr(engine.GetItem()).Get(), combo.Get());

        Engine copy(engine);
        // Held by combo, engine and copy.
        EXPECT_EQ(ReferencesTo(combo.Get()), 3);
        engine.RemoveItem();
        EXPECT_EQ(engine.GetItemType(), 0u);
        engine.SetItem(list.Get());
        copy = engine;
        EXPECT_EQ(copy.GetItemType(), 0x100u);
        // RemoveItem dropped the engine's reference, and the assignment dropped the one in the
        // copy.
        EXPECT_EQ(ReferencesTo(combo.Get()), 1);

        // Unlike RemoveItem, SetItem does not release the former item. The list has three
        // references at this point, and the manual Release stands for the engine's, leaving list
        // and copy.
        engine.SetItem(nullptr);
        EXPECT_EQ(list->Release(), 2u) << "replacing an item leaves its reference to the caller";
    }
    EXPECT_EQ(ReferencesTo(list.Get()), 1);
}

TEST(SearchItems, ListWhatWasAddedAndWriteNothingPastTheEnd)
{
    const NComPtr combo(NSearchItemCombo::CreateInstance());
    combo->SetDescription(L"Where");
    combo->AddItem(L"Web");
    combo->AddItem(L"Images");
    // Copied between two additions, so the copy must keep its own two items when "News" joins the
    // original.
    NSearchItemCombo comboCopy(static_cast<NSearchItemCombo&>(*combo.Get()));
    combo->AddItem(L"News");
    EXPECT_EQ(comboCopy.GetItemCount(), 2u);
    EXPECT_EQ(HandedOut(&comboCopy, &NISearchItemCombo::GetDescription), L"Where");
    EXPECT_EQ(HandedOut(&comboCopy, &NISearchItemCombo::GetItem, 1), L"Images");

    const NComPtr list(NSearchItemList::CreateInstance());
    list->AddItem(L"lang", L"ja");
    NSearchItemList listCopy(static_cast<NSearchItemList&>(*list.Get()));
    EXPECT_EQ(listCopy.GetItemCount(), 1u);
    EXPECT_EQ(HandedOut(&listCopy, &NISearchItemList::GetItem, 0), L"lang");
    EXPECT_EQ(HandedOut(&listCopy, &NISearchItemList::GetItemValue, 0), L"ja");

    wchar_t untouched[] = L"";
    // Each index below is the first past the end, and the getters must leave the pointer as it
    // was, without even setting it to null.
    wchar_t* text = untouched;
    comboCopy.GetItem(2, &text);
    list->GetItem(1, &text);
    list->GetItemValue(1, &text);
    EXPECT_EQ(text, untouched);
}

} // namespace
