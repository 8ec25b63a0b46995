#include "engine_fixture.h"

#include "installer/addresses.h"
#include "installer/install_log.h"
#include "installer/kpk_archive.h"
#include "installer/safe_names.h"
#include "site/loopback_site.h"
#include "support/failing_step.h"
#include "text/encoding.h"

using namespace norvane;
using namespace support;
using standin::Extension;
using standin::PackArchive;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::wstring kOrigin = L"" NORVANE_TRUSTED_ORIGIN;

TEST(Addresses, AreJudgedByTheirEndAndTheirOrigin)
{
    std::wstring capitals = kOrigin;
    CharUpperW(capitals.data());
    const std::wstring longerHost = kOrigin.substr(0, kOrigin.find(L'/', 8)) + L".evil.example/";

    const struct {
        std::wstring address;
        EPermissionKind ka, kpk;
    } cases[] = {
        {kOrigin + L"a.ka", NPK_TRUSTED, NPK_INVALID},
        {capitals + L"a.ka", NPK_TRUSTED, NPK_INVALID},
        {kOrigin + L"a.KA", NPK_INVALID, NPK_INVALID},
        {kOrigin + L"a.kpk", NPK_INVALID, NPK_TRUSTED},
        {kOrigin + L"a.kpk.gz", NPK_INVALID, NPK_TRUSTED},
        {kOrigin + L"a.gz", NPK_INVALID, NPK_INVALID},
        {L"http://other.example/?" + kOrigin + L"a.ka", NPK_OTHER_SITE, NPK_INVALID},
        {longerHost + L"a.kpk", NPK_INVALID, NPK_OTHER_SITE},
        {L"a.ka", NPK_OTHER_SITE, NPK_INVALID},
        {L".ka", NPK_INVALID, NPK_INVALID},
        {L"abcd.kpk", NPK_INVALID, NPK_OTHER_SITE},
        {L"abc.kpk", NPK_INVALID, NPK_INVALID},
    };
    for (const auto& [address, ka, kpk] : cases) {
        EXPECT_EQ(ClassifyKaUri(address), ka) << address;
        EXPECT_EQ(ClassifyKpkUri(address), kpk) << address;
    }
}

TEST(Addresses, YieldOnlyFileNamesThatStayInTheirFolder)
{
    for (const std::wstring name : {L"a.ka", L"a b.kpk.gz", L"console.ka", L"COM10.ka", L".ka", L"a..b", L"拡張.ka"})
        EXPECT_EQ(GetUrlFileName(L"http://host/folder/" + name), name);

    const std::wstring refused[] = {L"",
                                    L".",
                                    L"..",
                                    L"..\\a.ka",
                                    L"C:a.ka",
                                    L"a.ka:stream",
                                    L"nul.ka",
                                    L"Con",
                                    L"aux .a.ka",
                                    L"lpt1.ka",
                                    L"com².ka",
                                    L"CONOUT$",
                                    L"a.ka.",
                                    L"a.ka ",
                                    L"*.ka",
                                    L"a\t.ka",
                                    std::wstring(256, L'a')};
    for (const std::wstring& name : refused)
        EXPECT_EQ(GetUrlFileName(L"http://host/" + name), std::nullopt) << name;
    EXPECT_EQ(GetUrlFileName(L"a.ka"), std::nullopt);
}

TEST(Addresses, GetAQueryOfTheTimeWithoutTheHour)
{
    const SYSTEMTIME time = {2024, 1, 0, 3, 9, 5, 7, 42};
    EXPECT_EQ(WithCacheDefeatingQuery(L"http://h/a.ka", time), L"http://h/a.ka?v=202401030507042");
}

class Definition : public ProductTest {
protected:
    NKaInfo Loaded(const std::string& properties)
    {
        NKaInfo info;
        const std::string name = std::to_string(++m_nFiles) + ".ka";
        EXPECT_TRUE(info.Load(WriteBytes(product / name, "[Property]\n" + properties)));
        return info;
    }

private:
    int m_nFiles = 0;
};

