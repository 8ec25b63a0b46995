/*
 * Checks how the library finds and starts the module Duza.ro, queries its services and expands the
 * product texts. Loader tests break or move the module inside an Installation and read the
 * resulting message boxes through BoxesOfALookup. The SiblingModule tests use the sibling of a
 * running host and watch its open references. The last two tests show that product texts are
 * fetched once and then stay, whether they came from the services or from the built-in values.
 */
#include "host/product_texts.h"
#include "host/sibling_module.h"

#include "support/desktop.h"
#include "support/host_test.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <thread>

using namespace norvane;
using namespace support;
using testing::ElementsAre;

namespace {

using SiblingModule = HostTest;

/// The caption and text of every box that a failing lookup shows.
std::vector<std::wstring> BoxesOfALookup()
{
    std::vector<std::wstring> boxes;
    // Has to be watching before the lookup, which does not return until its boxes are closed. Each
    // box is read first and then dismissed with OK.
    const DialogWatch watch([&](HWND box) {
        boxes.push_back(TextOf(box) + L": " + MessageOf(box));
        PressButton(box, IDOK);
    });
    // Starts as a non-null pointer, so the test notices if a failed lookup does not clear it.
    void* service = &boxes;
    EXPECT_EQ(NfxQueryNamedService(&service, "PropertyService"), E_FAIL);
    EXPECT_EQ(service, nullptr);
    return boxes;
}

TEST(SiblingLoader, IgnoresAModuleInTheCurrentFolderAndTriesAgainEachTime)
{
    const Installation installation;
    // Moves the module from the program's folder to the root, which the test then makes the
    // current folder.
    fs::rename(installation.Bin() / L"Duza.ro", installation.Root() / L"Duza.ro");

    EXPECT_TRUE(installation.Run([] {
        fs::current_path(InstallationRoot());
        // The second attempt shows the same two boxes, so a failure is not remembered. Error 126
        // is the system's "module not found".
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THAT(BoxesOfALookup(), ElementsAre(L"WARNING: 'Duza.ro' is not exists in the same folder!",
                                                      L"ERROR: Failed LoadLibrary 'Duza.ro'! (ErrorCode=126)"));
        }
        // Back in its place the module loads, in the same process that failed twice before.
        fs::rename(L"Duza.ro", L"bin\\Duza.ro");
        EXPECT_TRUE(PropertyService());
    }));
}

TEST(SiblingLoader, SaysHowTheModuleIsBroken)
{
    EXPECT_TRUE(Installation().Run([] {
        _putenv("DUZA_FAULT=function");
        EXPECT_THAT(BoxesOfALookup(), ElementsAre(L"ERROR: 'Duza.ro' is broken! Error in GetFunction()!"));
        _putenv("DUZA_FAULT=core");
        EXPECT_THAT(BoxesOfALookup(), ElementsAre(L"ERROR: 'Duza.ro' isn't return ServiceCore..."));

        const fs::path bin = InstallationRoot() / L"bin";
        // The library itself is a loadable module without the expected export. Overwriting works
        // only if the failed attempts above did not leave Duza.ro loaded.
        ASSERT_TRUE(CopyFileW((bin / L"NorvaneLib.fx").c_str(), (bin / L"Duza.ro").c_str(), FALSE));
        EXPECT_THAT(BoxesOfALookup(), ElementsAre(L"ERROR: 'Duza.ro' is broken! There hasn't GetFunction()!"));
    }));
}

// Four threads ask at the same moment, and the core must still be started exactly once.
TEST(SiblingLoader, StartsTheCoreOnceWhateverTheThreads)
{
    EXPECT_TRUE(Installation().Run([] {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([] { EXPECT_TRUE(DirectoryService()); });
        // Destroying the threads joins them, so the count is read after the last one has finished.
        threads.clear();
        EXPECT_EQ(standin::LoadSibling().TimesStarted(), 1);
    }));
}

