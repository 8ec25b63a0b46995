/*
 * Checks how a text is found by file and key. NfxLoadString looks for a property named after both,
 * then reads the language's table, renders the text and keeps it as that property. The tests
 * choose the moment at which WriteTable() creates the file, and withhold services or empty the
 * property to force one way or the other.
 */
#include <norvane/core/string_table.h>
#include <norvane/formats/setting_manager.h>

#include "support/host_test.h"
#include "support/import_hook.h"

#include <future>

using namespace support;

namespace {

// A failed load gives this text rather than an empty one, so an entry without a value can be told
// from a missing one.
constexpr wchar_t kNotFound[] = L"StringTable not found";

class StringTable : public HostTest {
protected:
    StringTable() { host.sibling.SetPath(L"rc.langs.default.lang", root.Path().c_str()); }

    void WriteTable() const
    {
        // A section is the asked file's name followed by .StringTable. The doubled backslash puts
        // a backslash and an n into the file, not a line break.
        WriteBytes(table, "[App.ini.StringTable]\nName=名前\nLines=\"a\\nb\"\nMarker=--notfound--\nEmpty=\n"
                          "[Urls.ini.StringTable]\nName=address");
    }

    const fs::path table = root / L"1041.ini";
};

TEST_F(StringTable, RendersATextOnceAndThenKeepsItAsAProperty)
{
    WriteTable();
    host.sibling.SetRendering(L"名前", L"First\\nname");
    // The escape comes from the rendering, not from the table, so line breaks are converted after
    // rendering.
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Name"), L"First\r\nname");
    EXPECT_EQ(NfxLoadStringEx(L"App.ini", L"Lines", true), L"a\r\nb");
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Empty"), L"");
    EXPECT_STREQ(host.sibling.Property(L"string.App.ini.Lines"), L"a\r\nb");

    // Without the file only texts that were loaded before can be had. Urls.ini was not asked for
    // until now, so its text fails.
    fs::remove(table);
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Name"), L"First\r\nname");
    EXPECT_EQ(NfxLoadString(L"Urls.ini", L"Name"), kNotFound);
    EXPECT_EQ(host.sibling.OpenReferences(), 0);
}

TEST_F(StringTable, DoesNotRememberAFailure)
{
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Name"), kNotFound);
    WriteTable();
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Name"), L"名前");

    // The Marker entry exists, but its value counts as not found. The cast gives the list's
    // elements one type, which a bare nullptr would not.
    for (const wchar_t* key : {L"Missing", L"Marker", static_cast<const wchar_t*>(nullptr)})
        EXPECT_EQ(NfxLoadString(L"App.ini", key), kNotFound);
    EXPECT_EQ(host.sibling.Property(L"string.App.ini.Missing"), nullptr);

    host.sibling.Withhold(NITranslatorService::kName);
    EXPECT_EQ(NfxLoadString(L"Urls.ini", L"Name"), kNotFound);
}

TEST_F(StringTable, ReadsTheTableWhenTheCachedPropertyHasNoValue)
{
    WriteTable();
    host.sibling.SetValueless(L"string.App.ini.Name");
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Name"), L"名前");
    // The text from the table must replace the property that had no value.
    EXPECT_STREQ(host.sibling.Property(L"string.App.ini.Name"), L"名前");
    EXPECT_EQ(NfxLoadString(L"App.ini", L"Name"), L"名前");
}

TEST_F(StringTable, ServesSeveralThreadsFromOneTableWithoutTheProperties)
{
    WriteTable();
    host.useFileCache = true;
    // Without properties nothing is remembered, so each of the 600 calls needs the table. Both
    // sections have the key Name with different values, so a mix-up between the threads shows.
    host.sibling.Withhold(NIPropertyService::kName);
    const auto countWrong = [](const wchar_t* file, const wchar_t* text) {
        int wrong = 0;
        for (int i = 0; i < 300; ++i)
            wrong += NfxLoadString(file, L"Name") != text;
        return wrong;
    };
    auto first = std::async(std::launch::async, countWrong, L"App.ini", L"名前");
    auto second = std::async(std::launch::async, countWrong, L"Urls.ini", L"address");
    EXPECT_EQ(first.get() + second.get(), 0);
    // The setting object is shared, and the loads must leave its current section as it was.
    EXPECT_EQ(NfxGetSettingManager()->GetSetting(table.c_str())->GetSection(), L"General");
}

TEST_F(StringTable, HandsOutBlocksUnderUndecoratedNames)
{
    WriteTable();
    const HMODULE library = GetModuleHandleW(L"NorvaneLib.fx");
    for (const char* name : {"NLIB_NfxLoadString", "NLIB_NfxAllocString", "NLIB_NfxFreeString"})
        EXPECT_TRUE(GetProcAddress(library, name)) << name;

    wchar_t* const text = NLIB_NfxLoadString(L"Urls.ini", L"Name");
    EXPECT_STREQ(text, L"address");
    NLIB_NfxFreeString(text);

    const HeapWatch heap;
    NLIB_NfxFreeString(NLIB_NfxAllocString(5));
    // The length counts characters, with no room added for a terminator: 5 times 2 bytes is 10.
    EXPECT_EQ(heap.LastSize(), 10u);
    EXPECT_EQ(heap.LiveBlocks(), 0);
    // Doubled, this length is 0x100000002, which would wrap to 2 bytes in 32 bits.
    EXPECT_EQ(NLIB_NfxAllocString(0x80000001), nullptr);
}

} // namespace