TEST_F(Definition, HoldsWhatItsFileSays)
{
    NKaInfo info = Loaded("ProductKind=sKIN\nProductName=Dusk\nVersion=12b\nKaUri=k\nKpkUri=p\nKpkSize=3\nAuthor=a\n"
                          "AuthorUri=u\nKaVersion=4\nIconFileName=i\nSpec=100\nApplication=b\nBrisvelVersion=5\n"
                          "PreviewFileName=v\nToolBarButtonWidth=24\nToolBarButtonHeight=22\nDescription=" +
                          std::string(11000, 'd'));
    const KaProperties& p = info.Properties();
    EXPECT_EQ(p.kind, ProductKind::Skin);
    EXPECT_THAT((Texts{p.productName, p.kaUri, p.kpkUri, p.author, p.authorUri, p.iconFileName, p.application,
                       p.previewFileName}),
                ElementsAre(L"Dusk", L"k", L"p", L"a", L"u", L"i", L"b", L"v"));
    EXPECT_THAT((std::vector{p.version, p.kpkSize, p.kaVersion, p.spec, p.leastHostBuild, p.toolBarButtonWidth,
                             p.toolBarButtonHeight}),
                ElementsAre(12, 3, 4, 100, 5, 24, 22));
    EXPECT_EQ(p.description.size(), 10239u);

    EXPECT_FALSE(info.Load(product / L"missing.ka"));
    EXPECT_FALSE(NKaInfo().Load(product / L"bin"));
    EXPECT_TRUE(info.Load(WriteBytes(product / L"other.ka", "[Property]\nProductName=Other")));
    EXPECT_EQ(p.productName, L"Dusk");
}

TEST_F(Definition, ReadsOnlyTheKeysOfItsKind)
{
    const struct {
        std::string kind;
        bool offSetting, preInstall;
        int width, styles;
    } cases[] = {
        {"Plugin", true, true, 0, 1},    {"Skin", false, true, 24, 0}, {"Style", false, true, 0, 0},
        {"Plugins", false, false, 0, 0}, {"", false, false, 0, 0},
    };
    for (const auto& [kind, offSetting, preInstall, width, styles] : cases) {
        const NKaInfo info = Loaded("ProductKind=" + kind +
                                    "\nOffSettingEnabled=true\nPreInstall=TRUE\nToolBarButtonWidth=24\n"
                                    "[AddStyle]\n00000=S/a\n00002=S/after the gap");
        const KaProperties& p = info.Properties();
        EXPECT_EQ(std::tuple(p.offSettingEnabled, p.preInstall, p.toolBarButtonWidth, info.GetAddStyleCount()),
                  std::tuple(offSetting, preInstall, width, styles))
            << kind;
        EXPECT_STREQ(info.GetAddStyle(0), styles ? L"S/a" : nullptr);
        EXPECT_STREQ(info.GetAddStyle(-1), nullptr);
    }
    EXPECT_FALSE(Loaded("ProductKind=Plugin\nOffSettingEnabled=1").Properties().offSettingEnabled);
}

TEST_F(Definition, OfAKnownPluginCanBeSwitchedOnlyAtLevel101)
{
    const struct {
        const wchar_t *module, *name;
    } known[] = {
#include "known_plugins.inc"
    };
    const std::string plugin =
        "ProductKind=Plugin\nOffSettingEnabled=True\nProductName=" + Encode(known[0].name, CP_ACP);
    EXPECT_FALSE(Loaded(plugin + "\nSpec=100").Properties().offSettingEnabled);
    EXPECT_TRUE(Loaded(plugin + "\nSpec=101").Properties().offSettingEnabled);
}

TEST_F(Definition, OfAPluginPointsToTheUnicodeArchive)
{
    EXPECT_EQ(Loaded("ProductKind=Plugin\nKpkUri=http://h/p/x.kpk").GetKpkDownloadUri(), L"http://h/p/unicode/x.kpk");
    EXPECT_EQ(Loaded("ProductKind=Plugin\nKpkUri=x.kpk").GetKpkDownloadUri(), L"x.kpk/unicode/");
    EXPECT_EQ(Loaded("ProductKind=Skin\nKpkUri=http://h/p/x.kpk").GetKpkDownloadUri(), L"http://h/p/x.kpk");
}

class Download : public ProductTest {
protected:
    standin::LoopbackSite site;
};

TEST_F(Download, OfADefinitionPassesCachesAndLoadsIt)
{
    site.Serve("http://site.example/a.ka", Extension(L"Style", L"拡張").Definition());
    NKaInfo info;
    ASSERT_TRUE(info.DownloadKaFile(L"http://site.example/a.ka", product / L"a.ka"));
    EXPECT_EQ(info.Properties().productName, L"拡張");
    EXPECT_THAT(site.Requests().at(0).address, testing::MatchesRegex("http://site.example/a.ka\\?v=\\d+"));
}