TEST_F(SiblingModule, FindsEachServiceAndKeepsNoReference)
{
    const int references = host.sibling.OpenReferences();
    // These service objects are temporaries, and their references have to be gone when the
    // statement ends.
    EXPECT_TRUE(PropertyService() && DirectoryService() && TranslatorService() && WidgetService() && PluginService());
    EXPECT_EQ(ReadProperty(PropertyService().Get(), L"app.product.name"), L"Brisvel");
    EXPECT_EQ(ReadProperty(PropertyService().Get(), L"no.such.key"), std::nullopt);
    EXPECT_EQ(host.sibling.OpenReferences(), references);

    void* service = nullptr;
    // A name with a host part after "@" is not cut down to the known name; it finds nothing.
    EXPECT_EQ(NfxQueryNamedService(&service, "PropertyService@elsewhere.example"), E_NOINTERFACE);
    host.sibling.Withhold(NIWidgetService::kName);
    // The service was found a moment ago, so it is looked up anew and not served from memory.
    EXPECT_FALSE(WidgetService());
}

// A missing entry gives E_FAIL and a missing service E_NOINTERFACE, both with an empty text.
// Constructed from a null pointer alone, the path is empty with S_OK.
TEST_F(SiblingModule, AResolvedPathCarriesTheResultOfItsLookup)
{
    host.sibling.SetPath(L"client.prefs", L"C:\\prefs");
    const auto directories = DirectoryService();
    const struct {
        NResolvedPath path;
        const wchar_t* text;
        HRESULT result;
    } cases[] = {
        {{directories.Get(), L"client.prefs"}, L"C:\\prefs", S_OK},
        {{directories.Get(), L"no.such.key"}, L"", E_FAIL},
        {{nullptr, L"client.prefs"}, L"", E_NOINTERFACE},
        {NResolvedPath(nullptr), L"", S_OK},
    };
    for (const auto& [path, text, result] : cases) {
        EXPECT_EQ(path.Text(), text);
        EXPECT_EQ(path.Result(), result);
    }
}

TEST(ProductTexts, ComeFromTheServicesOnce)
{
    EXPECT_TRUE(Installation().Run([] {
        standin::Sibling& sibling = standin::LoadSibling();
        sibling.Properties()->Set(L"app.product.name", L"Name");
        sibling.Properties()->Set(L"app.locale.displayname", L"Shown");
        // A property that the running service lacks becomes an empty text, here "[]", not the
        // built-in version.
        sibling.Properties()->Remove(L"app.product.version");
        sibling.SetRendering(L"{app}", L"Rendered");

        // Placeholders are replaced wherever they occur, also twice in a row, but only in lower
        // case: {APP} stays.
        EXPECT_EQ(ExpandAppPlaceholders(L"{app}{app} {appdisp} {company} [{version}] {APP}"),
                  L"NameName Shown Norvane Inc. [] {APP}");
        EXPECT_STREQ(TranslateAppToken(), L"Rendered");
        // Comes too late, since the first expansion has fixed the name.
        sibling.Properties()->Set(L"app.product.name", L"Changed");
        EXPECT_EQ(ExpandAppPlaceholders(L"{app}"), L"Name");
    }));
}

// If the services are missing at the first use, the built-in texts stay even when the services
// return. The second pass of the loop runs after Reset and must give the same answers.
TEST(ProductTexts, FallBackForGoodWithoutTheServices)
{
    EXPECT_TRUE(Installation().Run([] {
        standin::Sibling& sibling = standin::LoadSibling();
        sibling.Withhold(NIPropertyService::kName);
        sibling.Withhold(NITranslatorService::kName);
        for (int call = 0; call < 2; ++call) {
            EXPECT_EQ(ExpandAppPlaceholders(L"{app} {appdisp} {company} {version}"),
                      L"Brisvel Brisvel Norvane Inc. 3.0.0");
            EXPECT_STREQ(TranslateAppToken(), L"{app}");
            sibling.Reset();
            sibling.SetRendering(L"{app}", L"Too late");
        }
    }));
}

} // namespace
