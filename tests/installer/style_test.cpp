#include "engine_fixture.h"

#include "installer/style_settings.h"

#include <numeric>

using namespace norvane;
using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class StyleLists : public ProductTest {
protected:
    void Start(const std::string& keys) { WriteBytes(file, "[S]\r\n" + keys); }

    NKaInfo Plugin(const Texts& entries)
    {
        standin::Extension plugin(L"Plugin", L"Styled");
        plugin.lists[L"AddStyle"] = entries;
        NKaInfo info;
        EXPECT_TRUE(info.Load(plugin.Stage(product / L"data/staging")));
        return info;
    }

    const fs::path file = product / L"prefs/plugins.ini";
};

TEST_F(StyleLists, TakeAValueAtItsPosition)
{
    const struct {
        const wchar_t *entry, *list;
    } cases[] = {
        {L"S/X", L"ABCX"},           {L"S/X/first", L"XABC"},        {L"S/X/last", L"ABCX"},
        {L"S/X/after(A)", L"AXBC"},  {L"S/X/after(B,Z,A)", L"ABXC"}, {L"S/X/before(C,B)", L"AXBC"},
        {L"S/X/before(A]", L"XABC"}, {L"S/X/before(a)", L"ABCX"},    {L"S/X/before(C, A)", L"ABXC"},
        {L"S/X/after()", L"ABCX"},   {L"S/b/first", L"ABC"},
    };
    for (const auto& [entry, list] : cases) {
        Start("S1=A\r\nS2=B\r\nS3=C\r\n");
        EXPECT_TRUE(AddStyleEntry(entry)) << entry;
        const Texts values = product.StyleList(L"S");
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), std::wstring()), list) << entry;
    }
}

TEST_F(StyleLists, AreLeftAloneByAnInvalidEntry)
{
    Start("S1=A\r\n");
    for (const wchar_t* const entry : {L"S", L"S/X/first/more", L"S/X/First", L"S/X/after(", L"S/X/", L"/X",
                                       L"S//first", L"S/ /first", L"S/\"\"/first", L"S]/X", L"S1=/X"}) {
        EXPECT_FALSE(AddStyleEntry(entry)) << entry;
        EXPECT_FALSE(RemoveStyleEntry(entry)) << entry;
    }
    EXPECT_EQ(ReadBytes(file), "[S]\r\nS1=A\r\n");
}

TEST_F(StyleLists, KeepNoKeyPastTheirNewEnd)
{
    Start("S1=x\r\nS2=A\r\nS3=X\r\nS4=B\r\nS6=Stale\r\nSize=9\r\n");
    EXPECT_TRUE(RemoveStyleEntry(L"S/X/first"));
    EXPECT_EQ(ReadBytes(file), "[S]\r\nS1=A\r\nS2=B\r\nSize=9\r\n");
}

TEST_F(StyleLists, AreSwitchedForAWholePlugin)
{
    NKaInfo plugin = Plugin({L"ToolBar/home", L"Panel/One"});
    EXPECT_FALSE(plugin.IsStyleApplied());
    EXPECT_TRUE(Plugin({L"ToolBar/home"}).IsStyleApplied()) << "the style's own file stands in";
    EXPECT_FALSE(Plugin({L"ToolBar"}).IsStyleApplied());
    EXPECT_FALSE(fs::exists(file));

    EXPECT_TRUE(plugin.ApplyStyles(true));
    EXPECT_TRUE(plugin.IsStyleApplied());
    EXPECT_TRUE(Plugin({L"Panel/One"}).IsStyleApplied());
    {
        const auto lock = Lock(file);
        EXPECT_FALSE(plugin.ApplyStyles(false));
    }
    EXPECT_TRUE(plugin.IsStyleApplied());

    EXPECT_TRUE(plugin.ApplyStyles(false));
    EXPECT_FALSE(plugin.IsStyleApplied());
    EXPECT_THAT(product.StyleList(), ElementsAre(L"Back", L"Forward", L"Reload"));
    EXPECT_THAT(ReadBytes(file), Not(HasSubstr("One")));
}

} // namespace
