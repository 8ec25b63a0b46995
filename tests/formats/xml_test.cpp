/*
 * Checks how NXmlDocument parses, searches, generates and stores markup, including markup that a
 * strict parser would refuse. Outline turns a tree into one line of text, so a test can compare
 * whole trees before and after a round trip. The Xml fixture keeps one document and a pointer to
 * its root, which the tests use again after each Parse. Storing is checked by what it leaves in
 * the folder as well as by the bytes of the file.
 */
#include <norvane/base/holders.h>
#include <norvane/formats/xml_document.h>

#include "repeat.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/leftovers.h"

#include <gmock/gmock.h>

using namespace support;

namespace {

/// name(attributes)'value'[children]
std::wstring Outline(const NXmlElement& element)
{
    std::wstring text = element.m_strName.c_str();
    if (!element.m_strAttributes.IsEmpty())
        text += L"(" + std::wstring(element.m_strAttributes.c_str()) + L")";
    if (!element.m_strValue.IsEmpty())
        text += L"'" + std::wstring(element.m_strValue.c_str()) + L"'";
    for (const NXmlElement* child : element.m_vecChildren)
        text += L"[" + Outline(*child) + L"]";
    // The count is kept apart from the vector, so the two are compared at each element visited.
    EXPECT_EQ(element.m_nChildCount, element.m_vecChildren.size());
    return text;
}

class OpenDocument : public NXmlDocument {
public:
    using NXmlDocument::ReadUncachedFile;
    using NXmlDocument::ValidateTag;
};

class Xml : public HostTest {
protected:
    OpenDocument document;
    // Taken once: Parse refills the root element in place, so this pointer stays valid for as long
    // as the document.
    NXmlElement* const top = document.GetRootElement();
    const fs::path file = root / L"メニュー.xml";
};

TEST_F(Xml, AbsorbsAnyMarkup)
{
    // A closing tag ends the innermost open element whatever its name: </x> ends b. Later text
    // replaces earlier text, so first gives way to last, but a comment does not split a text: te
    // and xt join. A comment that lacks its closing dashes ends at the next >, which is why b and
    // c survive after <!-- x >. Entities are decoded once, so &amp;gt; becomes &gt;, and &quot;
    // stays as it is.
    const struct {
        const wchar_t *text, *outline;
    } cases[] = {
        {L"<a  x=\"&lt;1\" > t&amp;u&amp;gt;&quot;&gt; </a>", L"a(x=\"<1\")'t&u&gt;&quot;>'"},
        {L"<?xml version=\"1.0\"?>\r\n<r>\r\n <b/>\r\n</r>\r\n", L"r[b]"},
        {L"<?xml?>\r\n  <!DOCTYPE r> <r><b/></r>", L"r[b]"},
        {L"<a><b>1</x><c k=\"v\" />2</y></z></z>dropped", L"a[b'1'][c(k=\"v\")]"},
        {L"<a>first<b/>last</a>", L"a'last'[b]"},
        {L"<a\n><b\n/><c\n d/></a>", L"a[b\n][c(d)]"},
        {L"<a/><b/>", L"a[b]"},
        {L"<a>\r\n <!-- c -->\r\n <b/>\r\n</a>", L"a[b]"},
        {L"<a><!-- x > y <old/> --><b/><!-->--></a>", L"a[b]"},
        {L"<a>te<!-- c -->xt<!-- c --></a>", L"a'text'"},
        {L"<a><b/><!-- <c/>", L"a[b]"},
        {L"<a><!-- x ><b/><c/></a>", L"a[b][c]"},
        {L"<a><!--><b/></a>", L"a[b]"},
        {L"<a>te<!-- x >xt</a>", L"a'text'"},
        {L"<a><b x=\"cut", L"a"},
        {L"<a>x>y</a>", L"a['xy']"},
        {L"\xFEFF<a/>", L"a'\xFEFF'"},
        {L"</>", L""},
        {nullptr, L""},
    };
    for (const auto& [text, outline] : cases) {
        EXPECT_EQ(document.Parse(text), 1);
        EXPECT_EQ(Outline(*top), outline);
    }

    document.Parse(L"<a>&lt;inner/&gt;</a>");
    // The text parsed here belongs to the tree that the call replaces, so Parse must not drop it
    // before it has been read.
    document.Parse(top->m_strValue.c_str());
    EXPECT_EQ(Outline(*top), L"inner");
}

TEST_F(Xml, FindsAttributesOnlyInTheStrictForm)
{
    // The form is name="value" with double quotes and no blank at the equals sign. Names match in
    // either case, and the first of two equal names wins. An attribute in another form reads as
    // empty, like an absent one.
    const struct {
        const wchar_t *text, *value;
    } cases[] = {
        {L"<a w=\"0\"\r\n x=\"1 = 2\" x=\"3\"/>", L"1 = 2"},
        {L"<a w=\"\"x=\"4\"/>", L"4"},
        {L"<a x='1'/>", L""},
        {L"<a x= \"1\"/>", L""},
        {L"<a x=\"open/>", L""},
    };
    for (const auto& [text, value] : cases) {
        document.Parse(text);
        EXPECT_EQ(top->GetValue(L"X"), value);
    }
}

TEST_F(Xml, WalksEachElementWithItsOwnCursor)
{
    document.Parse(L"<m><Item><x/></Item><other/><ITEM/></m>");
    const std::vector<NXmlElement*> children = top->m_vecChildren;

    EXPECT_EQ(document.FindElement(top, L"item"), children[0]);
    EXPECT_EQ(document.GetFirstChildElement(children[0])->m_pParent, children[0]);
    // The argument is the parent whose cursor moves, not the sibling itself. The first item has a
    // single child, so its cursor is at the end, while the cursor of top still stands on the item
    // found.
    EXPECT_EQ(document.GetNextSiblingElement(children[0]), nullptr);
    EXPECT_EQ(document.FindNextElement(top), children[2]);
    EXPECT_EQ(document.FindNextElement(top), nullptr);
    EXPECT_EQ(document.GetFirstChildElement(top), children[0]);
    EXPECT_EQ(document.GetNextSiblingElement(top), children[1]);
    EXPECT_EQ(document.FindElement(nullptr, L"item"), nullptr);
}

TEST_F(Xml, StoresIndentedEscapedTextThatLoadsAsItWas)
{
    EXPECT_EQ(document.Generate(), L"<?xml version=\"1.0\"?>\r\n<>\r\n</>\r\n");

    top->m_strName = L"menu";
    NXmlElement* const item = document.AddElement(top, L" item\n", nullptr, L"name=\"<開く&>\"");
    document.AddElement(item, L"text", L"a&lt;b", nullptr);
    // AddElement leaves the parent unset; walking to an element with GetFirstChildElement sets it.
    EXPECT_EQ(item->m_pParent, nullptr);

    ASSERT_EQ(document.Store(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file), "<?xml version=\"1.0\"?>\r\n<menu>\r\n <item name=\"&lt;開く&amp;&gt;\">\r\n"
                               "  <text>a&amp;lt;b</text>\r\n </item>\r\n</menu>\r\n");

    NXmlDocument loaded;
    ASSERT_EQ(loaded.Load(file.c_str()), 1);
    EXPECT_EQ(Outline(*loaded.GetRootElement()), Outline(*top));
    NString text;
    EXPECT_EQ(document.ReadUncachedFile(file.c_str(), text), 1);
    EXPECT_EQ(text, document.Generate().c_str());
}

TEST_F(Xml, WritesWhatCarelessMarkupGaveWithoutDisturbingTheElementsAfterIt)
{
    for (const std::wstring odd :
         {L"<\t!--a b/>", L"<\t?a b/>", L"<\t/a b/>", L"< a/>", L"<a b/ ></a>", L"<a/ ></a>"}) {
        document.Parse((L"<r><m>" + odd + L"<next/></m></r>").c_str());
        // Taken before the next Parse, which replaces the tree. If an odd tag were written back
        // badly, next would change its place or vanish.
        const std::wstring outline = Outline(*top);
        document.Parse(document.Generate().c_str());
        EXPECT_EQ(Outline(*top), outline);
    }
}

TEST_F(Xml, KeepsTheDocumentAndTheFileAfterAFailure)
{
    document.Parse(L"<kept/>");
    EXPECT_EQ(document.Load(file.c_str()), 0);
    EXPECT_EQ(document.Load(WriteBytes(file, "").c_str()), 0);
    EXPECT_EQ(Outline(*top), L"kept");

    // Sharing for reading keeps Store from replacing the file but still lets ReadBytes look at it.
    const auto held = Lock(WriteBytes(file, "<old/>"), FILE_SHARE_READ);
    EXPECT_EQ(document.Store(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(file), "<old/>");
}

TEST_F(Xml, StoresOverNeitherABackupNorAReadOnlyFile)
{
    const fs::path backup = WriteBytes(root / L"メニュー.xml.old", "<mine/>");
    // A name made of the file's, the thread's number and .tmp is one that a store might pick for
    // its temporary file.
    const fs::path neighbour =
        WriteBytes(root / (L"メニュー.xml." + std::to_wstring(GetCurrentThreadId()) + L".tmp"), "<mine/>");
    document.Parse(L"<new/>");
    EXPECT_EQ(document.Store(WriteBytes(file, "<old/>").c_str()), 1);
    EXPECT_EQ(ReadBytes(backup), "<mine/>");
    EXPECT_EQ(ReadBytes(neighbour), "<mine/>");

    SetFileAttributesW(WriteBytes(file, "<old/>").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(document.Store(file.c_str()), 0);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(file), "<old/>");
}

TEST_F(Xml, StoresUnderAnyNameThatAPlainWriteTakesAndRemovesWhatEndedStoresLeft)
{
    document.Parse(L"<new/>");
    std::vector<fs::path> expected = PlaceLeftoversBeside(file);
    // NTFS takes names of up to 255 characters. At 255 no suffix fits; at 248 .old would still fit
    // with 252, but one of more than seven characters would not.
    for (const size_t length : {248u, 255u}) {
        const fs::path longFile = root / (std::wstring(length - 4, L'x') + L".xml");
        ASSERT_NO_THROW(WriteBytes(longFile, "<old/>")) << length;
        EXPECT_EQ(document.Store(longFile.c_str()), 1) << length;
        expected.push_back(longFile);
    }
    EXPECT_EQ(document.Store(file.c_str()), 1);
    expected.push_back(file);
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(root.Path()), {}),
                testing::UnorderedElementsAreArray(expected));
    // The last two entries are file and the name of 255 characters, which must hold the same
    // document.
    EXPECT_EQ(ReadBytes(expected.back()), ReadBytes(expected[expected.size() - 2]));
}