TEST_F(Download, OfADefinitionLogsWhyItFailed)
{
    site.Serve("http://site.example/a.ka", "[Property]");
    site.ServeCutShort("http://site.example/cut.ka", std::string(100, ';'), 50);
    const std::wstring file = product / L"a.ka";
    const std::wstring nowhere = product / L"missing/a.ka";

    const struct {
        std::wstring address, file, line;
        int failingStep = MAXLONG;
    } cases[] = {
        {L"http://site.example/%s.txt", file, L"Kpk Url Not Valid: http://site.example/%s.txt"},
        {L"http://site.example/missing.ka", file, L"Connection Error: http://site.example/missing.ka"},
        {L"http://site.example/cut.ka", file, L"Connection Error: http://site.example/cut.ka"},
        {L"http://site.example/a.ka", nowhere, L"Open File Error: " + nowhere},
        {L"http://site.example/a.ka", file, L"Write File Error: " + file, 1},
    };
    for (const auto& [address, localFile, line, failingStep] : cases) {
        {
            InstallLog log;
            const FailingStep failing(failingStep);
            EXPECT_FALSE(NKaInfo(&log).DownloadKaFile(address, localFile));
        }
        EXPECT_THAT(product.TakeLog(), ElementsAre(line));
        EXPECT_FALSE(fs::exists(localFile));
    }
}

TEST_F(Download, OfAnArchiveLeavesItExpandedOrLeavesNothing)
{
    const std::string archive = PackArchive({std::string(5000, 'a'), "b"});
    const std::string packed = standin::Gzip(archive);
    const struct {
        std::string name, body;
        const wchar_t* left;
    } cases[] = {
        {"a.kpk", archive, L"a.kpk"},
        {"b.kpk.gz", packed, L"b.kpk"},
        {"cut.kpk.gz", packed.substr(0, packed.size() / 2), nullptr},
        {"wrong.zip", archive, nullptr},
    };
    for (const auto& [name, body, left] : cases) {
        const TempFolder target;
        site.Serve("http://site.example/" + name, body);
        EXPECT_EQ(DownloadKpkFile(L"http://site.example/" + Decode(name, CP_ACP), target / name), left != nullptr)
            << name;
        if (left)
            EXPECT_THAT(Snapshot(target.Path()), ElementsAre(testing::Pair(left, archive)));
        else
            EXPECT_THAT(Snapshot(target.Path()), IsEmpty());
    }
    EXPECT_FALSE(DownloadKpkFile(L"http://site.example/missing.kpk", product / L"missing.kpk"));
}

using Archive = ProductTest;

TEST_F(Archive, IsSplitIntoNumberedFiles)
{
    std::string large(700'001, '\0');
    for (size_t index = 0; index < large.size(); ++index)
        large[index] = static_cast<char>(index % 251);
    const std::vector<std::string> entries = {"CheckSum=0\n", "", large, "\r\n\x1A"};
    // Entries that an earlier archive left, each longer than the new one.
    for (unsigned index = 1; index < entries.size(); index += 2)
        WriteBytes(*TemporaryEntryPath(index), large + "left over");

    unsigned count = 9;
    ASSERT_TRUE(ExpandKpkArchive(WriteBytes(product / L"a.kpk", PackArchive(entries)), count));
    ASSERT_EQ(count, entries.size());
    for (unsigned index = 0; index < count; ++index)
        EXPECT_TRUE(ReadBytes(product / ("temp/Brisvel_Kpk_Temp_0000000" + std::to_string(index))) == entries[index]);
}

TEST_F(Archive, IsAcceptedOnlyWholeAndWithItsChecksum)
{
    const std::string two = "200\n" + std::string(200, 'a') + "\n100 bytes\r\n" + std::string(100, 'b') + "#";
    const struct {
        std::string bytes;
        bool valid;
        unsigned count;
    } cases[] = {
        {two + "CheckSum=44", true, 2},
        {two + "CheckSum=300\n", true, 2},
        {two + "CheckSum=-212", true, 2},
        {"CheckSum=0", true, 0},
        {two + "CheckSum=45", false, 2},
        {two, false, 2},
        {"", false, 0},
        {"5\nabc", false, 0},
        {"3\nabc", false, 0},
        {"-1\n\nCheckSum=255", false, 0},
        {"4294967297\na\nCheckSum=1", false, 0},
        {"99999999999999999999999\n\nCheckSum=0", false, 0},
        {"<html>\n\nCheckSum=0", false, 0},
    };
    for (const auto& [bytes, valid, expectedCount] : cases) {
        SCOPED_TRACE(bytes);
        unsigned count = 0;
        EXPECT_EQ(ExpandKpkArchive(WriteBytes(product / L"a.kpk", bytes), count), valid);
        EXPECT_EQ(count, expectedCount);
        EXPECT_EQ(Snapshot(product / L"temp").size(), expectedCount);
        for (unsigned index = 0; index < count; ++index)
            fs::remove(*TemporaryEntryPath(index));
    }
}

} // namespace
