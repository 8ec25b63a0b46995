#include <norvane/installer/kavalon_manager.h>

#include "base/system_library.h"
#include "installer/addresses.h"
#include "installer/item_managers.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

/// The filtered token of an administrator links to the one with the full rights.
UniqueKernelHandle LinkedToken()
{
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened))
        return nullptr;
    const UniqueKernelHandle token(opened);
    TOKEN_LINKED_TOKEN linked = {};
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenLinkedToken, &linked, sizeof linked, &size))
        return nullptr;
    return UniqueKernelHandle(linked.LinkedToken);
}

} // namespace

NKavalonManager::NKavalonManager() = default;
NKavalonManager::NKavalonManager(const NKavalonManager&) = default;
NKavalonManager& NKavalonManager::operator=(const NKavalonManager&) = default;
NKavalonManager::~NKavalonManager() = default;

NKavalonManager* NKavalonManager::GetPluginManager()
{
    return &LoadedManagerOf(ProductKind::Plugin);
}

NKavalonManager* NKavalonManager::GetSkinManager()
{
    return &LoadedManagerOf(ProductKind::Skin);
}

NKavalonManager* NKavalonManager::GetStyleManager()
{
    return &LoadedManagerOf(ProductKind::Style);
}

NKavalonManager* NKavalonManager::GetPluginManagerNotInit()
{
    return &ManagerOf(ProductKind::Plugin);
}

NKavalonManager* NKavalonManager::GetSkinManagerNotInit()
{
    return &ManagerOf(ProductKind::Skin);
}

NKavalonManager* NKavalonManager::GetStyleManagerNotInit()
{
    return &ManagerOf(ProductKind::Style);
}

EPermissionKind NKavalonManager::IsValidKaUri(const wchar_t* address)
{
    return ClassifyKaUri(View(address));
}

EPermissionKind NKavalonManager::IsValidKpkUri(const wchar_t* address)
{
    return ClassifyKpkUri(View(address));
}

bool NKavalonManager::IsBelongToAdministrators()
{
    const UniqueModule advapi = LoadSystemLibrary(L"advapi32.dll");
    const auto checkMembership = FindEntry<decltype(CheckTokenMembership)>(advapi.get(), "CheckTokenMembership");

    // The group's name is translated on some systems; its SID is the same everywhere.
    alignas(SID) BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    if (!checkMembership || !CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size))
        return false;

    const auto isMember = [&](HANDLE token) {
        BOOL member = FALSE;
        return checkMembership(token, administrators, &member) && member;
    };
    if (isMember(nullptr))
        return true;
    const UniqueKernelHandle linked = LinkedToken();
    return linked && isMember(linked.get());
}