TEST_F(Xml, NeverPassesHalfADocumentOffAsWhole)
{
    // Each round lets one more allocation succeed. A parse that runs out must leave an empty tree,
    // and the loop ends at the first count that is enough.
    for (int allowed = 0;; ++allowed) {
        HeapWatch heap;
        heap.RunOutAfter(allowed);
        if (document.Parse(L"<a x><b>1</b><c y/></a>"))
            break;
        EXPECT_EQ(Outline(*top), L"");
    }
    EXPECT_EQ(Outline(*top), L"a(x)[b'1'][c(y)]");
}

TEST_F(Xml, ParsesWritesAndDestroysDeepNesting)
{
    constexpr int kDepth = 40'000;
    ASSERT_EQ(document.Parse(Repeat(L"<a>", kDepth).c_str()), 1);

    int depth = 0;
    // Walks down in a loop, because Outline calls itself for each level and could exhaust the
    // stack at this depth.
    for (NXmlElement* element = top; element; element = document.GetFirstChildElement(element))
        ++depth;
    EXPECT_EQ(depth, kDepth);
    // The size of the literal includes its terminator, so each level must give more than 8
    // characters, 320,000 in total.
    EXPECT_GT(document.Generate().GetLength(), kDepth * std::size("<a></a>"));
}

