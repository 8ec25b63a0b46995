#include <norvane/os/association.h>

#include <norvane/core/string_table.h>
#include <norvane/os/app_association.h>
#include <norvane/os/helper_session.h>
#include <norvane/os/misc.h>

#include "base/module.h"
#include "base/no_throw.h"
#include "os/language.h"
#include "os/registry_key.h"
#include "os/version.h"
#include "text/text_tools.h"

#include <shlobj.h>

#include <algorithm>

using namespace norvane;

namespace {

constexpr wchar_t kCompany[] = L"Norvane Inc.";
constexpr wchar_t kProduct[] = L"Brisvel";
constexpr wchar_t kExecutable[] = L"Brisvel.exe";
/// Also the name of our verb.
constexpr wchar_t kApplication[] = L"Brisvel2";

constexpr wchar_t kStartMenuKey[] = L"Software\\Clients\\StartmenuInternet";
constexpr wchar_t kUserClassesKey[] = L"Software\\Classes";

constexpr const wchar_t* kProgIds[] = {L"htmlfile", L"mhtmlfile", L"InternetShortcut", L"ftp", L"http", L"https"};

struct Association {
    const wchar_t* name;
    ASSOCIATIONTYPE type;
    const wchar_t* progId;

    /// Internet shortcuts keep the machine's own key, which names their shell extensions.
    bool HasUserKey() const { return View(name) != L".url"; }
};

constexpr Association kAssociations[] = {
    {L".htm", AT_FILEEXTENSION, L"htmlfile"},
    {L".html", AT_FILEEXTENSION, L"htmlfile"},
    {L".mht", AT_FILEEXTENSION, L"mhtmlfile"},
    {L".mhtml", AT_FILEEXTENSION, L"mhtmlfile"},
    {L".url", AT_FILEEXTENSION, L"InternetShortcut"},
    {L"ftp", AT_URLPROTOCOL, L"ftp"},
    {L"http", AT_URLPROTOCOL, L"http"},
    {L"https", AT_URLPROTOCOL, L"https"},
};

struct Request {
    bool set;
    bool helperAllowed;
    std::wstring menuText;
    std::wstring description;
    std::wstring program = HostExecutablePath();
};

RegistryKey OpenKey(HKEY parent, PathArgument path)
{
    return RegistryKey::Open(parent, path, RegistryKey::kReadWrite);
}

bool WriteDefault(HKEY parent, PathArgument path, const std::wstring& text)
{
    return RegistryKey::Create(parent, path).WriteString(nullptr, text);
}

bool HasOurVerb(const RegistryKey& progId)
{
    return OpenKey(progId.Get(), L"shell").ReadString(nullptr) == kApplication;
}

/// An entry that cannot be read is no reason to keep asking the user.
bool IsOursInStartMenu()
{
    const auto key = OpenKey(HKEY_CURRENT_USER, kStartMenuKey);
    return !key.LacksValue(nullptr) && key.ReadString(nullptr).value_or(kExecutable) == kExecutable;
}

bool ApplyToStartMenu(bool set)
{
    // When the role is given back, there may well be no entry to change.
    return CAssociation::SetStartMenuInternet(set) ||
           (!set && OpenKey(HKEY_CURRENT_USER, kStartMenuKey).ReadString(nullptr) != kExecutable);
}

bool IsOursOnVista(const Association& association)
{
    return NAppAssociation::QueryAppIsDefault(kApplication, association.name, association.type, AL_EFFECTIVE);
}

bool IsOursOnNt(const Association& association)
{
    const auto classes = OpenKey(HKEY_CURRENT_USER, kUserClassesKey);
    if (association.type == AT_URLPROTOCOL)
        return HasOurVerb(RegistryKey::Create(classes.Get(), association.name));
    return !association.HasUserKey() ||
           OpenKey(classes.Get(), association.name).ReadString(nullptr) == association.progId;
}

bool IsOursOn9x(const wchar_t* progId)
{
    return HasOurVerb(OpenKey(HKEY_CLASSES_ROOT, progId));
}

bool AddVerb(HKEY classes, const wchar_t* progId, const Request& request)
{
    const std::wstring program = L'"' + request.program + L'"';
    const std::wstring verb = JoinPath(L"shell", kApplication);
    const auto key = RegistryKey::Create(classes, progId);

    // The verb becomes the default only once it has a command, so a failure leaves links working.
    return WriteDefault(key.Get(), verb, request.menuText) &&
           WriteDefault(key.Get(), JoinPath(verb, L"command"), program + L" \"%1\"") &&
           WriteDefault(key.Get(), L"shell", kApplication) &&
           (!NMisc::IsWinNT() || WriteDefault(key.Get(), L"DefaultIcon", program + L",2"));
}

bool RemoveVerbOn9x(const wchar_t* progId)
{
    const auto shell = OpenKey(HKEY_CLASSES_ROOT, JoinPath(progId, L"shell"));
    if (!shell)
        return true;
    return (shell.ReadString(nullptr) != kApplication || shell.WriteString(nullptr, L"")) &&
           shell.DeleteTree(kApplication);
}

bool ApplyToExtension(const RegistryKey& classes, const Association& extension, bool set)
{
    // A user without the right to open the machine's key is served by the key of their own.
    const auto machineKey = OpenKey(HKEY_CLASSES_ROOT, extension.name);
    const bool written = !machineKey || machineKey.WriteString(nullptr, extension.progId);
    if (!extension.HasUserKey())
        return written;
    return (set ? WriteDefault(classes.Get(), extension.name, extension.progId) : classes.DeleteTree(extension.name)) &&
           written;
}

bool RegisterThroughHelper(const Request& request)
{
    NVeSession helper;
    if (!request.helperAllowed || !NVeSession::EnsureInstance())
        return false;
    helper.RegisterProgIDEx(kCompany, kProduct, kApplication, request.program.c_str(), request.menuText.c_str(),
                            request.description.c_str());
    return helper.Join();
}

void UnregisterThroughHelper(const Request& request)
{
    NVeSession helper;
    if (!request.helperAllowed || !NVeSession::EnsureInstance())
        return;
    helper.UnRegisterProgIDEx(kCompany, kProduct, kApplication);
    helper.Join();
}

bool ApplyOnVista(const Request& request)
{
    const wchar_t* const application = request.set ? kApplication : L"Internet Explorer";
    const bool accepted = std::ranges::all_of(kAssociations, [application](const Association& association) {
        return NAppAssociation::SetAppAsDefault(application, association.name, association.type);
    });
    if (!accepted && !(request.set && RegisterThroughHelper(request)))
        NAppAssociation::LaunchAdvancedAssociationUI(application);
    return true;
}

bool ApplyOnNt(const Request& request)
{
    UnregisterThroughHelper(request);
    if (request.set)
        RegisterThroughHelper(request);

    const auto classes = RegistryKey::Create(HKEY_CURRENT_USER, kUserClassesKey);
    bool complete = true;
    for (const Association& association : kAssociations) {
        if (association.type == AT_FILEEXTENSION)
            complete &= ApplyToExtension(classes, association, request.set);
    }
    for (const wchar_t* const progId : kProgIds)
        complete &= request.set ? AddVerb(classes.Get(), progId, request) : classes.DeleteTree(progId);
    return complete;
}

bool ApplyOn9x(const Request& request)
{
    bool complete = true;
    for (const wchar_t* const progId : kProgIds)
        complete &= request.set ? AddVerb(HKEY_CLASSES_ROOT, progId, request) : RemoveVerbOn9x(progId);
    return complete;
}

bool Apply(const Request& request)
{
    if (!NMisc::IsWinNT())
        return ApplyOn9x(request);

    const bool complete = IsVistaOrLater() ? ApplyOnVista(request) : ApplyOnNt(request);
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return complete;
}

} // namespace

