#include <norvane/os/helper_session.h>

#include <norvane/os/helper_link.h>

#include "base/lock.h"

#include <type_traits>
#include <utility>

using namespace norvane;

namespace {

CriticalSection s_csSessions;
int s_nSessions = 0;

// No pointer is kept: NKaVe::DeleteInstance() is open to anyone and would leave it dangling.
bool s_bHelperObtained = false;

template <class Result, class... Texts>
Result Forward(Result (NKaVe::*operation)(Texts...), std::type_identity_t<Texts>... texts)
{
    const ScopedLock lock(s_csSessions);
    if (!s_bHelperObtained || !NKaVe::m_oInstance)
        return Result();
    return (NKaVe::m_oInstance->*operation)(texts...);
}

} // namespace

NVeSession::NVeSession()
{
    const ScopedLock lock(s_csSessions);
    ++s_nSessions;
}

NVeSession::NVeSession(const NVeSession&) : NVeSession() {}

NVeSession& NVeSession::operator=(const NVeSession&) = default;

NVeSession::~NVeSession()
{
    const ScopedLock lock(s_csSessions);
    if (--s_nSessions == 0 && std::exchange(s_bHelperObtained, false))
        NKaVe::DeleteInstance();
}

bool NVeSession::EnsureInstance()
{
    const ScopedLock lock(s_csSessions);
    s_bHelperObtained = NKaVe::GetInstance() != nullptr;
    return s_bHelperObtained;
}

void NVeSession::CopyFileW(const wchar_t* source, const wchar_t* target)
{
    Forward(&NKaVe::CopyFileW, source, target);
}

void NVeSession::MoveFileW(const wchar_t* source, const wchar_t* target)
{
    Forward(&NKaVe::MoveFileW, source, target);
}

void NVeSession::DeleteFileW(const wchar_t* path)
{
    Forward(&NKaVe::DeleteFileW, path);
}

void NVeSession::CreateDirectoryW(const wchar_t* path)
{
    Forward(&NKaVe::CreateDirectoryW, path);
}

void NVeSession::RemoveDirectoryW(const wchar_t* path)
{
    Forward(&NKaVe::RemoveDirectoryW, path);
}

void NVeSession::WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                            const wchar_t* file)
{
    Forward(&NKaVe::WritePrivateProfileStringW, section, key, value, file);
}

void NVeSession::WritePrivateProfileStringNULL(const wchar_t* section, const wchar_t* key, const wchar_t* file)
{
    Forward(&NKaVe::WritePrivateProfileStringNULL, section, key, file);
}

bool NVeSession::Join()
{
    return Forward(&NKaVe::Join);
}

void NVeSession::RegisterProgID(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                                const wchar_t* program, const wchar_t* menuText)
{
    Forward(&NKaVe::RegisterProgID, company, product, application, program, menuText);
}

void NVeSession::UnRegisterProgID(const wchar_t* first, const wchar_t* second)
{
    Forward(&NKaVe::UnRegisterProgID, first, second);
}

bool NVeSession::UpgradeVista()
{
    Forward(&NKaVe::UpgradeVista);
    return Forward(&NKaVe::Join);
}

void NVeSession::RegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                                  const wchar_t* program, const wchar_t* menuText, const wchar_t* description)
{
    Forward(&NKaVe::RegisterProgIDEx, company, product, application, program, menuText, description);
}

void NVeSession::UnRegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application)
{
    Forward(&NKaVe::UnRegisterProgIDEx, company, product, application);
}

void NVeSession::RegisterAPI(const wchar_t* text)
{
    Forward(&NKaVe::RegisterAPI, text);
}

void NVeSession::UnRegisterAPI()
{
    Forward(&NKaVe::UnRegisterAPI);
}

void NVeSession::DoPostInstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot)
{
    Forward(&NKaVe::DoPostInstall, module, hostExecutable, profileRoot);
}

void NVeSession::DoPreUninstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot)
{
    Forward(&NKaVe::DoPreUninstall, module, hostExecutable, profileRoot);
}