TEST_F(Xml, OffersItsTextTools)
{
    NAllocString out;
    NXmlDocument::Trim(L" \r\n\t", out.ReleaseAndGetAddress());
    EXPECT_FALSE(out);
    NXmlDocument::Trim(L" x y\n", out.ReleaseAndGetAddress());
    EXPECT_STREQ(out.c_str(), L"x y");

    // Start is an index into aabab. From 2 the match at 3 is replaced and the text before it kept,
    // giving aabX. Without a match the result is what follows start: just b from 4, nothing from
    // 9. A negative start counts as 0, and an empty search finds nothing.
    const struct {
        const wchar_t* search;
        int start;
        bool found;
        const wchar_t* result;
    } replacements[] = {
        {L"ab", 0, true, L"aXab"}, {L"ab", 2, true, L"aabX"}, {L"ab", 4, false, L"b"},
        {L"", 0, false, L"aabab"}, {L"ab", 9, false, L""},    {L"aa", -1, true, L"Xbab"},
    };
    for (const auto& [search, start, found, result] : replacements) {
        EXPECT_EQ(NXmlDocument::Replace(L"aabab", out.ReleaseAndGetAddress(), search, L"X", start), found);
        EXPECT_STREQ(out.c_str(), result);
    }

    // The kinds are 0 for an opening tag, 1 for a closing one, 2 for an empty element and -1 for
    // what is none of these.
    struct {
        NString tag;
        int kind;
        const wchar_t* inner;
    } tags[] = {{L"<a b>", 0, L"a b"}, {L"</a>", 1, L"a"}, {L"<a/>", 2, L"a"}, {L"<?x?>", -1, L""}, {L"", -1, L""}};
    for (auto& [tag, kind, inner] : tags) {
        NString collected;
        EXPECT_EQ(document.ValidateTag(tag, collected), kind);
        EXPECT_EQ(collected, inner);
    }
}

} // namespace
