#include <norvane/core/message_box.h>
#include <norvane/core/string_table.h>
#include <norvane/host/services.h>

#include "base/heap.h"
#include "host/host_access.h"
#include "installer/addresses.h"
#include "installer/item_managers.h"
#include "installer/language_text.h"
#include "installer/progress_dialog.h"
#include "installer/question.h"
#include "installer/restart_dialog.h"
#include "installer/staging.h"
#include "os/file.h"
#include "os/version.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr unsigned kButtonWidth = 100;
constexpr unsigned kWideButtonWidth = 160;

/// The texts for a host that shows the restart notice itself.
struct RestartNotice {
    wchar_t message[1024];
    wchar_t buttonText[260];
};

std::optional<RestartNotice> s_oNotice;

void Tell(const wchar_t* text, unsigned type, const wchar_t* caption)
{
    NMessageBox(text, type, nullptr, caption, 0, nullptr);
}

bool TestProgramFolder()
{
    // From Windows Vista on, the file route finds its own way.
    if (IsVistaOrLater())
        return true;
    const std::optional<std::wstring> folder = HostFolderPath(HostFolder::Program);
    if (!folder)
        return false;
    // A probe of its own: another host that downloads at the same time has its own open, and would make this one fail.
    return CanCreateFileIn(*folder);
}

const wchar_t* RefusalText(Refusal refusal)
{
    if (refusal == Refusal::OtherLevel) {
        return PickLanguageText(L"This Extension Can Not Install In This Version.\nUpdate the Client.",
                                L"このバージョンではインストールできないエクステンションです。\n"
                                L"クライアントをアップデートしてください。");
    }
    return PickLanguageText(L"This Extension Can Not Install In This Version.\nWork On Valid Client.",
                            L"このバージョンではインストールできないエクステンションです。\n"
                            L"対応したクライアントでインストールしてください。");
}

void OfferNewerHost(const KaProperties& extension)
{
    const wchar_t* const pattern = PickLanguageText(L"%s Can Not Install In This Version.\nWork On Valid %s.",
                                                    L"%s をインストールするには、最新の %s が必要です。\n"
                                                    L"ダウンロードページを開いて最新版にアップデートしてください。");
    if (!AskQuestion(FormatText(pattern, {extension.productName, kProductCaption}), MB_ICONQUESTION,
                     {kWideButtonWidth, PickLanguageText(L"&Go to Download Page", L"ダウンロードページへ(&D)")},
                     {kButtonWidth, PickLanguageText(L"&Later", L"また今度(&C)")}))
        return;
    if (NIClient* const client = NfxGetClient())
        NfxGuardedRelease(client->OpenAddress(L"auto", NfxLoadString(L"Urls.ini", L"DownloadPage").c_str(), 1));
}

bool ConfirmInstallation(const KaProperties& extension)
{
    NKavalonItemBase* const installed = LoadedManagerOf(extension.kind).Find(extension.productName);
    const bool overwrites = installed && static_cast<int>(installed->GetVersion()) >= extension.version;
    const wchar_t* const pattern =
        overwrites ? PickLanguageText(L"The latest %s is already installed.\nWould you want to overwrite?",
                                      L"すでに最新版の %s がインストールされています。\n上書きインストールしますか？")
                   : PickLanguageText(
                         L"Are You Sure To Install %s?\nThis Extension's Safety Has Been Secured By Norvane Inc.",
                         L"%s をインストールしますか?\nこのエクステンションはNorvaneによって安全が保障されています。");
    return AskQuestion(FormatText(pattern, {extension.productName}), overwrites ? MB_ICONWARNING : MB_ICONQUESTION,
                       {kButtonWidth, PickLanguageText(L"&Install", L"インストール(&I)")},
                       {kButtonWidth, PickLanguageText(L"&Cancel", L"キャンセル(&C)")});
}

const wchar_t* StagingFailureText(FetchedDefinition::Staging failure)
{
    if (failure == FetchedDefinition::Staging::NoDefinition) {
        return PickLanguageText(L"Can Not Get ka File.\n Install Failed.",
                                L"ka ファイルが取得できませんでした。\nインストールに失敗しました。");
    }
    if (failure == FetchedDefinition::Staging::ArchiveTaken) {
        return PickLanguageText(L"Another Extension Waiting To Be Installed Has An Archive Of The Same Name.\n"
                                L"Install This One After The Next Start.",
                                L"同じ名前のアーカイブを持つ別のエクステンションがインストールを待っています。\n"
                                L"次回の起動の後でインストールしてください。");
    }
    if (failure == FetchedDefinition::Staging::TakenForRemoval) {
        return PickLanguageText(L"Can Not Install This Extension Now: A Removal Of The Same Name Is Waiting.\n"
                                L"Install It After The Next Start.",
                                L"同じ名前のアンインストールが待機しているため、今はインストールできません。\n"
                                L"次回の起動の後でインストールしてください。");
    }
    if (failure == FetchedDefinition::Staging::NoRecord) {
        return PickLanguageText(L"Can Not Write UserSettingFolder.txt.\nInstall Extension Failed.",
                                L"UserSettingFolder.txt を書き込めませんでした。\n"
                                L"エクステンションのインストールに失敗しました。");
    }
    return PickLanguageText(L"Can Not Get Kavalon Archive File.\nInstall Extension Failed.",
                            L"Kavalon アーカイブファイルが取得できませんでした\n"
                            L"エクステンションのインストールに失敗しました");
}

