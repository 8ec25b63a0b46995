/*
 * Checks what happens when the preference files are locked, missing or left half saved, and which
 * message the user gets. The fixture watches for message boxes, records their text and presses the
 * button that the test has chosen beforehand. A test therefore sets the state of the files and the
 * answer first, makes the call, and then compares messages and files.
 */
#include "engine_fixture.h"

#include <norvane/formats/setting.h>

#include "installer/preference_files.h"
#include "os/known_folders.h"
#include "support/desktop.h"

using namespace norvane;
using namespace support;
using testing::ElementsAre;

namespace {

class PreferenceFiles : public ProductTest {
protected:
    const fs::path preferences = product / L"prefs/prefs.ini";
    int answer = IDOK;
    Texts messages;
    // Declared last, so it is destroyed before the answer and the messages that its callback uses.
    DialogWatch user{[this](HWND box) {
        EXPECT_EQ(TextOf(box), L"Brisvel 6");
        messages.push_back(MessageOf(box));
        PressButton(box, answer);
    }};
};

TEST_F(PreferenceFiles, ThatAreLockedAreReportedAndLeftAlone)
{
    const auto lock = Lock(preferences);
    EXPECT_FALSE(product.Install(standin::Extension(L"Skin", L"Empty")));
    EXPECT_THAT(messages,
                ElementsAre(L"There is a possibility that the default setting file is locked.\nBrisvel 6 could "
                            L"not run correctly.\nWait for a few minitues, and Restart Brisvel 6 ,please. \n"
                            L"If the problem occur again, Restart your OS and then, run Brisvel 6 ,please."));
}

TEST_F(PreferenceFiles, ThatAreMissingStayMissingAfterANo)
{
    fs::remove(preferences);
    answer = IDNO;
    EXPECT_FALSE(EnsurePluginsIni());
    EXPECT_THAT(messages, ElementsAre(L"There is no default setting file. Brisvel 6 could not run.\n"
                                      L"Would you like to create default setting file again?"));
    // Neither file may appear, though it was plugins.ini that was asked for.
    EXPECT_TRUE(fs::is_empty(product / L"prefs"));
}

TEST_F(PreferenceFiles, AreMadeAnewThroughAFileOfTheirWritersOwn)
{
    // Every installation of the user shares the temporary folder.
    const fs::path another = *TemporaryFilePath(L"prefs.ini.tmp");
    auto held = Lock(WriteBytes(another, "another's"));
    fs::remove(preferences);
    answer = IDYES;
    EXPECT_TRUE(EnsurePrefsSetting());
    EXPECT_THAT(ReadBytes(preferences), testing::HasSubstr("Style=brisvel"));
    held.reset();
    EXPECT_EQ(ReadBytes(another), "another's");
}

// Both sections have a Style, so a lookup in the section the host selected would yield "other".
// The last check also needs both calls to hand out the same setting.
TEST_F(PreferenceFiles, NameTheStyleWithoutMovingTheSectionThatTheHostIsReading)
{
    WriteBytes(preferences, "[General]\nStyle=plain\n[Host]\nStyle=other");
    EnsurePrefsSetting()->SetSection(L"Host");
    EXPECT_EQ(CurrentStyleFilePath(), StyleFilePath(L"plain"));
    EXPECT_EQ(EnsurePrefsSetting()->GetSection(), L"Host");
}

TEST_F(PreferenceFiles, AreReadFromTheWholeCopyThatASaveCutShortLeft)
{
    // Earlier versions renamed the file to ".old" before the new one took its name.
    fs::remove(preferences);
    WriteBytes(preferences.native() + L".old", "[General]\nStyle=plain\n");
    EXPECT_EQ(CurrentStyleName(), L"plain");
    EXPECT_EQ(CurrentStyleFilePath(), StyleFilePath(L"plain"));
    // Reading the backup must not ask the user anything.
    EXPECT_THAT(messages, ElementsAre());
}

using JapanesePreferenceFiles = PreferenceFiles;

TEST_F(JapanesePreferenceFiles, AreAskedForInJapanese)
{
    fs::remove(preferences);
    answer = IDNO;
    EXPECT_EQ(EnsurePrefsSetting(), nullptr);
    EXPECT_THAT(messages, ElementsAre(L"初期設定ファイルが存在しないため、Brisvel 6 を起動することができません。\n"
                                      L"初期設定ファイルを作成し直しますか？"));
}

} // namespace
