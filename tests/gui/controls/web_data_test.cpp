#include <norvane/gui/controls/web_data_object_analyzer.h>
#include <norvane/gui/controls/web_data_source_factory.h>

#include "host/ole_data.h"
#include "support/host_test.h"

#include <gmock/gmock.h>

#include <shlobj.h>

using namespace support;
using namespace std::literals;
using testing::ElementsAre;

namespace {

// Results are preset to this text, so a call that fails and still writes to its output is noticed.
// The tables compare it by pointer, so a case must name the constant and not repeat its text.
constexpr wchar_t kNothing[] = L"untouched";

template <class Value>
std::string Raw(const Value& value)
{
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The length comes from the view, so zeros inside or at the end count, and a terminator is there
// only if the caller writes it.
std::string Wide(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::string FileList(const std::string& paths, bool wide = true, DWORD offset = sizeof(DROPFILES))
{
    return Raw(DROPFILES{offset, {}, FALSE, wide}) + paths;
}

// Lays out the item count, zeros for the fields ahead of the file name, and then the name. A name
// longer than the field runs on into the place of the next descriptor.
std::string Descriptors(UINT count, std::wstring_view name)
{
    return Raw(count) + std::string(offsetof(FILEDESCRIPTORW, cFileName), '\0') + Wide(name);
}

// Takes the whole size of the block, so terminators and surplus bytes take part in a comparison.
std::string ContentOf(HGLOBAL block)
{
    const std::string bytes(static_cast<char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

/// An empty text stands for data that is announced and then cannot be had.
HGLOBAL BlockOf(const std::string& bytes)
{
    if (bytes.empty())
        return nullptr;
    // A fixed block's handle is its address, so the bytes can be copied in without locking it.
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes.size());
    bytes.copy(static_cast<char*>(block), bytes.size());
    return block;
}

TEST(WebDataObjectAnalyzer, TriesTheFormatsInOrderAndReadsNoBlockPastItsEnd)
{
    const auto described = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileGroupDescriptorW"));
    const std::string twoFiles = FileList(Wide(L"C:\\a\\one.xyz\0C:\\two.xyz\0\0"sv));
    const std::wstring longest(MAX_PATH, L'n');

    // A null address means that the case does not look at it. The short header has 4 bytes where
    // DROPFILES needs 20. Half a character means 7 bytes, from which three whole characters are
    // read. A name that fills its field ends after MAX_PATH characters, without the text that
    // follows. A descriptor count with no descriptor behind it falls back to the file list for the
    // name, while a list whose first path is empty does not fall back to the text.
    const struct {
        const char* what;
        std::map<CLIPFORMAT, std::string> blocks;
        const wchar_t* name;
        const wchar_t* uri;
    } cases[] = {
        {"nothing", {}, kNothing, kNothing},
        {"both texts", {{CF_TEXT, "ansi\0"s}, {CF_UNICODETEXT, Wide(L"wide\0junk"sv)}}, kNothing, L"wide"},
        {"files and text", {{CF_HDROP, twoFiles}, {CF_TEXT, "ansi\0"s}}, L"one.xyz", L"C:\\a\\one.xyz"},
        {"ANSI files", {{CF_HDROP, FileList("C:\\b.xyz\0\0"s, false)}}, L"b.xyz", L"C:\\b.xyz"},
        {"descriptor", {{described, Descriptors(1, L"a\\page.xyz\0"sv)}, {CF_HDROP, twoFiles}}, L"page.xyz", nullptr},
        {"brackets", {{described, Descriptors(1, L"[News] today.xyz\0"sv)}}, L"[News] today.xyz", kNothing},

        {"unterminated ANSI", {{CF_TEXT, "12345678"}}, kNothing, L"12345678"},
        {"half a character", {{CF_UNICODETEXT, Wide(L"abc") + "d"}}, kNothing, L"abc"},
        {"unterminated path", {{CF_HDROP, FileList(Wide(L"C:\\cut"))}}, L"cut", L"C:\\cut"},
        {"name fills its field", {{described, Descriptors(2, longest + L"next")}}, longest.c_str(), kNothing},
        {"no descriptor", {{described, Descriptors(0, L"stale\0"sv)}}, kNothing, kNothing},
        {"count alone", {{described, Raw(1u)}, {CF_HDROP, twoFiles}}, L"one.xyz", nullptr},
        {"no file", {{CF_HDROP, FileList(Wide(L"\0\0"sv))}, {CF_TEXT, "ansi"}}, kNothing, kNothing},
        {"offset outside", {{CF_HDROP, FileList(Wide(L"a\0\0"sv), true, 0x7FFFFFF0)}}, kNothing, kNothing},
        {"short header", {{CF_HDROP, Raw(20u)}}, kNothing, kNothing},
        {"text withheld", {{CF_UNICODETEXT, ""}}, kNothing, kNothing},
    };
    for (const auto& [what, blocks, name, uri] : cases) {
        SCOPED_TRACE(what);
        standin::OleDataSource source;
        // The map hands the formats over by number, CF_TEXT (1) before CF_UNICODETEXT (13) before
        // CF_HDROP (15). The wide text and the file list are thus preferred over the plain text
        // although they are offered later.
        for (const auto& [format, bytes] : blocks)
            source.SetData(format, BlockOf(bytes), nullptr);
        standin::OleDataObject drop(source.DataObject());
        NWebDataObjectAnalyzer analyzer(&drop);

        NString found = kNothing;
        EXPECT_EQ(analyzer.GetName(found), name != kNothing);
        EXPECT_EQ(found, name);
        if (!uri)
            continue;
        found = kNothing;
        EXPECT_EQ(analyzer.GetUri(found), uri != kNothing);
        EXPECT_EQ(found, uri);
    }
}

TEST(WebDataObjectAnalyzer, EveryCopyHoldsAReferenceOfItsOwn)
{
    standin::OleDataObject drop(standin::OleDataSource().DataObject());
    {
        NWebDataObjectAnalyzer first(&drop), copy(first), assigned(nullptr);
        NString uri;
        EXPECT_FALSE(assigned.GetUri(uri));
        // The target was made from null and could not answer. After the assignment it holds the
        // third reference, and leaving the block must give back all three.
        assigned = copy;
        EXPECT_EQ(ReferencesTo(&drop), 3);
    }
    EXPECT_EQ(ReferencesTo(&drop), 0);
}

class WebDataSourceFactory : public HostTest {
protected:
    // Makes DeleteTemp callable from the tests.
    struct Factory : NWebDataSourceFactory {
        using NWebDataSourceFactory::DeleteTemp;
    };

    WebDataSourceFactory()
    {
        // The folder for shortcuts is looked up below the temporary path, so the variable and the
        // application name must both be set before a test calls the factory.
        SetEnvironmentVariableW(L"TMP", root.Path().c_str());
        host.sibling.Properties()->Set(L"string.App.ini.AppName", L"Brisvel");
    }
    ~WebDataSourceFactory() override { SetEnvironmentVariableW(L"TMP", m_oTemp.c_str()); }

    const fs::path folder = root / L"BrisvelTemporaryFolder";
    standin::OleDataSource source;
    Factory factory;

private:
    // Member initialisers run before the constructor's body, so this still reads the path from
    // before the change, and the destructor can put it back.
    const fs::path m_oTemp = fs::temp_directory_path();
};

TEST_F(WebDataSourceFactory, OffersTheAddressAsTextsAndAsAShortcutThatADropReadsBack)
{
    source.SetData(CF_BITMAP, BlockOf("earlier"), nullptr);
    factory.SetUri(L"http://a.example/b");
    factory.SetTitle(L"..\\News: today");
    ASSERT_TRUE(factory.CreateDataSource(&source));

    // The backslash and the colon of the title become dashes, so a title that starts with two dots
    // still names a file inside the folder.
    const fs::path shortcut = folder / L"..-News- today.url";
    // The bitmap set beforehand is gone: a successful call replaces what the source held.
    EXPECT_THAT(source.Formats(), ElementsAre(CF_UNICODETEXT, CF_TEXT, CF_HDROP));
    EXPECT_EQ(ContentOf(source.Block(CF_UNICODETEXT)), Wide(L"http://a.example/b\0"sv));
    EXPECT_EQ(ContentOf(source.Block(CF_TEXT)), "http://a.example/b\0"s);
    EXPECT_EQ(ContentOf(source.Block(CF_HDROP)), FileList(Wide(shortcut.wstring() + L"\0\0"s)));

    standin::OleDataObject drop(source.DataObject());
    NString uri;
    EXPECT_TRUE(NWebDataObjectAnalyzer(&drop).GetUri(uri));
    EXPECT_EQ(uri, L"http://a.example/b");

    // Without a title the file is named after the address, in which a colon and two slashes give
    // three dashes.
    factory.SetTitle(nullptr);
    ASSERT_TRUE(factory.CreateDataSource(&source));
    EXPECT_TRUE(fs::exists(folder / L"http---a.example-b.url"));
    factory.DeleteTemp();
    EXPECT_FALSE(fs::exists(folder / L"http---a.example-b.url"));
    // DeleteTemp removes the shortcut made last and leaves the one from the call before.
    EXPECT_TRUE(fs::exists(shortcut));
}

TEST_F(WebDataSourceFactory, LeavesTheSourceAloneWithoutAnAddressOrAShortcut)
{
    source.SetData(CF_BITMAP, BlockOf("earlier"), nullptr);
    EXPECT_FALSE(factory.CreateDataSource(&source));

    // A plain file in the folder's place keeps the folder from being made, so no shortcut can be
    // written.
    WriteBytes(folder, "a file is in the way");
    factory.SetUri(L"http://a.example/");
    EXPECT_FALSE(factory.CreateDataSource(&source));
    EXPECT_THAT(source.Formats(), ElementsAre(CF_BITMAP));
}

TEST_F(WebDataSourceFactory, ClearsOnlyShortcutsAndFilesWithoutAnExtension)
{
    for (const wchar_t* name : {L"a.url", L"B.URL", L"README", L"notes.txt", L"sub/c.url"})
        WriteBytes(folder / name, "x");
    NWebDataSourceFactory::ClearTempShortcutFile();

    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        left.push_back(entry.path().filename());
    // The extension is matched without regard to case, and the sweep neither enters nor removes a
    // subfolder.
    EXPECT_THAT(left, testing::UnorderedElementsAre(L"notes.txt", L"sub", L"c.url"));

    // With just one shortcut left, clearing empties the folder, and then the folder itself must go
    // too.
    fs::remove_all(folder / L"sub");
    fs::rename(folder / L"notes.txt", folder / L"last.url");
    NWebDataSourceFactory::ClearTempShortcutFile();
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