bool CAssociation::IsDefaultBrowser()
{
    return NoThrow([] {
        if (!NMisc::IsWinNT())
            return std::ranges::all_of(kProgIds, IsOursOn9x);
        return std::ranges::all_of(kAssociations, IsVistaOrLater() ? IsOursOnVista : IsOursOnNt) && IsOursInStartMenu();
    });
}

bool CAssociation::SetDefaultBrowser(bool set)
{
    return NoThrow([set] {
        const bool startMenuDone = !NMisc::IsWinNT() || ApplyToStartMenu(set);

        NString menuText = NfxLoadString(L"Client.ini", L"AssociationBrisvel1");
        menuText += NfxLoadString(L"App.ini", L"AppName");
        menuText += NfxLoadString(L"Client.ini", L"AssociationBrisvel2");
        const NString description = NfxLoadString(L"Client.ini", L"AssociationBrisvelDescription");

        const Request request{
            .set = set, .helperAllowed = true, .menuText = menuText.c_str(), .description = description.c_str()};
        return Apply(request) && startMenuDone;
    });
}

bool CAssociation::SetAsDefaultBrowser(bool set, unsigned languageId)
{
    return NoThrow([&] {
        const std::wstring menuText =
            FormatText(languageId == kLangJapanese ? L"%s で開く(&O)" : L"&Open in %s", {kApplication});
        return Apply({.set = set, .helperAllowed = false, .menuText = menuText, .description = kApplication});
    });
}

bool CAssociation::SetStartMenuInternet(bool set)
{
    return NoThrow([set] {
        if (set)
            return WriteDefault(HKEY_CURRENT_USER, kStartMenuKey, kExecutable);

        const auto key = OpenKey(HKEY_CURRENT_USER, kStartMenuKey);
        const auto browser = key.ReadString(nullptr);
        return browser && (*browser != kExecutable || key.WriteString(nullptr, L"IEXPLORE.EXE"));
    });
}