bool DownloadTask(void*, NProgressDialog& dialog, const void*, void* fetched)
{
    const auto& definition = *static_cast<FetchedDefinition*>(fetched);
    dialog.SetMessage(PickLanguageText(L" Downloading...", L"ダウンロード中..."));
    dialog.SetProgress(0);
    Sleep(NProgressDialog::kFirstMessageMs);

    if (const auto staging = definition.Stage(); staging != FetchedDefinition::Staging::Done) {
        dialog.Hide();
        Tell(StagingFailureText(staging), MB_ICONWARNING, kProductCaption);
        return false;
    }
    LoadedManagerOf(definition->kind).AddDownloaded(definition.Info());

    dialog.SetProgress(NProgressDialog::kComplete);
    dialog.Finish(PickLanguageText(L"Download Completed", L"ダウンロード完了"));
    Sleep(NProgressDialog::kLastMessageMs);
    return true;
}

bool ViewShowsRestartNotice()
{
    const auto ui = HostService<NIHostUiService>();
    const NComPtr<NIHostFrame> frame(ui ? ui->GetCurrentFrame() : nullptr);
    const NComPtr<IUnknown> view(frame ? frame->GetCurrentView() : nullptr);
    return static_cast<bool>(NfxQueryInterface<NIRestartNoticeHost>(view.Get()));
}

void PrepareRestartNotice(const wchar_t* applicationName)
{
    const NString pattern = NfxLoadString(kInstallerStrings, L"InstallerRestartDialogMessage");
    const std::wstring message = FormatText(View(pattern), {applicationName});
    const NString buttonText = NfxLoadString(kInstallerStrings, L"InstallerRestertDialogButtonText");
    RestartNotice& notice = s_oNotice.emplace();
    CopyCut(message, notice.message, std::size(notice.message));
    CopyCut(View(buttonText), notice.buttonText, std::size(notice.buttonText));
}

void SelectIfSkin(const KaProperties& extension)
{
    if (extension.kind != ProductKind::Skin)
        return;
    if (const auto preferences = HostService<NIPreferenceService>()) {
        preferences->SetSection(L"General");
        preferences->WriteString(L"Skin", extension.productName.c_str());
    }
}

void OfferRestart(const KaProperties& extension, const wchar_t* applicationName)
{
    if (ViewShowsRestartNotice()) {
        PrepareRestartNotice(applicationName);
        SelectIfSkin(extension);
    } else if (NRestartDialog(HostMainWindow(), extension.kind, applicationName).DoModal()) {
        SelectIfSkin(extension);
        if (const HWND mainWindow = HostMainWindow())
            PostMessageW(mainWindow, NWM_RESTART_HOST, 0, 0);
    }
}

bool DownloadFromTrustedSite(const std::wstring& address)
{
    const NString applicationName = NfxLoadString(L"App.ini", L"AppName");
    const auto refuse = [&](const wchar_t* reason, unsigned type) {
        Tell(reason, type, applicationName.c_str());
        return true;
    };

    const std::optional<std::wstring> fileName = GetUrlFileName(address);
    if (!fileName) {
        return refuse(PickLanguageText(L"Invalid URL of Kavalon Archive File.\nTell to Developers.",
                                       L"Kavalon アーカイブファイルの URL が不正です\n開発者に連絡してください。"),
                      MB_ICONERROR);
    }
    // The next start would take it for a removal request.
    if (IsRemovalRequestName(*fileName)) {
        const wchar_t* const pattern =
            PickLanguageText(L"%s Can Not Be Installed: Its Name Marks A Removal.\nTell to Developers.",
                             L"%s は名前がアンインストールの印で始まるため、インストールできません。\n"
                             L"開発者に連絡してください。");
        return refuse(FormatText(pattern, {*fileName}).c_str(), MB_ICONERROR);
    }
    FetchedDefinition definition(address, *fileName);
    if (!definition) {
        return refuse(PickLanguageText(L"Can Not Get Kavalon Defined File.", L"Kavalon 定義ファイルが取得できません。"),
                      MB_ICONERROR);
    }
    const KaProperties& extension = definition.Info().Properties();
    const Refusal refusal = ReasonToRefuse(extension);
    if (refusal == Refusal::OlderHost) {
        OfferNewerHost(extension);
        return true;
    }
    if (refusal != Refusal::None)
        return refuse(RefusalText(refusal), MB_ICONWARNING);
    if (!ConfirmInstallation(extension))
        return true;

    NProgressDialog progress(HostMainWindow());
    progress.SetTask(nullptr, DownloadTask, address.c_str(), &definition);
    if (progress.DoModal() != NProgressDialog::Succeeded)
        return false;
    OfferRestart(extension, applicationName.c_str());
    return true;
}

} // namespace

bool NKavalonManager::Download(const wchar_t* address, EPermissionKind kind)
{
    s_oNotice.reset();
    return NoThrow([&] {
        static const bool writable = TestProgramFolder();
        if (!writable) {
            Tell(NfxLoadString(L"Client.ini", L"KavalonNoAuthorizationPop").c_str(), MB_ICONINFORMATION, nullptr);
            return false;
        }
        return kind != NPK_TRUSTED || DownloadFromTrustedSite(std::wstring(View(address)));
    });
}

bool NKavalonManager::GetRestartInfomation(wchar_t** buttonText, wchar_t** message)
{
    if (!s_oNotice)
        return false;
    HandOut(s_oNotice->buttonText, buttonText);
    HandOut(s_oNotice->message, message);
    return true;
}
